// The breadth-first search over the positions of a puzzle, with its shortest plans.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "statespace.h"

#include <deque>
#include <unordered_map>

namespace velmiry {

namespace {

// The boxes a rule needs ticked and nothing else: its figures', or the empty box.
Items exactBoxes(const Puzzle &puzzle, const MoveRule &rule)
{
    if (rule.moves.isEmpty())
        return puzzle.emptyItem < 0 ? 0 : item(puzzle.emptyItem);
    Items boxes = 0;
    for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
        if (rule.moves.has(int(f)))
            boxes |= item(puzzle.figures[f].item);
    return boxes;
}

} // namespace

CommandFromPosition commandFrom(const Puzzle &puzzle, const Banks &from, Items ticked, Direction direction)
{
    const StepResult step = crossingStep(puzzle, from, ticked, direction);
    return {step.outcome == Outcome::Moved, step.banks, step.solved, step.failure};
}

unsigned positionKey(const Puzzle &puzzle, const Banks &banks)
{
    unsigned key = banks.boat == Bank::Right ? 1u : 0u;
    for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
        if (banks.left.has(int(f)))
            key |= 2u << f;
    return key;
}

int StateSpace::find(const Banks &banks) const
{
    for (std::size_t p = 0; p < positions.size(); ++p) {
        const Banks &here = positions[p].banks;
        if (here.left == banks.left && here.right == banks.right && here.boat == banks.boat)
            return int(p);
    }
    return -1;
}

int StateSpace::crossingBetween(int from, int to) const
{
    if (from < 0 || from >= int(positions.size()))
        return -1;
    for (int c : positions[from].crossings)
        if (crossings[c].to == to)
            return c;
    return -1;
}

int StateSpace::losingCount() const
{
    int count = 0;
    for (const StatePosition &position : positions)
        count += position.failure.isEmpty() ? 0 : 1;
    return count;
}

StateSpace exploreStateSpace(const Puzzle &puzzle)
{
    StateSpace space;
    std::unordered_map<unsigned, int> index;
    const Banks start = startBanks(puzzle);
    space.positions.emplace_back().banks = start;
    index.emplace(positionKey(puzzle, start), 0);

    for (std::size_t p = 0; p < space.positions.size(); ++p) {
        if (space.positions[p].goal || !space.positions[p].failure.isEmpty())
            continue;
        for (const MoveRule &rule : puzzle.rules) {
            for (Direction direction : {Direction::Right, Direction::Left}) {
                const Items ticked = exactBoxes(puzzle, rule);
                if (ticked == 0)
                    continue;
                const CommandFromPosition command
                    = commandFrom(puzzle, space.positions[p].banks, ticked, direction);
                if (!command.moved)
                    continue;
                const auto [found, added]
                    = index.emplace(positionKey(puzzle, command.after), int(space.positions.size()));
                const int to = found->second;
                if (added) {
                    StatePosition reached;
                    reached.banks = command.after;
                    reached.depth = space.positions[p].depth + 1;
                    reached.failure = command.failure;
                    reached.goal = command.solved;
                    space.positions.push_back(reached);
                    if (command.solved && space.goal < 0)
                        space.goal = to;
                }
                // Two rules that carry the same figures the same way are one crossing.
                if (space.crossingBetween(int(p), to) >= 0)
                    continue;
                Figures moved;
                for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
                    if (space.positions[p].banks.left.has(int(f)) != command.after.left.has(int(f)))
                        moved = moved | Figures::fromBits(1u << f);
                space.positions[p].crossings.push_back(int(space.crossings.size()));
                space.crossings.push_back({int(p), to, moved, direction});
            }
        }
    }

    if (space.goal < 0)
        return space;
    // Counted forwards along the layers of the search, marked backwards from the goal.
    std::vector<long long> ways(space.positions.size(), 0);
    ways[0] = 1;
    for (std::size_t p = 0; p < space.positions.size(); ++p)
        for (int c : space.positions[p].crossings) {
            const int to = space.crossings[c].to;
            if (space.positions[to].depth == space.positions[p].depth + 1)
                ways[to] += ways[p];
        }
    space.shortestLength = space.positions[space.goal].depth;
    space.shortestPlans = ways[space.goal];
    std::vector<bool> leadsToGoal(space.positions.size(), false);
    leadsToGoal[space.goal] = true;
    for (std::size_t p = space.positions.size(); p-- > 0;)
        for (int c : space.positions[p].crossings) {
            StateCrossing &crossing = space.crossings[c];
            if (leadsToGoal[crossing.to]
                && space.positions[crossing.to].depth == space.positions[p].depth + 1) {
                crossing.onShortestPlan = true;
                leadsToGoal[p] = true;
            }
        }
    return space;
}

} // namespace velmiry
