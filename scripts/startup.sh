#!/usr/bin/env bash
# Start-up of the program beside an empty Qt Widgets window: medians of interleaved runs, each
# started to its event loop and out, with wall time and peak resident memory.
# Usage: bash scripts/startup.sh [pairs]   (default 21; QT_QPA_PLATFORM chooses the platform, offscreen by default)
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
cd "$(dirname "$0")/.."

pairs=${1:-21}
build=build-release

if [[ ! -x /usr/bin/time ]]; then
    sudo=()
    ((EUID == 0)) || sudo=(sudo)
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends time
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" --target velmiry velmiry_emptywindow velmiry_quitatstart >/dev/null

export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export QT_PLUGIN_PATH="$PWD/$build/benchmarks/plugins"
export QT_QPA_GENERIC_PLUGINS=velmiryquit

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# CPU time (user + system) of all waited-for children so far, in microseconds: the shell's `times`,
# run in this shell (a subshell would know none of its children).
children_cpu() {
    times >"$scratch/times"
    awk 'NR == 2 {
        total = 0
        for (i = 1; i <= 2; ++i) { split($i, p, "m"); total += p[1] * 60 + substr(p[2], 1, length(p[2]) - 1) }
        printf "%d", total * 1000000
    }' "$scratch/times"
}

# Runs one program to its event loop and out; appends "wall-µs cpu-µs peak-KiB" to its list.
# A program still running after 20 s never met the plugin's quit: the measurement is void.
measure() {
    local program=$1 list=$2 start end cpu_before cpu_after
    children_cpu >"$scratch/cpu"
    cpu_before=$(<"$scratch/cpu")
    start=${EPOCHREALTIME/[.,]/}
    if ! timeout 20 /usr/bin/time -f %M -o "$scratch/rss" "$program" >/dev/null 2>"$scratch/err"; then
        echo "$program did not start and end cleanly (is the quit plugin loaded?):" >&2
        cat "$scratch/err" >&2
        exit 1
    fi
    end=${EPOCHREALTIME/[.,]/}
    children_cpu >"$scratch/cpu"
    cpu_after=$(<"$scratch/cpu")
    echo "$((end - start)) $((cpu_after - cpu_before)) $(tail -n 1 "$scratch/rss")" >>"$list"
}

median() {
    sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}

# One round of each first, not counted, so that both start from warm caches.
measure "$build/benchmarks/velmiry_emptywindow" "$scratch/warm"
measure "$build/velmiry" "$scratch/warm"
for ((pair = 0; pair < pairs; ++pair)); do
    measure "$build/benchmarks/velmiry_emptywindow" "$scratch/empty"
    measure "$build/velmiry" "$scratch/program"
done

column() { cut -d' ' -f"$1" "$2" | median; }

awk -v pairs="$pairs" -v platform="$QT_QPA_PLATFORM" \
    -v ew="$(column 1 "$scratch/empty")" -v pw="$(column 1 "$scratch/program")" \
    -v ec="$(column 2 "$scratch/empty")" -v pc="$(column 2 "$scratch/program")" \
    -v em="$(column 3 "$scratch/empty")" -v pm="$(column 3 "$scratch/program")" 'BEGIN {
    printf "platform %s, medians of %d interleaved pairs\n", platform, pairs
    printf "               wall time   CPU time   peak memory\n"
    printf "empty window: %7.1f ms %7.1f ms %8.1f MiB\n", ew / 1000, ec / 1000, em / 1024
    printf "velmiry:      %7.1f ms %7.1f ms %8.1f MiB\n", pw / 1000, pc / 1000, pm / 1024
    ratio = pw / ew
    extra = (pm - em) / 1024
    printf "start-up %.2f times the empty window (CPU time %.2f), at most 1.05; %.1f MiB more memory, at most 2\n",
        ratio, pc / ec, extra
    exit !(ratio <= 1.05 && extra <= 2)
}'
