#!/usr/bin/env bash
# Installs what is missing, builds, and starts the launcher on the current
# display. By default it runs in the demo home made under build/ (sample
# apps with their own icons); --home runs it on your real home.
set -euo pipefail
cd "$(dirname "$0")/.."

use_real_home=0
for argument in "$@"; do
    case "$argument" in
        --home) use_real_home=1 ;;
        *) echo "usage: bash scripts/run.sh [--home]" >&2; exit 2 ;;
    esac
done

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display to show the launcher on: set DISPLAY (an Xvfb display counts)." >&2
    exit 1
fi

bash scripts/setup.sh

if [ "$use_real_home" -eq 1 ]; then
    exec build/bin/zelo-launch
fi

demo="$PWD/build/demo-home"
mkdir -p "$demo/runtime"
chmod 700 "$demo/runtime"
echo "Starting Zelo Launch in the demo home $demo (launches of demo apps go to $demo/demo-launches.log)"
exec env HOME="$demo" XDG_CONFIG_HOME="$demo/.config" XDG_DATA_HOME="$demo/.local/share" \
    XDG_CACHE_HOME="$demo/.cache" XDG_RUNTIME_DIR="$demo/runtime" build/bin/zelo-launch
