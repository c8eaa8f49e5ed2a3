#!/usr/bin/env bash
# Builds the DEB and RPM packages, unpacks the DEB into a scratch root, runs the unpacked program, checks the
# binary's hardening, and checks the DEB with lintian and the RPM with rpmlint (where the rpm tools exist).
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
# ... and from the modules, which the program loads itself: the windows' pictures and printing.
dpkg-deb --field "${deb[0]}" Depends | grep -q 'libqt6svg6'
dpkg-deb --field "${deb[0]}" Depends | grep -q 'libqt6printsupport6'
# The windows' layout needs a font with Arial's measures.
dpkg-deb --field "${deb[0]}" Depends | grep -q 'fonts-liberation2'
dpkg-deb --field "${deb[0]}" Depends | grep -q 'qt6-translations-l10n'

dpkg -x "${deb[0]}" "$scratch/root"
# The modules the program loads itself: the windows at the first one asked for, printing at the first
# print preview.
modules=(usr/lib/velmiry/plugins/libvelmiry_windowsmodule.so usr/lib/velmiry/plugins/libvelmiry_printing.so)
for file in usr/bin/velmiry usr/share/applications/$id.desktop \
    usr/share/metainfo/$id.metainfo.xml usr/share/man/man6/velmiry.6.gz \
    usr/share/icons/hicolor/scalable/apps/$id.svg \
    usr/share/icons/hicolor/{48x48,128x128,256x256}/apps/$id.png \
    usr/share/doc/velmiry/copyright usr/share/doc/velmiry/changelog.gz usr/share/doc/velmiry/puzzle-format.md.gz \
    usr/share/velmiry/puzzles/knights-and-squires.toml "${modules[@]}"; do
    [[ -f "$scratch/root/$file" ]] || { echo "missing from the package: /$file"; exit 1; }
done
# No display: --version must answer before Qt looks for one.
printed=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$scratch/root/usr/bin/velmiry" --version)
echo "$printed"
[[ "$printed" == "velmiry (Вельмиры) $version"* ]] || { echo "unexpected --version answer"; exit 1; }
# The unpacked program finds its windows module beside itself: --check and --map need it.
"$scratch/root/usr/bin/velmiry" --check "$scratch/root/usr/share/velmiry/puzzles/knights-and-squires.toml" >/dev/null
"$scratch/root/usr/bin/velmiry" --map merchants --output "$scratch/map.svg"
[[ -s "$scratch/map.svg" ]] || { echo "--map wrote no map"; exit 1; }
echo "--check and --map: the windows module is found"

# The installed program and its modules find Qt where the system keeps it: no RUNPATH or RPATH.
for binary in usr/bin/velmiry "${modules[@]}"; do
    if readelf -d "$scratch/root/$binary" | grep -E 'R(UN)?PATH'; then
        echo "the packaged /$binary carries a library search path"
        exit 1
    fi
done
echo "no RUNPATH"
# Every item: PIE, stack protector, fortified functions, RELRO, immediate binding, control flow.
hardening-check "$scratch/root/usr/bin/velmiry" "${modules[@]/#/$scratch/root/}"

# Errors and warnings fail the test; notes are shown for the record.
lintian --display-info --fail-on error,warning "${deb[0]}"
echo "lintian: no errors, no warnings"

if ! command -v rpmbuild >/dev/null || ! command -v rpmlint >/dev/null; then
    echo "no rpmbuild or rpmlint: the RPM is not checked"
    exit 0
fi
if ! cpack -G RPM -B "$scratch/out" >"$scratch/cpack-rpm.log" 2>&1; then
    cat "$scratch/cpack-rpm.log"
    exit 1
fi
rpm=("$scratch"/out/velmiry-"$version"-*.rpm)
echo "package: ${rpm[0]##*/}"
rpm -qp --queryformat 'Packager: %{PACKAGER}\n' "${rpm[0]}"
rpm -qp --requires "${rpm[0]}" | grep -qx 'font(liberationsans)'
rpm -qp --changelog "${rpm[0]}" | grep -q "^\* .* - $version-"
rpm -qp --licensefiles "${rpm[0]}" | grep -q LICENSE
# The package is not signed here; every other error fails the test.
rpmlint_output=$(rpmlint "${rpm[0]}" 2>&1 || true)
echo "$rpmlint_output"
if grep -E '(^|: )E: ' <<<"$rpmlint_output" | grep -v 'no-signature'; then
    echo "rpmlint: errors besides the missing signature"
    exit 1
fi
echo "rpmlint: no error but the missing signature"
