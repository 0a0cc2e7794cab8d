#!/usr/bin/env bash
# Installs what is missing, builds, and starts the launcher on the current
# display. By default it runs in the demo home made under build/ (sample
# apps with their own icons); --home runs it on your real home. Without a
# display it writes snapshots of the launcher under build/ instead.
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
    echo "No display to show the launcher on (set DISPLAY; an Xvfb display counts): writing snapshots instead." >&2
    bash scripts/setup.sh
    # A fresh copy of the demo apps, with exchange rates fetched "now" so the
    # currency scene needs no network.
    home="$PWD/build/snapshot-home"
    shots="$PWD/build/snapshots"
    rm -rf "$home"
    mkdir -p "$home/.config" "$home/runtime"
    chmod 700 "$home/runtime"
    cp -r build/demo-home/Applications "$home/"
    cat > "$home/.config/com.zelo.launch.plist" <<PLIST
<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0"><dict>
<key>currencyRates</key><dict>
<key>date</key><string>$(date -u +%Y-%m-%d)</string>
<key>fetched</key><real>$(date +%s)</real>
<key>rates</key><dict><key>USD</key><real>1</real><key>EUR</key><real>0.92</real><key>BRL</key><real>5.4</real><key>GBP</key><real>0.79</real><key>JPY</key><real>151.2</real></dict>
</dict>
</dict></plist>
PLIST
    env HOME="$home" XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" \
        XDG_CACHE_HOME="$home/.cache" XDG_RUNTIME_DIR="$home/runtime" ZELO_LAUNCH_SNAPSHOT="$shots" \
        xvfb-run -a -s "-screen 0 1920x1080x24" build/bin/zelo-launch
    echo "Snapshots of the launcher are in $shots"
    exit 0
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
