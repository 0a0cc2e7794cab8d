#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs every benchmark in
# build/bench pinned to one core; each figure is the median of several runs
# (BENCH_RUNS, 9 by default). Extra arguments go to every benchmark.
#
# A benchmark function named <path>Floor measures the floor of <path>: the
# least work that gives the same answer. Both run in the same process, one
# after the other, and each path row is printed with its floor's median and
# the ratio of the two.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
runs="${BENCH_RUNS:-9}"
core="$(($(nproc) - 1))"
# The launcher window's benchmarks need a display; without one they get a virtual one.
display=()
if [ -z "${DISPLAY:-}" ]; then
    display=(xvfb-run -a -s "-screen 0 1920x1080x24")
fi
status=0
printf '%-66s %12s %12s %7s\n' "path" "median" "floor" "ratio"
for bench in build/bench/bench_*; do
    [[ -f "$bench" && -x "$bench" ]] || continue
    if ! output="$("${display[@]}" taskset -c "$core" "$bench" -median "$runs" "$@" 2>&1)"; then
        printf '%s\n' "$output"
        status=1
        continue
    fi
    # "RESULT : Class::function():"row":" followed by the figure on the next line.
    printf '%s\n' "$output" | awk '
        function pretty(value, unit) {
            if (unit == "bytes")
                return sprintf("%.1f MB", value / 1e6)
            return sprintf("%.4g %s", value, unit)
        }
        /^RESULT : / {
            sub(/^RESULT : [^:]*::/, ""); sub(/:$/, "")
            function_name = $0; sub(/\(\).*/, "", function_name)
            row = $0; sub(/^[^(]*\(\):?/, "", row)
            next
        }
        function_name != "" {
            sub(/^ +/, "")
            # Large figures come with thousands separators: "16,416,768 bytes".
            value = $1; gsub(/,/, "", value); unit = $2; sub(/ per iteration.*/, "", unit)
            if (function_name ~ /Floor$/) {
                base = function_name; sub(/Floor$/, "", base)
                floor_value[base "|" row] = value; floor_unit[base "|" row] = unit
            } else {
                order[++count] = function_name "|" row
                path_value[function_name "|" row] = value; path_unit[function_name "|" row] = unit
            }
            function_name = ""
        }
        END {
            for (i = 1; i <= count; ++i) {
                key = order[i]; split(key, parts, "|")
                label = parts[1] (parts[2] != "" ? " " parts[2] : "")
                if (key in floor_value && floor_unit[key] == path_unit[key] && floor_value[key] > 0)
                    printf "%-66s %12s %12s %6.2fx\n", label, pretty(path_value[key], path_unit[key]),
                           pretty(floor_value[key], floor_unit[key]), path_value[key] / floor_value[key]
                else
                    printf "%-66s %12s %12s %7s\n", label, pretty(path_value[key], path_unit[key]), "-", "-"
            }
        }'
done
exit "$status"
