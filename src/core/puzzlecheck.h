// The teacher's check of puzzle files: validity, the size of the game and one shortest plan, in Russian.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "puzzlefile.h"
#include "statespace.h"

#include <QStringList>

namespace velmiry {

// A plan's positions as protocol rows («1. К1 К2 К3 | Р1 Р2 -> | Р3»), each with its minutes
// where the puzzle has time («… | 3 мин, всего 12 мин»).
QStringList planRows(const Puzzle &puzzle, const std::vector<Banks> &plan);
// The summary's shortest plan as protocol rows, empty when there is none.
QStringList shortestPlanRows(const Puzzle &puzzle, const SearchSummary &summary);

// What the check says of one valid puzzle: its figures, positions, losing positions and a shortest plan.
QString checkReport(const PuzzleDefinition &definition, const SearchSummary &summary);

struct CheckResult
{
    int exitCode = 0; // 0 all valid and solvable, 1 one is invalid, 2 one is valid but cannot be solved
    QString output; // for standard output
    QString errors; // for standard error: refusals and warnings
};

// Checks every file named; the exit code is the worst of them.
CheckResult checkPuzzleFiles(const QStringList &paths);

} // namespace velmiry
