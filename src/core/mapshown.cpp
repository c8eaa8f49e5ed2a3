// Which positions and crossings of a search the pupil's play has opened on the map.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapshown.h"

namespace velmiry {

// Turns a play record into flags numbered like the search's own positions and crossings. Keys and
// banks from the record are looked up in the state space, and those it does not hold are dropped.
// The plan is marked last in either mode, once its banks have become indices.
ShownMap shownOnMap(const Puzzle &puzzle, const StateSpace &space, const PlayRecord &record, bool everything)
{
    ShownMap shown;
    shown.positions.assign(space.positions.size(), everything);
    shown.crossings.assign(space.crossings.size(), everything);
    // Written unconditionally, so the search must hold at least one position.
    shown.positions[0] = true;
    for (const Banks &banks : record.plan)
        if (const int p = space.find(banks); p >= 0)
            shown.plan.push_back(p);
    if (!everything) {
        for (unsigned key : record.reached)
            if (const int p = space.find(positionOfKey(puzzle, key)); p >= 0)
                shown.positions[p] = true;
        for (const auto &[from, to] : record.made) {
            const int c = space.crossingBetween(
                space.find(positionOfKey(puzzle, from)), space.find(positionOfKey(puzzle, to)));
            if (c >= 0)
                shown.crossings[c] = true;
        }
    }
    for (int p : shown.plan)
        shown.positions[p] = true;
    // A plan of n positions has n - 1 crossings; an empty plan runs no step.
    for (std::size_t i = 1; i < shown.plan.size(); ++i)
        if (const int c = space.crossingBetween(shown.plan[i - 1], shown.plan[i]); c >= 0)
            shown.crossings[c] = true;
    return shown;
}

} // namespace velmiry
