#!/usr/bin/env bash
# Installs the Debian packages that building, testing and packaging need, those that are missing.
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail

# One list for everything; a test that needs an outside program adds its package here.
packages=(g++ cmake ninja-build qt6-base-dev qt6-base-private-dev qt6-svg-dev fonts-liberation2
    desktop-file-utils appstream dpkg-dev file lintian rpm valgrind librsvg2-bin devscripts rpmlint mmdebstrap
    libxcb1-dev pkg-config xvfb xfwm4 icewm dbus-daemon qt6-translations-l10n python3 libgraphviz-dev
    dbus-x11 at-spi2-core openbox orca speech-dispatcher espeak-ng speech-dispatcher-espeak-ng xdotool locales
    libtomlplusplus-dev clang libfuzzer-14-dev)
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
