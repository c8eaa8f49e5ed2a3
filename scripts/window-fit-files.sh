#!/usr/bin/env bash
# Opens every shipped puzzle file's window under real X window managers and screen sizes with window-fit.
# Usage: bash scripts/window-fit-files.sh WINDOW-FIT [BINARY] [WMS] [SIZES] [SCALES]
#   defaults: build/velmiry, "xfwm4 openbox icewm", "800x600 1024x600 1366x768 1920x1080", "1 1.5"
# One window-fit run per window manager and scale, the window managers side by side (each has a
# display of its own); the reports go to window-fit-WM-SCALE.txt in the current folder.
# window-fit waits for a task menu before it looks for a file's window, and `--puzzle FILE` shows
# the file's window alone: the program it runs starts a task menu of its own beside the file's
# window, in the same process group, so that window-fit finds both and ends both.
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)

tool=${1:?usage: window-fit-files.sh WINDOW-FIT [BINARY] [WMS] [SIZES] [SCALES]}
binary=$(realpath "${2:-$here/build/velmiry}")
wms=${3:-xfwm4 openbox icewm}
sizes=${4:-800x600 1024x600 1366x768 1920x1080}
scales=${5:-1 1.5}

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
cat >"$scratch/velmiry" <<EOF
#!/usr/bin/env bash
if [[ " \$* " == *" --puzzle "* ]]; then
    scale=()
    [[ \${1:-} == --scale ]] && scale=("\$1" "\$2")
    "$binary" "\${scale[@]}" &
    sleep 0.5
fi
exec "$binary" "\$@"
EOF
chmod +x "$scratch/velmiry"

files=()
for file in "$here"/puzzles/*.toml; do
    files+=(--puzzle "$file")
done

pids=()
for wm in $wms; do
    (
        for scale in $scales; do
            "$tool" "$scratch/velmiry" --matrix "$wm" "$sizes" --scale "$scale" --only none "${files[@]}" \
                >"window-fit-$wm-$scale.txt" 2>&1 || echo "window-fit $wm scale $scale: exit $?" >>"window-fit-$wm-$scale.txt"
        done
    ) &
    pids+=($!)
    sleep 10 # each run takes the first free display: one at a time
done
status=0
for pid in "${pids[@]}"; do
    wait "$pid" || status=1
done
grep -H -E "^result|exit [0-9]" window-fit-*.txt
exit $status
