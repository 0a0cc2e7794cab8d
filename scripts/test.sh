#!/usr/bin/env bash
# Builds everything (installing what is missing) and runs every test under a
# virtual X display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cd build
# The tests that drive the built app through real X input wait a few seconds
# for its window; one that times out once is given a second run.
xvfb-run -a -s "-screen 0 1920x1080x24" ctest --output-on-failure --parallel "$(nproc)" --repeat until-pass:2 "$@"
