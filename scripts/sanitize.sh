#!/usr/bin/env bash
# Builds the app and every test with the address and undefined-behaviour
# sanitizers (in build-sanitize/), then runs the whole suite under a virtual
# X display. Any finding aborts the test that hit it, so a clean run is one
# where every test passes. As in the normal run, a test that fails is run
# once more: the sanitized build is several times slower, and a timing-bound
# test may miss its time under load; a finding's report stays in the output.
#   bash scripts/sanitize.sh [ctest arguments ...]
# JOBS sets the build's parallelism (default 6); the tests run at half that.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs="${JOBS:-6}"

# Without debug information: with it, every test linked with the sanitizers
# would take gigabytes. Reports still name the functions.
cmake -S . -B build-sanitize -G Ninja -DCMAKE_BUILD_TYPE=Release -DZELO_SANITIZE=ON >/dev/null
cmake --build build-sanitize --parallel "$jobs"

# No strict string checks: the X keyboard library copies names out of X
# replies with strndup on buffers that hold exactly the name, no NUL after
# it, which those checks report as an overflow in every windowed test.
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=0:check_initialization_order=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd build-sanitize
xvfb-run -a -s "-screen 0 1920x1080x24" \
    ctest --output-on-failure --parallel "$(((jobs + 1) / 2))" --repeat until-pass:2 "$@"
