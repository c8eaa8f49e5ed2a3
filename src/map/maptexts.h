// The map's words: the counts over it, the crossings' labels, and what the keys say of positions and plans.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "maplayout.h"
#include "mapshown.h"
#include "statespace.h"

#include <QString>

#include <vector>

namespace velmiry {

// The text of one crossing, as its line is labelled.
QString crossingLabel(const Puzzle &puzzle, const StateSpace &space, int crossing);
// Every crossing's label, by crossing.
std::vector<QString> crossingLabels(const Puzzle &puzzle, const StateSpace &space);

// What the counts above the map say.
struct MapSummary
{
    const SearchSummary *counts = nullptr;
    const ShownMap *shown = nullptr;
    const MapLayout *layout = nullptr;
    bool everything = false; // the whole map shows
    bool shortest = false; // the shortest plans are asked for
};
// The counts over the map: what is open of it, or all its positions, losses and crossings.
QString summaryText(const MapSummary &summary);
// Said while the map is searched and laid out.
QString buildingText();

// A position in a few words, as the arrow keys say it.
QString describePosition(
    const Puzzle &puzzle, const StateSpace &space, const ShownMap &shown, bool byKinds, int position);
// The crossings that leave a position on the map, as Space says them.
QString describeCrossings(
    const Puzzle &puzzle, const StateSpace &space, const ShownMap &shown, bool byKinds, int position);

// Which of the shortest plans shows, under its switch: `number` 0 for all of them.
QString planNumberText(long long number, const PlanCount &plans);
// What is said on turning to one shortest plan (`plan` its positions) or to all of them.
QString planAnnouncement(const Puzzle &puzzle, const StateSpace &space, bool byKinds, long long number,
    const std::vector<int> &plan);
// The pupil's plan, one crossing a line, as Ctrl+C puts it on the clipboard.
QString recordedPlanText(const Puzzle &puzzle, const PlayRecord &record);

} // namespace velmiry
