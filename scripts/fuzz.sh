#!/usr/bin/env bash
# Builds the fuzz targets of tests/fuzz/ with clang, libFuzzer and the address
# and undefined-behaviour sanitizers (in build-fuzz/), then runs each one for
# the given number of seconds (default 300), at most three at a time.
#   bash scripts/fuzz.sh [seconds] [target ...]
# Each target starts from its stored inputs (tests/fuzz/inputs/<target>);
# what it learns stays in build-fuzz/corpus/<target>. A crashing input is
# written to tests/fuzz/inputs/<target>/ so the replay tests keep it fixed
# once mended; the script then fails.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-300}"
shift || true

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DZELO_FUZZ=ON >/dev/null
cmake --build build-fuzz -j3 --target fuzzers

if [ "$#" -gt 0 ]; then
    targets=("$@")
else
    targets=()
    for source in tests/fuzz/fuzz_*.cpp; do
        targets+=("$(basename "$source" .cpp)")
    done
fi

run() {
    local target="$1"
    local corpus="build-fuzz/corpus/$target"
    local inputs="tests/fuzz/inputs/$target"
    mkdir -p "$corpus" "$inputs"
    if ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
        "build-fuzz/tests/fuzz/$target" "$corpus" "$inputs" -max_total_time="$seconds" -max_len=65536 \
        -timeout=10 -rss_limit_mb=4096 -artifact_prefix="$inputs/crash-" -print_final_stats=1 \
        >"build-fuzz/$target.log" 2>&1; then
        echo "$target: no finding in ${seconds}s ($(grep -m1 'stat::number_of_executed_units' "build-fuzz/$target.log" | awk '{print $2}') runs)"
    else
        echo "$target: FINDING, see build-fuzz/$target.log and $inputs/crash-*"
        return 1
    fi
}

failed=0
pids=()
for target in "${targets[@]}"; do
    run "$target" &
    pids+=("$!")
    if [ "${#pids[@]}" -ge 3 ]; then
        wait "${pids[0]}" || failed=1
        pids=("${pids[@]:1}")
    fi
done
for pid in "${pids[@]}"; do
    wait "$pid" || failed=1
done
exit "$failed"
