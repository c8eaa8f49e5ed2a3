#!/usr/bin/env bash
# Builds the program and takes the README's screenshots headless into docs/screenshots/.
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh
cmake --build build --target velmiry_screenshots
# A screen larger than every built-in window, the one the made windows are laid out for.
QT_QPA_PLATFORM="offscreen:configfile=tests/screen-1920x1080.json" ./build/tools/velmiry_screenshots docs/screenshots
