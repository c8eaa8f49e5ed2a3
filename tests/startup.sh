#!/usr/bin/env bash
# Start-up needs no module: no Qt SVG or windows module's code in the program, the task menu shown without them.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: startup.sh PROGRAM QUIT_PLUGINS READELF NM PUZZLE_FILE
# QUIT_PLUGINS is the folder of the plugin that ends a program as its event loop starts.
set -euo pipefail
program=$1
quit_plugins=$2
readelf=$3
nm=$4
puzzle=$5
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

needed=$("$readelf" -d "$program" | grep NEEDED || true)
if grep -q 'libQt6Svg' <<<"$needed"; then
    echo "the program links Qt SVG, which only the windows module needs:"
    echo "$needed"
    exit 1
fi
# The windows, pictures, maps and the reading of puzzle files are the module's.
held=$("$nm" -C --defined-only "$program" |
    grep -E 'velmiry::(CrossingWindow|Picture|MapWindow|PuzzleMap|LibraryWindow|PuzzleWindows)::|velmiry::loadPuzzleFile\(' |
    head -n 5 || true)
if [[ -n "$held" ]]; then
    echo "the program holds the windows module's code:"
    echo "$held"
    exit 1
fi
echo "linked: no Qt SVG, none of the windows module's code"

# A copy of the program outside the build tree and beside no module: it would look for its modules
# only in ../lib/velmiry/plugins, which is not there.
mkdir -p "$scratch/bin" "$scratch/home"
cp "$program" "$scratch/bin/velmiry"
run() {
    env QT_QPA_PLATFORM=offscreen QT_PLUGIN_PATH="$quit_plugins" QT_QPA_GENERIC_PLUGINS=velmiryquit \
        HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/config" XDG_CACHE_HOME="$scratch/home/cache" \
        XDG_DATA_HOME="$scratch/home/data" timeout 30 "$scratch/bin/velmiry" "$@" 2>"$scratch/stderr"
}
status=0
run || status=$?
if ((status != 0)) || grep -q 'модул' "$scratch/stderr"; then
    echo "the task menu did not show without the module (exit code $status):"
    cat "$scratch/stderr"
    exit 1
fi
echo "started: the task menu shows without the module"

# What needs the module says in Russian that it is missing, and ends without a crash.
status=0
run --check "$puzzle" >/dev/null || status=$?
if ((status != 1)) || ! grep -q 'не удалось загрузить модуль окон задач' "$scratch/stderr"; then
    echo "--check without the module ended with $status and said:"
    cat "$scratch/stderr"
    exit 1
fi
echo "--check without the module: $(grep 'модул' "$scratch/stderr")"

