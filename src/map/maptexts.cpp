// The map's words, made from the search, what shows and the layout.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "maptexts.h"

#include "mapitems.h"
#include "speech.h"

#include <QStringList>

#include <algorithm>

namespace velmiry {

// Turns the search's positions and crossings, the flags of what shows and the pupil's record into
// labels, counts and sentences to be spoken. The functions keep no state: the caller passes in the
// puzzle and the results it needs. Positions and crossings are plain indexes into the state space,
// and the flags in ShownMap use the same indexes, so both must come from the same search. Indexes
// are not range-checked here.
QString crossingLabel(const Puzzle &puzzle, const StateSpace &space, int crossing)
{
    const Figures moved = space.crossings[crossing].moved;
    return moved.isEmpty() ? kEmptyCrossing.toString() : bankLabels(puzzle, space, moved, QStringLiteral(", "));
}

std::vector<QString> crossingLabels(const Puzzle &puzzle, const StateSpace &space)
{
    std::vector<QString> labels;
    // The labels keep the order of `space.crossings`, so a crossing's index finds its label too.
    labels.reserve(space.crossings.size());
    for (std::size_t c = 0; c < space.crossings.size(); ++c)
        labels.push_back(crossingLabel(puzzle, space, int(c)));
    return labels;
}

QString summaryText(const MapSummary &summary)
{
    // `counts` and `layout` must be set on every call; `shown` is read only for a partly open map.
    const SearchSummary &counts = *summary.counts;
    const int all = counts.positions;
    // A map too large to draw shows nothing of the pupil's play, only its counts.
    if (!summary.everything && !summary.layout->tooLarge) {
        // One flag per position: with 12 positions and 5 flags true, the text says 5 open and 7
        // still closed.
        const auto &positions = summary.shown->positions;
        const int shown = int(std::count(positions.begin(), positions.end(), true));
        return QStringLiteral("Открыто положений: %1. Ещё не открыто: %2. Вся карта откроется, когда задача "
                              "будет решена.")
            .arg(shown)
            .arg(all - shown);
    }
    QString text = QStringLiteral("Положений: %1, из них проигрышных: %2. Переправ: %3")
                       .arg(all)
                       .arg(counts.losing)
                       .arg(counts.crossings);
    text += summary.layout->tooLarge ? QStringLiteral(".")
                                     : QStringLiteral(" (линий на карте: %1).").arg(summary.layout->lines.size());
    // A map too large to draw gets this far even when it is not fully open, so `everything` is
    // tested again to keep the solutions' length and number from the pupil. A negative length
    // means there is no solution to count.
    if (summary.shortest && summary.everything && counts.shortestLength >= 0)
        text += QStringLiteral(" Кратчайших решений: %1, в каждом %2 переправ.")
                    .arg(counts.shortestPlans.toString())
                    .arg(counts.shortestLength);
    return text;
}

QString buildingText()
{
    return QStringLiteral("Карта строится: положения считаются и раскладываются…");
}

QString describePosition(
    const Puzzle &puzzle, const StateSpace &space, const ShownMap &shown, bool byKinds, int position)
{
    const StatePosition &here = space.positions[position];
    MapPlace place;
    place.start = position == 0;
    place.goal = here.goal;
    place.failure = here.failure;
    // -1 stands for no time to tell, in a puzzle without a time limit; 0 would be a real time.
    place.minutes = puzzle.maxTime > 0 ? here.time : -1;
    place.here = !shown.plan.empty() && shown.plan.back() == position;
    place.onPlan = std::find(shown.plan.begin(), shown.plan.end(), position) != shown.plan.end();
    // Only crossings that show are counted, so the spoken number does not give away undiscovered
    // ones.
    for (int c : here.crossings)
        place.crossings += shown.crossings[c] ? 1 : 0;
    return spokenMapPosition(puzzle, here.banks, byKinds, place);
}

QString describeCrossings(
    const Puzzle &puzzle, const StateSpace &space, const ShownMap &shown, bool byKinds, int position)
{
    QStringList crossings;
    for (int c : space.positions[position].crossings) {
        if (!shown.crossings[c])
            continue;
        const StateCrossing &crossing = space.crossings[c];
        const StatePosition &to = space.positions[crossing.to];
        crossings << spokenMapCrossing(
            puzzle, crossing.moved, crossing.direction, byKinds, !to.failure.isEmpty(), to.goal);
    }
    // Reached both when no crossing leaves the position and when none of those that do is open
    // yet.
    if (crossings.isEmpty())
        return QStringLiteral("Отсюда переправ нет.");
    return QStringLiteral("Переправы: %1.").arg(crossings.join(QStringLiteral("; ")));
}

QString planNumberText(long long number, const PlanCount &plans)
{
    return number == 0 ? QStringLiteral("Все планы (%1)").arg(plans.toString())
                       : QStringLiteral("План %1 из %2").arg(number).arg(plans.toString());
}

QString planAnnouncement(const Puzzle &puzzle, const StateSpace &space, bool byKinds, long long number,
    const std::vector<int> &plan)
{
    if (number == 0)
        return QStringLiteral("Все кратчайшие решения: %1.").arg(space.shortestPlans.toString());
    QStringList steps;
    // A plan of n positions has n - 1 crossings, so the loop pairs each position with the one
    // before it. Neighbours in `plan` must be joined by a crossing, since the result of the lookup
    // is used as an index at once.
    for (std::size_t i = 1; i < plan.size(); ++i) {
        const StateCrossing &crossing = space.crossings[space.crossingBetween(plan[i - 1], plan[i])];
        steps << spokenMapCrossing(puzzle, crossing.moved, crossing.direction, byKinds, false, false);
    }
    return QStringLiteral("План %1 из %2: %3.")
        .arg(number)
        .arg(space.shortestPlans.toString())
        .arg(steps.join(QStringLiteral("; ")));
}

QString recordedPlanText(const Puzzle &puzzle, const PlayRecord &record)
{
    std::vector<std::pair<Figures, Direction>> crossings;
    for (std::size_t i = 1; i < record.plan.size(); ++i) {
        // The figures that crossed are those whose bit on the left bank changed, whichever way the
        // boat went: left 0111 then 0010 gives 0101, two figures. The boat's new bank gives the
        // direction. An unchanged left bank gives an empty crossing, and a record with fewer than
        // two entries gives none.
        const Banks &from = record.plan[i - 1];
        const Banks &to = record.plan[i];
        crossings.push_back({Figures::fromBits(from.left.bits() ^ to.left.bits()),
            to.boat == Bank::Right ? Direction::Right : Direction::Left});
    }
    return writtenPlan(puzzle, crossings);
}

} // namespace velmiry
