#!/usr/bin/env bash
# Runs tst_windowmanager under real X window managers on virtual screens of several sizes and scales.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: windowmanagers.sh TEST_BINARY
# xfwm4 (no panel) and IceWM with its taskbar at the top frame windows differently; each is tried
# on 1920x1080, 1366x768, 1024x600 and 800x600 at the scales 1 and 1.5, every run on its own Xvfb display,
# a few at a time. Needs Xvfb, xfwm4, icewm and dbus-daemon (scripts/build.sh installs them).
set -uo pipefail

test_binary=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
window_managers=(xfwm4 icewm-top)
sizes=(1920x1080 1366x768 1024x600 800x600)
scales=(1 1.5)
parallel=4
run_seconds=240

for tool in Xvfb xfwm4 icewm dbus-daemon; do
    command -v "$tool" >/dev/null || { echo "windowmanagers.sh: $tool not found (scripts/build.sh installs it)"; exit 1; }
done

work=$(mktemp -d)
started=()
# Ends exactly the processes started here, by their ids.
finish() {
    for pid in "${started[@]}"; do kill "$pid" 2>/dev/null; done
    wait 2>/dev/null
    rm -rf "$work"
}
trap finish EXIT
trap 'exit 130' INT TERM

# One configuration: its own X server, session bus, window manager and test run. Prints the
# test's output and returns its exit status.
run_one() {
    local wm=$1 size=$2 scale=$3
    local dir="$work/$wm-$size-$scale"
    mkdir -p "$dir/config" "$dir/icewm" "$dir/runtime"
    chmod 700 "$dir/runtime"
    local pids=()
    # The test runs in the background so that a TERM from the main script ends it at once.
    trap 'kill "${pids[@]}" 2>/dev/null; exit 143' TERM
    # Xvfb picks a free display itself and writes its number.
    Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$dir/display" >"$dir/xvfb.log" 2>&1 &
    pids+=($!)
    local tries=0
    while [[ ! -s "$dir/display" ]] && ((tries++ < 100)); do sleep 0.1; done
    if [[ ! -s "$dir/display" ]]; then
        echo "$wm $size x$scale: Xvfb did not start"; kill "${pids[@]}" 2>/dev/null; return 1
    fi
    local display=":$(head -n1 "$dir/display")"
    local base=(env -i PATH="$PATH" HOME="$dir" DISPLAY="$display" XDG_CONFIG_HOME="$dir/config"
        XDG_RUNTIME_DIR="$dir/runtime" ICEWM_PRIVCFG="$dir/icewm")
    dbus-daemon --session --nofork --address="unix:path=$dir/bus" >"$dir/bus.log" 2>&1 &
    pids+=($!)
    case $wm in
        xfwm4) "${base[@]}" DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/bus" \
            xfwm4 --compositor=off --sm-client-disable >"$dir/wm.log" 2>&1 & ;;
        icewm-top) cp "$here/icewm-top/preferences" "$dir/icewm/"
            "${base[@]}" DBUS_SESSION_BUS_ADDRESS="unix:path=$dir/bus" icewm >"$dir/wm.log" 2>&1 & ;;
    esac
    pids+=($!)
    local status=0
    "${base[@]}" QT_QPA_PLATFORM=xcb QT_SCALE_FACTOR="$scale" NO_AT_BRIDGE=1 \
        timeout "$run_seconds" "$test_binary" >"$dir/test.log" 2>&1 &
    pids+=($!)
    wait $! || status=$?
    kill "${pids[@]}" 2>/dev/null
    wait "${pids[@]}" 2>/dev/null
    echo "=== $wm, screen $size, scale $scale: $( ((status == 0)) && echo passed || echo "FAILED ($status)")"
    if ((status != 0)) || [[ -n "${VERBOSE:-}" ]]; then
        sed 's/^/    /' "$dir/test.log"
    fi
    return $status
}

failed=0
running=0
for wm in "${window_managers[@]}"; do
    for size in "${sizes[@]}"; do
        for scale in "${scales[@]}"; do
            if ((running >= parallel)); then
                wait -n || failed=1
                ((running--))
            fi
            run_one "$wm" "$size" "$scale" &
            started+=($!)
            ((running++))
        done
    done
done
while ((running > 0)); do
    wait -n || failed=1
    ((running--))
done
exit $failed
