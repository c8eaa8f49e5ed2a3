#!/usr/bin/env bash
# Installs what the build needs (scripts/install-deps.sh), configures and builds (into build/ unless told).
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: build.sh [BUILD_DIR [CMAKE_ARGUMENTS...]], for instance build.sh build-sanitize -DVELMIRY_SANITIZE=ON
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install-deps.sh

build_dir=${1:-build}
shift $(($# > 0))

warnings_as_errors=OFF
[[ -n "${CI:-}" ]] && warnings_as_errors=ON
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_COMPILE_WARNING_AS_ERROR="$warnings_as_errors" "$@"
cmake --build "$build_dir"
