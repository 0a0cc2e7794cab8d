#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs every benchmark in
# build/bench pinned to one core; each figure is the median of several runs
# (BENCH_RUNS, 9 by default). Extra arguments go to every benchmark.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
runs="${BENCH_RUNS:-9}"
core="$(($(nproc) - 1))"
status=0
for bench in build/bench/bench_*; do
    [[ -f "$bench" && -x "$bench" ]] || continue
    if ! output="$(taskset -c "$core" "$bench" -median "$runs" "$@" 2>&1)"; then
        printf '%s\n' "$output"
        status=1
        continue
    fi
    # "RESULT : Class::function():"row":" followed by the figure on the next line.
    printf '%s\n' "$output" | awk '/^RESULT : /{sub(/^RESULT : /, ""); sub(/:$/, ""); name=$0; next}
                                    name != "" {sub(/^ +/, ""); printf "%-72s %s\n", name, $0; name=""}'
done
exit "$status"
