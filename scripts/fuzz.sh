#!/usr/bin/env bash
# Fuzzes the puzzle-file loader for a bounded time (seconds, 100 unless told), seeded with the shipped
# puzzles and every input that ever failed; a new failure is kept in tests/fuzz/regressions.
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
cp puzzles/*.toml "$corpus"/ 2>/dev/null || true
cp tests/fuzz/regressions/* "$corpus"/ 2>/dev/null || true

if ! build-fuzz/fuzz_puzzlefile -max_total_time="$seconds" -max_len=70000 -timeout=10 -rss_limit_mb=2048 \
    -dict=tests/fuzz/puzzle.dict -artifact_prefix="$artifacts"/ -print_final_stats=1 "$corpus"; then
    cp "$artifacts"/* tests/fuzz/regressions/
    echo "fuzz.sh: the failing input is kept in tests/fuzz/regressions; commit it with the fix" >&2
    exit 1
fi
