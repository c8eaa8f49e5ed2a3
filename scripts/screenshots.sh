#!/usr/bin/env bash
# Builds the program and takes the README's screenshots headless into docs/screenshots/.
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh
cmake --build build --target velmiry_screenshots
# A screen larger than every window, so that each is drawn at its own size.
screen=$(mktemp --suffix=.json)
trap 'rm -f "$screen"' EXIT
echo '{ "screens": [ { "name": "screen", "x": 0, "y": 0, "width": 1920, "height": 1080 } ] }' >"$screen"
QT_QPA_PLATFORM="offscreen:configfile=$screen" ./build/tools/velmiry_screenshots docs/screenshots
