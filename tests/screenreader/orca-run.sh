#!/usr/bin/env bash
# Plays the program under a real Orca screen reader and prints, key by key, what Orca spoke.
# SPDX-License-Identifier: GPL-3.0-or-later
# Usage: orca-run.sh PROGRAM [KEY...]
#   KEY: an xdotool key name (Tab, space, Return, ctrl+Return, F2 ...), optionally KEY@SECONDS to wait
#   that long after it instead of 1.5 s.
# Runs its own Xvfb, D-Bus session, accessibility bus, window manager (openbox), speech server and Orca
# with a Russian voice; nothing is played aloud (a null sound device), Orca's debug log is read. Prints
# "START" and then "KEY k" for each key, each followed by "  SAID '...'" lines or "  (silence)".
# Exits 4 when Orca or the program did not come up, so that the caller may try again.
set -u
[[ $# -ge 1 ]] || { sed -n '3,10p' "$0"; exit 2; }
program=$(readlink -f "$1")
shift
[[ -x "$program" ]] || { echo "orca-run: '$program' is not a program" >&2; exit 2; }
here=$(cd "$(dirname "$0")" && pwd)

# Orca, its speech and the X tools are in the project's one package list.
bash "$here/../../scripts/install-deps.sh" >&2 || { echo "orca-run: could not install what it needs" >&2; exit 3; }
if ! locale -a 2>/dev/null | grep -qi '^ru_RU\.utf-\?8$'; then
    sudo=()
    ((EUID == 0)) || sudo=(sudo)
    "${sudo[@]}" localedef -i ru_RU -f UTF-8 ru_RU.UTF-8 2>/dev/null
fi

scratch=$(mktemp -d)
pids=()
cleanup() {
    # Last started first: the program, Orca, the window manager, the buses, the X server; then the
    # speech server that Orca started. Only our own processes.
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill "${pids[i]}" 2>/dev/null
    done
    for file in "$scratch"/runtime/speech-dispatcher/pid/*.pid; do
        [[ -f "$file" ]] && kill "$(cat "$file")" 2>/dev/null
    done
    sleep 0.5
    for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
        kill -9 "${pids[i]}" 2>/dev/null
    done
    [[ -n "${ORCA_RUN_KEEP:-}" ]] && mkdir -p "$ORCA_RUN_KEEP" && cp "$scratch"/*.log "$ORCA_RUN_KEEP"/ 2>/dev/null
    rm -rf "$scratch"
}
trap cleanup EXIT
trap 'exit 1' INT TERM

display=70
while [[ -e /tmp/.X11-unix/X$display || -e /tmp/.X$display-lock ]]; do
    display=$((display + 1))
done
mkdir -p "$scratch/runtime" "$scratch/home/.config/speech-dispatcher" "$scratch/prefs"
chmod 700 "$scratch/runtime"
sed -E 's/^#? *AudioOutputMethod .*/AudioOutputMethod "alsa"/' /etc/speech-dispatcher/speechd.conf \
    >"$scratch/home/.config/speech-dispatcher/speechd.conf"
printf 'pcm.!default { type null }\n' >"$scratch/home/.asoundrc"

export DISPLAY=:$display HOME=$scratch/home XDG_RUNTIME_DIR=$scratch/runtime
export LANG=ru_RU.UTF-8 LC_ALL=ru_RU.UTF-8 LANGUAGE=ru
unset WAYLAND_DISPLAY QT_QPA_PLATFORM

Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp >"$scratch/xvfb.log" 2>&1 &
pids+=($!)
for _ in $(seq 50); do
    [[ -e /tmp/.X11-unix/X$display ]] && break
    sleep 0.1
done
eval "$(dbus-launch --sh-syntax)"
pids+=("$DBUS_SESSION_BUS_PID")
/usr/libexec/at-spi-bus-launcher --launch-immediately >"$scratch/atspi.log" 2>&1 &
pids+=($!)
sleep 1
openbox >"$scratch/openbox.log" 2>&1 &
pids+=($!)
sleep 1
# The speech server is started here rather than by Orca, whose start gives up on a slow machine.
speech-dispatcher --spawn --timeout 0 >"$scratch/speech.log" 2>&1
for _ in $(seq 120); do
    [[ -S "$scratch/runtime/speech-dispatcher/speechd.sock" ]] && break
    sleep 0.5
done
# Orca is ready when it has registered for focus events with the accessibility registry; before
# that, what the program says at its start would go unheard. On a loaded machine this may take
# minutes: Orca gets one more try when the first does not register in time. The accessibility
# bus itself may come up late, so its address is asked for each time.
orca_registered() {
    local a11y_bus
    a11y_bus=$(gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
        --method org.a11y.Bus.GetAddress 2>/dev/null | sed -n "s/^('\(.*\)',)$/\1/p")
    [[ -n "$a11y_bus" ]] && gdbus call --address "$a11y_bus" --dest org.a11y.atspi.Registry \
        --object-path /org/a11y/atspi/registry --method org.a11y.atspi.Registry.GetRegisteredEvents 2>/dev/null \
        | grep -qi "focus"
}
# Orca writes its debug log line by line through this wrapper, so that it can be read while Orca
# runs; the wrapper runs under Orca's own Python, which has Orca's modules.
orca_python=$(sed -n '1s/^#! *//p' /usr/bin/orca)
: >"$scratch/orca.log"
for try in 1 2; do
    $orca_python "$here/orca_linebuffered.py" --debug-file "$scratch/orca.log" -u "$scratch/prefs" \
        >>"$scratch/orca-out.log" 2>&1 &
    orca=$!
    pids+=($orca)
    for _ in $(seq 240); do
        orca_registered && break
        kill -0 "$orca" 2>/dev/null || break
        sleep 0.5
    done
    orca_registered && break
    echo "orca-run: Orca did not register on the accessibility bus (try $try)" >&2
    ((try == 2)) && exit 4
    # Gone for good before the next try, which would otherwise find it still running and stop.
    kill "$orca" 2>/dev/null
    for _ in $(seq 20); do kill -0 "$orca" 2>/dev/null || break; sleep 0.5; done
    kill -9 "$orca" 2>/dev/null
    wait "$orca" 2>/dev/null
done
# Orca reads its settings and greets after registering; its first words are not the program's.
for _ in $(seq 60); do
    grep -q "ORCA: Starting registry" "$scratch/orca.log" && break
    sleep 0.5
done
sleep 4

lines() { wc -l <"$scratch/orca.log"; }
said() { python3 "$here/orca_said.py" "$scratch/orca.log" "$1" "${@:2}"; }

start=$(($(lines) + 1))
QT_ACCESSIBILITY=1 QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_QPA_PLATFORM=xcb "$program" >"$scratch/program.log" 2>&1 &
program_pid=$!
pids+=($program_pid)
for _ in $(seq 40); do
    xdotool search --sync --onlyvisible --pid "$program_pid" >/dev/null 2>&1 && break
    sleep 0.25
done
sleep 5
echo "START"
out=$(said "$start")
[[ -n "$out" ]] || { echo "orca-run: Orca said nothing of the program" >&2; exit 4; }
echo "$out"

for argument in "$@"; do
    key=${argument%@*}
    wait=1.5
    [[ "$key" != "$argument" ]] && wait=${argument##*@}
    start=$(($(lines) + 1))
    xdotool key --delay 80 "$key"
    sleep "$wait"
    echo "KEY $key"
    kill -0 "$program_pid" 2>/dev/null || { echo "  (the program has ended)"; exit 1; }
    # Orca's echo of the key itself is left out.
    name=$(tr '[:upper:]' '[:lower:]' <<<"${key##*+}")
    out=$(said "$start" "$name" "left shift" "left control" "табуляция" "пробел")
    echo "${out:-  (silence)}"
done
