#!/usr/bin/env bash
# Runs our Qt Test suites of build/ under valgrind memcheck: an invalid read or write or a definite leak fails.
# SPDX-License-Identifier: GPL-3.0-or-later
# memcheck is slow: the random clicks play fewer events here (VELMIRY_RANDOM_EVENTS, 250 unless set;
# with the fixed seeds every window is still played past its 24th row and won or lost), and as many
# suites run at once as the machine has cores (CTEST_PARALLEL_LEVEL unless set), valgrind being one
# core each.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/build.sh
export VELMIRY_RANDOM_EVENTS=${VELMIRY_RANDOM_EVENTS:-250}
# Valgrind cannot follow the machine code PCRE2's JIT writes for Qt's regular expressions, and
# reports its every branch; the interpreter gives the same matches.
export QT_ENABLE_REGEXP_JIT=0
if ! ctest --test-dir build -T memcheck -L qtest --output-on-failure -j "${CTEST_PARALLEL_LEVEL:-$(nproc)}"; then
    # The valgrind reports are in the logs, not in the tests' output.
    grep -l -E "ERROR SUMMARY: [1-9]" build/Testing/Temporary/MemoryChecker.*.log | xargs -r cat
    exit 1
fi
