// Every position a puzzle can reach from its start and every crossing between them, in one search.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crossing.h"

#include <QString>

#include <vector>

namespace velmiry {

// One accepted command between two positions.
struct StateCrossing
{
    int from;
    int to;
    Figures moved; // empty for the empty crossing
    Direction direction;
    bool onShortestPlan = false; // lies on some plan of the fewest crossings
};

struct StatePosition
{
    Banks banks;
    int depth = 0; // the fewest crossings that reach it from the start
    QString failure; // the loss verdict; a losing position has no crossings out
    bool goal = false; // solved; no crossings out either
    std::vector<int> crossings; // indices of the crossings that leave it
};

// The map of a puzzle. Position 0 is the start; positions come in breadth-first order.
struct StateSpace
{
    std::vector<StatePosition> positions;
    std::vector<StateCrossing> crossings;
    int goal = -1; // the solved position, -1 when the start cannot reach it
    int shortestLength = -1; // crossings in a shortest plan, -1 when there is none
    long long shortestPlans = 0; // how many different plans have that many crossings

    // The index of the position with these banks, -1 when the search never reached it.
    int find(const Banks &banks) const;
    // The index of the crossing from one position to another, -1 when there is none.
    int crossingBetween(int from, int to) const;
    int losingCount() const;
};

// Searches the positions breadth-first, trying every move rule in each direction from each.
StateSpace exploreStateSpace(const Puzzle &puzzle);

// What one command does from a position.
struct CommandFromPosition
{
    bool moved = false;
    Banks after;
    bool solved = false;
    QString failure;
};

// Carries out one command from a position by the window's own step rules.
CommandFromPosition commandFrom(const Puzzle &puzzle, const Banks &from, Items ticked, Direction direction);

// A key that tells positions of one puzzle apart: the left bank's figures and the boat's bank.
unsigned positionKey(const Puzzle &puzzle, const Banks &banks);

} // namespace velmiry
