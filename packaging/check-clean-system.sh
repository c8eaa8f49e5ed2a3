#!/usr/bin/env bash
# Installs the DEB package on a minimal Debian made for the test, with and without recommends, runs the
# program under Xvfb there, checks its windows, purges it and checks that nothing of it is left. The
# same system serves both installs: after the first purge it is checked to be as it was made.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: check-clean-system.sh BUILD_DIR VERSION SCREENCHECK
# Needs root (chroot, mounts) and mmdebstrap; uses this machine's apt sources and their Acquire
# settings. Downloaded packages are kept in BUILD_DIR/clean-system/archives for the next run; the
# screenshots and the lists of installed packages go to BUILD_DIR/clean-system/.
set -euo pipefail
build=$(realpath "$1")
version=$2
screencheck=$(realpath "$3")

if ((EUID != 0)); then
    echo "the clean-system test needs root for chroot and mounts: skipped"
    exit 77
fi
# In a mount namespace of its own: every mount made below goes with the test, however it ends.
if [[ -z "${VELMIRY_CLEAN_SYSTEM_NAMESPACE:-}" ]]; then
    exec env VELMIRY_CLEAN_SYSTEM_NAMESPACE=1 unshare --mount --propagation private bash "$0" "$@"
fi

results=$build/clean-system
cache=$results/archives
mkdir -p "$cache"
scratch=$(mktemp -d "${TMPDIR:-/tmp}/velmiry-clean-system.XXXXXX")
background=()
# Takes away the mounts of a system made for the test.
unmount_root() {
    local mount
    for mount in var/cache/apt/archives dev proc; do
        mountpoint -q "$1/$mount" && umount --recursive --lazy "$1/$mount"
    done
    return 0
}
cleanup() {
    local pid
    for pid in "${background[@]}"; do kill "$pid" 2>/dev/null || true; done
    wait 2>/dev/null || true
    [[ -d "$scratch/root" ]] && unmount_root "$scratch/root"
    rm -rf "$scratch"
}
trap cleanup EXIT

echo "== the package"
(cd "$build" && cpack -G DEB -B "$scratch/out" >"$scratch/cpack.log" 2>&1) || { cat "$scratch/cpack.log"; exit 1; }
deb=("$scratch"/out/velmiry_"$version"_*.deb)
echo "${deb[0]##*/}"

echo "== the minimal system: $(. /etc/os-release && echo "$PRETTY_NAME")"
sources=()
for file in /etc/apt/sources.list /etc/apt/sources.list.d/*.list /etc/apt/sources.list.d/*.sources; do
    [[ -s "$file" ]] && sources+=("$file")
done
aptopts=()
for file in /etc/apt/apt.conf.d/*; do
    grep -qs '^[[:space:]]*Acquire' "$file" && aptopts+=(--aptopt="$file")
done
# The X server, xdotool to find and click the window and xprop to read its icon belong to the base,
# so that they are not counted among what the package pulls in. The package lists stay, for apt.
root=$scratch/root
timeout 900 mmdebstrap --variant=minbase --include=xvfb,xdotool,x11-utils "${aptopts[@]}" \
    --skip=cleanup/apt/lists --skip=essential/unlink \
    --setup-hook='mkdir -p "$1"/var/cache/apt/archives/' \
    --setup-hook="sync-in '$cache' /var/cache/apt/archives/" \
    --customize-hook="sync-out /var/cache/apt/archives '$cache'" \
    "$(. /etc/os-release && echo "$VERSION_CODENAME")" "$root" "${sources[@]}" \
    >"$scratch/mmdebstrap.log" 2>&1 || { tail -40 "$scratch/mmdebstrap.log"; exit 1; }

# Runs a command as root inside the system at $root, with a clean environment.
in_root() {
    chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root LANG=C.UTF-8 \
        DEBIAN_FRONTEND=noninteractive "$@"
}

# Waits up to 30 s for COMMAND... to succeed inside the system.
wait_in_root() {
    local tries
    for ((tries = 0; tries < 60; tries++)); do
        in_root "$@" >/dev/null 2>&1 && return 0
        sleep 0.5
    done
    echo "gave up waiting for: $*"
    return 1
}

mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mount --bind "$cache" "$root/var/cache/apt/archives"
cp /etc/resolv.conf "$root/etc/resolv.conf"
cp "${deb[0]}" "$root/tmp/velmiry.deb"
cp "$screencheck" "$root/tmp/screencheck"
in_root dpkg-query -W -f '${Package}\n' | sort >"$scratch/before"

# Without recommends first, so that the font the layout needs is seen to come by the package's own
# dependency on a system that had none of it.
for recommends in false true; do
    echo "== install with Install-Recommends=$recommends"
    timeout 600 chroot "$root" env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin DEBIAN_FRONTEND=noninteractive \
        apt-get install -y -o APT::Install-Recommends="$recommends" /tmp/velmiry.deb >"$scratch/apt.log" 2>&1 ||
        { tail -40 "$scratch/apt.log"; exit 1; }
    in_root dpkg-query -W -f '${Package}\n' | sort >"$scratch/after"
    comm -13 "$scratch/before" "$scratch/after" >"$results/installed-recommends-$recommends.txt"
    echo "apt installed $(wc -l <"$results/installed-recommends-$recommends.txt") packages" \
        "(listed in clean-system/installed-recommends-$recommends.txt)," \
        "fonts: $(grep '^fonts-' "$results/installed-recommends-$recommends.txt" | tr '\n' ' ')"

    printed=$(in_root velmiry --version)
    echo "$printed"
    [[ "$printed" == "velmiry (Вельмиры) $version"* ]] || { echo "unexpected --version answer"; exit 1; }

    # Xvfb takes the first display free on the whole machine (X's abstract sockets are not bound to
    # the chroot) and writes its number.
    rm -f "$scratch/display"
    chroot "$root" env -i PATH=/usr/bin:/bin Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp \
        3>"$scratch/display" >"$scratch/xvfb.log" 2>&1 &
    background+=($!)
    for ((tries = 0; tries < 100; tries++)); do [[ -s "$scratch/display" ]] && break; sleep 0.1; done
    display=":$(head -n1 "$scratch/display")"
    wait_in_root env DISPLAY=$display xdpyinfo
    chroot "$root" env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 DISPLAY=$display velmiry >"$scratch/velmiry.log" 2>&1 &
    program=$!
    background+=("$program")
    wait_in_root env DISPLAY=$display xdotool search --onlyvisible --name '^Вельмиры$' ||
        { echo "the program said:"; cat "$scratch/velmiry.log"; exit 1; }
    window=$(in_root env DISPLAY=$display xdotool search --onlyvisible --name '^Вельмиры$' | sed -n 1p)
    # Let the first painting finish before the screen is grabbed.
    sleep 2
    eval "$(in_root env DISPLAY=$display xdotool getwindowgeometry --shell "$window" | grep -E '^[XY]=')"
    # Read whole: xprop draws the icons as text, and a reader that stops early would break its pipe.
    icon=$(in_root env DISPLAY=$display xprop -id "$window" _NET_WM_ICON)
    [[ "$icon" == "_NET_WM_ICON(CARDINAL) = "* ]] || { echo "the task menu has no window icon: ${icon:0:80}"; exit 1; }
    echo "window icon: present"

    in_root env DISPLAY=$display LANG=C.UTF-8 /tmp/screencheck menu "$X" "$Y" /tmp/menu.png | tee "$scratch/menu.txt" ||
        { cp "$root/tmp/menu.png" "$results/menu-recommends-$recommends.png"; exit 1; }
    cp "$root/tmp/menu.png" "$results/menu-recommends-$recommends.png"
    read -r _ click_x click_y < <(grep '^click ' "$scratch/menu.txt")
    in_root env DISPLAY=$display xdotool mousemove --sync "$click_x" "$click_y" click 1
    sleep 2
    in_root env DISPLAY=$display LANG=C.UTF-8 /tmp/screencheck pictures /tmp/puzzle.png ||
        { cp "$root/tmp/puzzle.png" "$results/puzzle-recommends-$recommends.png"; exit 1; }
    cp "$root/tmp/puzzle.png" "$results/puzzle-recommends-$recommends.png"
    # The puzzle's map, and its print preview from the printing module the program loads itself.
    puzzle=$(in_root env DISPLAY=$display xdotool search --onlyvisible --name '^Вельмиры\. Задача' | sed -n 1p)
    in_root env DISPLAY=$display xdotool windowfocus --sync "$puzzle" key F3
    wait_in_root env DISPLAY=$display xdotool search --onlyvisible --name '^Вельмиры\. Карта задачи' ||
        { echo "no map opened; the program said:"; cat "$scratch/velmiry.log"; exit 1; }
    map=$(in_root env DISPLAY=$display xdotool search --onlyvisible --name '^Вельмиры\. Карта задачи' | sed -n 1p)
    in_root env DISPLAY=$display xdotool windowfocus --sync "$map" key ctrl+p
    wait_in_root env DISPLAY=$display xdotool search --onlyvisible --name '^Просмотр печати' ||
        { echo "no print preview opened; the program said:"; cat "$scratch/velmiry.log"; exit 1; }
    echo "map and print preview: opened"
    kill "${background[@]}"
    wait "${background[@]}" 2>/dev/null || true
    background=()

    echo "== purge"
    in_root dpkg-query -L velmiry | sort >"$scratch/files"
    in_root apt-get purge -y --autoremove velmiry >"$scratch/purge.log" 2>&1 || { tail -20 "$scratch/purge.log"; exit 1; }
    in_root dpkg-query -W -f '${Package}\n' | sort >"$scratch/purged"
    if [[ -n "$(comm -23 "$scratch/before" "$scratch/purged")" ]]; then
        echo "the purge took away packages of the system:"
        comm -23 "$scratch/before" "$scratch/purged"
        exit 1
    fi
    # apt's autoremove keeps a package that an installed one can use (a font in a list of alternatives):
    # shown, then purged, so that the next install starts from the system as it was made.
    mapfile -t kept < <(comm -13 "$scratch/before" "$scratch/purged")
    if ((${#kept[@]})); then
        echo "kept by apt's autoremove, as other installed packages can use them: ${kept[*]}"
        in_root apt-get purge -y "${kept[@]}" >>"$scratch/purge.log" 2>&1
        in_root dpkg-query -W -f '${Package}\n' | sort >"$scratch/purged"
        cmp -s "$scratch/before" "$scratch/purged" || { echo "the system is not as it was made"; exit 1; }
    fi
    left=0
    while read -r file; do
        # Folders the base system owns too (/usr/share/...) stay; nothing of the package's own may.
        if [[ -e "$root$file" && ! -d "$root$file" ]] || [[ -d "$root$file" && "$file" == */velmiry* ]]; then
            echo "left behind: $file"
            left=1
        fi
    done <"$scratch/files"
    ((left == 0)) || exit 1
    echo "purged: no file of the package is left"
done
echo "clean-system test passed"
