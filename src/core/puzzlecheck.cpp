// The teacher's check of puzzle files: each one read, searched and described in a few Russian lines.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzlecheck.h"

namespace velmiry {

// Replays plans as protocol rows and builds a report around them for each puzzle file. Files go
// one by one through loading, the state space search and the report; refusals and warnings are
// gathered apart from the reports. Each row is derived from two neighbouring positions by ticking
// the figures that changed banks and asking the game's own crossing step for the text. Time spent
// is carried from row to row, so a plan has to be replayed from its start.
QStringList planRows(const Puzzle &puzzle, const std::vector<Banks> &plan)
{
    QStringList rows;
    Spent spent;
    for (std::size_t i = 1; i < plan.size(); ++i) {
        // The figures that left the left bank or came to it. From left {A, B, C} to left {A} the
        // first half gives B and C; on the way back the second half gives them.
        const Figures moved = plan[i - 1].left.without(plan[i].left) | plan[i].left.without(plan[i - 1].left);
        // Nobody moved, so this was an empty crossing and its own box is ticked instead.
        Items ticked = moved.isEmpty() ? item(puzzle.emptyItem) : 0;
        for (const Figure *figure : inBoxOrder(puzzle, moved))
            ticked |= item(figure->item);
        const Direction direction = plan[i - 1].boat == Bank::Left ? Direction::Right : Direction::Left;
        const StepResult step = crossingStep(puzzle, plan[i - 1], ticked, direction, spent);
        spent = step.spent;
        // An empty right bank would leave a blank at the row's end; trimming it comes before the
        // time is added.
        QString row = QStringLiteral("%1. %2| %3 %4 | %5")
                          .arg(rows.size() + 1)
                          .arg(step.row.left, step.row.boat, step.row.arrow, step.row.right)
                          .trimmed();
        if (puzzle.timed)
            row += QStringLiteral(" | %1").arg(crossingTimeText(step.minutes, spent.minutes));
        rows << row;
    }
    return rows;
}

QStringList shortestPlanRows(const Puzzle &puzzle, const SearchSummary &summary)
{
    return planRows(puzzle, summary.shortestPlanBanks);
}

QString checkReport(const PuzzleDefinition &definition, const SearchSummary &summary)
{
    const Puzzle &puzzle = definition.puzzle;
    QStringList names;
    // One bit per figure: six figures give (1 << 6) - 1 = 63, that is, all of them.
    for (const Figure *figure : inBoxOrder(puzzle, Figures::fromBits((1u << puzzle.figures.size()) - 1)))
        names << QStringLiteral("%1 (%2)").arg(figure->name, figure->listingLabel);
    QString report = QStringLiteral("%1: «%2»\n").arg(definition.path, definition.title);
    report += QStringLiteral("  Фигуры: %1.\n").arg(names.join(QStringLiteral(", ")));
    report += QStringLiteral("  Положений: %1, из них проигрышных: %2.\n")
                  .arg(summary.positions)
                  .arg(summary.losing);
    // A negative length means no solution, so there is no plan to print below.
    if (summary.shortestLength < 0) {
        report += QStringLiteral("  Решения нет: все на правый берег не попадут.\n");
        return report;
    }
    report += QStringLiteral("  Кратчайшее решение: переправ %1 (таких решений: %2).\n")
                  .arg(summary.shortestLength)
                  .arg(summary.shortestPlans.toString());
    if (puzzle.targetCrossings > 0)
        report += QStringLiteral("  Цель для ученика: %1 переправ.\n").arg(puzzle.targetCrossings);
    report += QStringLiteral("  Одно из них:\n");
    for (const QString &row : shortestPlanRows(puzzle, summary))
        report += QStringLiteral("    %1\n").arg(row);
    if (summary.quickestTime >= 0) {
        report += QStringLiteral("  Самое быстрое решение: %1 мин, переправ %2:\n")
                      .arg(summary.quickestTime)
                      .arg(summary.quickestPlanBanks.size() - 1);
        for (const QString &row : planRows(puzzle, summary.quickestPlanBanks))
            report += QStringLiteral("    %1\n").arg(row);
    }
    return report;
}

CheckResult checkPuzzleFiles(const QStringList &paths)
{
    CheckResult result;
    for (const QString &path : paths) {
        const LoadResult loaded = loadPuzzleFile(path);
        for (const QString &warning : loaded.warnings)
            result.errors += QStringLiteral("предупреждение: %1\n").arg(warning);
        if (!loaded.definition) {
            result.errors += loaded.error + u'\n';
            result.exitCode = 1;
            continue;
        }
        const SearchSummary summary = summarizeStateSpace(loaded.definition->puzzle);
        result.output += checkReport(*loaded.definition, summary);
        // Written only over 0, so an invalid file's 1 outranks an unsolvable puzzle's 2 in
        // whatever order the files come.
        if (summary.shortestLength < 0 && result.exitCode == 0)
            result.exitCode = 2;
    }
    return result;
}

} // namespace velmiry
