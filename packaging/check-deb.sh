#!/usr/bin/env bash
# Builds the DEB package, unpacks it into a scratch root, runs the unpacked program and checks it with lintian.
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
build=$1
version=$2
id=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

cd "$build"
if ! cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    exit 1
fi
deb=("$scratch"/out/velmiry_"$version"_*.deb)
echo "package: ${deb[0]##*/}"
dpkg-deb --field "${deb[0]}" Package Version Section Depends Recommends
# The dependencies come from the binary: Qt's libraries must be among them.
dpkg-deb --field "${deb[0]}" Depends | grep -q 'libqt6widgets6'
dpkg-deb --field "${deb[0]}" Depends | grep -q 'libqt6svg6'
dpkg-deb --field "${deb[0]}" Depends | grep -q 'qt6-translations-l10n'

dpkg -x "${deb[0]}" "$scratch/root"
for file in usr/bin/velmiry usr/share/applications/$id.desktop \
    usr/share/metainfo/$id.metainfo.xml usr/share/man/man6/velmiry.6.gz \
    usr/share/icons/hicolor/scalable/apps/$id.svg \
    usr/share/icons/hicolor/{48x48,128x128,256x256}/apps/$id.png \
    usr/share/doc/velmiry/copyright usr/share/doc/velmiry/changelog.gz; do
    [[ -f "$scratch/root/$file" ]] || { echo "missing from the package: /$file"; exit 1; }
done
# No display: --version must answer before Qt looks for one.
printed=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$scratch/root/usr/bin/velmiry" --version)
echo "$printed"
[[ "$printed" == "velmiry (Вельмиры) $version"* ]] || { echo "unexpected --version answer"; exit 1; }

# Errors fail the test; warnings and notes are shown for the record.
lintian --display-info --fail-on error "${deb[0]}"
echo "lintian: no errors"
