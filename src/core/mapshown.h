// Which positions and crossings a map shows: all of them, or what the pupil has played so far.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "statespace.h"

#include <set>
#include <utility>
#include <vector>

namespace velmiry {

// What the pupil has played so far: every position reached and crossing made in this run, the
// current plan, and whether the puzzle has been solved.
struct PlayRecord
{
    std::vector<Banks> plan; // the current protocol's positions, from where its first row starts
    std::set<unsigned> reached; // `positionKey`s
    std::set<std::pair<unsigned, unsigned>> made; // crossings as pairs of `positionKey`s
    bool solved = false;
};

struct ShownMap
{
    std::vector<bool> positions; // by position of the search
    std::vector<bool> crossings; // by crossing of the search
    std::vector<int> plan; // the positions of the pupil's current plan, in order
};

// The pupil's map: the whole search when `everything`, else the start and what has been played;
// the current plan always.
ShownMap shownOnMap(const Puzzle &puzzle, const StateSpace &space, const PlayRecord &record, bool everything);

} // namespace velmiry
