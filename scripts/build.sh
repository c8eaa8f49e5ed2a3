#!/usr/bin/env bash
# Installs the Debian packages the build needs (when missing), configures and builds (into build/ unless told).
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: build.sh [BUILD_DIR [CMAKE_ARGUMENTS...]], for instance build.sh build-sanitize -DVELMIRY_SANITIZE=ON
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake ninja-build qt6-base-dev qt6-base-private-dev qt6-svg-dev fonts-liberation2
    desktop-file-utils appstream dpkg-dev file lintian rpm valgrind libgraphviz-dev)
missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done
if ((${#missing[@]})); then
    sudo=()
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" apt-get update
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
fi

build_dir=${1:-build}
shift $(($# > 0))

warnings_as_errors=OFF
[[ -n "${CI:-}" ]] && warnings_as_errors=ON
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_COMPILE_WARNING_AS_ERROR="$warnings_as_errors" "$@"
cmake --build "$build_dir"
