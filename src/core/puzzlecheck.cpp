// The teacher's check of puzzle files: each one read, searched and described in a few Russian lines.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzlecheck.h"

#include <algorithm>

namespace velmiry {

QStringList shortestPlanRows(const Puzzle &puzzle, const StateSpace &space)
{
    QStringList rows;
    if (space.goal < 0)
        return rows;
    int at = 0;
    while (at != space.goal) {
        const StatePosition &position = space.positions[std::size_t(at)];
        const auto next = std::ranges::find_if(position.crossings, [&](int c) {
            const StateCrossing &crossing = space.crossings[std::size_t(c)];
            return crossing.onShortestPlan && space.positions[std::size_t(crossing.to)].depth == position.depth + 1;
        });
        if (next == position.crossings.end())
            break;
        const StateCrossing &crossing = space.crossings[std::size_t(*next)];
        Items ticked = 0;
        for (const Figure *figure : inBoxOrder(puzzle, crossing.moved))
            ticked |= item(figure->item);
        if (crossing.moved.isEmpty())
            ticked = item(puzzle.emptyItem);
        const StepResult step = crossingStep(puzzle, position.banks, ticked, crossing.direction);
        rows << QStringLiteral("%1. %2| %3 %4 | %5")
                    .arg(rows.size() + 1)
                    .arg(step.row.left, step.row.boat, step.row.arrow, step.row.right)
                    .trimmed();
        at = crossing.to;
    }
    return rows;
}

QString checkReport(const PuzzleDefinition &definition, const StateSpace &space)
{
    const Puzzle &puzzle = definition.puzzle;
    QStringList names;
    for (const Figure *figure : inBoxOrder(puzzle, Figures::fromBits((1u << puzzle.figures.size()) - 1)))
        names << QStringLiteral("%1 (%2)").arg(figure->name, figure->listingLabel);
    QString report = QStringLiteral("%1: «%2»\n").arg(definition.path, definition.title);
    report += QStringLiteral("  Фигуры: %1.\n").arg(names.join(QStringLiteral(", ")));
    report += QStringLiteral("  Положений: %1, из них проигрышных: %2.\n")
                  .arg(space.positions.size())
                  .arg(space.losingCount());
    if (space.goal < 0) {
        report += QStringLiteral("  Решения нет: все на правый берег не попадут.\n");
        return report;
    }
    report += QStringLiteral("  Кратчайшее решение: переправ %1 (таких решений: %2).\n")
                  .arg(space.shortestLength)
                  .arg(space.shortestPlans.toString());
    report += QStringLiteral("  Одно из них:\n");
    for (const QString &row : shortestPlanRows(puzzle, space))
        report += QStringLiteral("    %1\n").arg(row);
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
        const StateSpace space = exploreStateSpace(loaded.definition->puzzle);
        result.output += checkReport(*loaded.definition, space);
        if (space.goal < 0 && result.exitCode == 0)
            result.exitCode = 2;
    }
    return result;
}

} // namespace velmiry
