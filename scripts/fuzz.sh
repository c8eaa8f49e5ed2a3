#!/usr/bin/env bash
# Fuzzes the puzzle-file loader for a bounded time (seconds in all, 100 unless told, shared by the two
# targets): the text alone, and a puzzle with its picture in a folder. Seeded with the shipped puzzles
# and the tests' own, tests/fuzz/seeds (every bad input met by hand) and every input that ever failed;
# a new failure is kept in tests/fuzz/regressions.
# SPDX-License-Identifier: GPL-3.0-or-later
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-100}

bash scripts/install-deps.sh
cmake -S tests/fuzz -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++
cmake --build build-fuzz

corpus=$(mktemp -d)
artifacts=$(mktemp -d)
trap 'rm -rf "$corpus" "$artifacts"' EXIT
cp assets/puzzles/*.toml "$corpus"/
# The library, the tests' puzzle files and the benchmark's sixteen figures, each under its own name.
for file in puzzles/*.toml tests/puzzles/*.toml benchmarks/*.toml; do
    cp "$file" "$corpus/${file//\//-}"
done
cp tests/fuzz/seeds/* "$corpus"/
cp tests/fuzz/regressions/* "$corpus"/ 2>/dev/null || true

# A picture may be 512 KiB beside a puzzle of 64 KiB.
for target in fuzz_puzzlefile:70000 fuzz_puzzlefolder:600000; do
    if ! "build-fuzz/${target%%:*}" -max_total_time=$((seconds / 2)) -max_len="${target##*:}" -timeout=10 \
        -rss_limit_mb=2048 -dict=tests/fuzz/puzzle.dict -artifact_prefix="$artifacts"/ -print_final_stats=1 \
        "$corpus"; then
        cp "$artifacts"/* tests/fuzz/regressions/
        echo "fuzz.sh: the failing input is kept in tests/fuzz/regressions; commit it with the fix" >&2
        exit 1
    fi
done
