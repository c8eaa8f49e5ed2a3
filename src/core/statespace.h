// Every position a puzzle can reach from its start and every crossing between them, in one search.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crossing.h"

#include <QString>

#include <atomic>
#include <compare>
#include <cstdint>
#include <optional>
#include <vector>

namespace velmiry {

// An exact count of plans, however many: the plans of a puzzle of sixteen figures overflow 64 bits.
class PlanCount
{
public:
    PlanCount(std::uint64_t value = 0) : m_small(value) { }
    PlanCount &operator+=(const PlanCount &other)
    {
        // Nearly every count of a search fits in 64 bits: those add without the limbs.
        if (m_limbs.empty() && other.m_limbs.empty() && m_small + other.m_small >= m_small) {
            m_small += other.m_small;
            return *this;
        }
        return addLimbs(other);
    }
    PlanCount &operator-=(const PlanCount &other); // `other` must not be larger
    bool operator==(const PlanCount &other) const = default;
    std::strong_ordering operator<=>(const PlanCount &other) const;
    bool isZero() const { return m_limbs.empty() && m_small == 0; }
    // The count as a signed 64-bit number, where it fits.
    std::optional<long long> toLongLong() const;
    // All its decimal digits.
    QString toString() const;

private:
    // Adds a count when either of the two, or their sum, does not fit in 64 bits.
    PlanCount &addLimbs(const PlanCount &other);
    // The count as 32-bit limbs, least significant first, however it is held.
    std::vector<std::uint32_t> limbs() const;
    // Takes a count given as limbs, held in 64 bits where it fits.
    void setLimbs(std::vector<std::uint32_t> limbs);

    std::uint64_t m_small; // the count while it fits in 64 bits, else 0
    std::vector<std::uint32_t> m_limbs; // the count once it does not, least significant first; else empty
};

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
    int time = 0; // the minutes spent, where the puzzle limits time: the same banks later are another position
    bool lostAboard = false; // lost in the boat on the way here: the same banks reached otherwise are another
    std::vector<int> crossings; // indices of the crossings that leave it
};

// The map of a puzzle. Position 0 is the start; positions come in breadth-first order.
// By kinds, positions that differ only by figures of one kind swapping banks are one position,
// shown by the first of them the search reached.
struct StateSpace
{
    bool byKinds = false;
    std::vector<int> kinds; // each figure's kind; every figure its own kind unless by kinds
    std::vector<int> kindSizes; // how many figures each kind has
    std::vector<unsigned> weights; // what each figure on the left adds to a `key`
    std::vector<int> index; // position by `key`, -1 where the search never came
    std::vector<StatePosition> positions;
    std::vector<StateCrossing> crossings;
    int goal = -1; // the solved position, -1 when the start cannot reach it
    int shortestLength = -1; // crossings in a shortest plan, -1 when there is none
    PlanCount shortestPlans; // how many different plans have that many crossings

    // Tells positions apart, or by kinds their classes: each kind's count on the left, and the boat.
    unsigned key(const Banks &banks) const;
    // The index of the position with these banks (by kinds: of their class), -1 when the search
    // never reached it.
    int find(const Banks &banks) const;
    // The index of the crossing from one position to another, -1 when there is none.
    int crossingBetween(int from, int to) const;
    int losingCount() const;
};

// Searches the positions breadth-first, trying every move rule from each towards the other bank;
// `byKinds` merges the positions that differ only by figures of one kind. Keeps every crossing, as
// the map needs them.
StateSpace exploreStateSpace(const Puzzle &puzzle, bool byKinds = false);

// What a search found, without the crossings themselves: enough for the teacher's check, the list
// and the map's decision whether it can be drawn.
struct SearchSummary
{
    int positions = 0; // reached from the start, the losing ones and the goal among them
    int losing = 0;
    long long crossings = 0; // distinct crossings between positions, as the map would draw them
    int shortestLength = -1; // crossings in a shortest plan, -1 when there is none
    PlanCount shortestPlans;
    std::vector<Banks> shortestPlanBanks; // the positions of the first shortest plan, start to goal
    int quickestTime = -1; // where the puzzle has time: the fewest minutes of a plan, -1 when none
    std::vector<Banks> quickestPlanBanks; // the positions of a quickest plan, by fewest crossings among them
    bool stopped = false; // `stop` was set before the search ended: the counts are incomplete, no plan
};

// How hard a puzzle is, for ordering a list from easy to hard: the crossings of its shortest plan,
// plus twice the binary logarithm of its positions (how much there is to get lost in), plus ten
// times the share of them that lose. Infinite for a puzzle without a solution or a search stopped.
double puzzleDifficulty(const SearchSummary &summary);

// The same search as `exploreStateSpace`, keeping no crossing; checks `stop` now and then, so that
// another thread can end it early.
SearchSummary summarizeStateSpace(
    const Puzzle &puzzle, bool byKinds = false, const std::atomic_bool *stop = nullptr);

// The positions of one shortest plan, numbered from 1 up to `shortestPlans` in a fixed order;
// empty for a number outside that range.
std::vector<int> shortestPlan(const StateSpace &space, const PlanCount &number);

// Each figure's kind, numbered from 0 in listing order of their first figure: the puzzle's own, or
// else those `kindsFromNames` finds.
std::vector<int> figureKinds(const Puzzle &puzzle);
// Figures whose names differ only by a number at the end («Купец 1», «Купец 2») are one kind.
std::vector<int> kindsFromNames(const Puzzle &puzzle);
// Whether some kind has more than one figure, so that the map by kinds is smaller.
bool hasKinds(const Puzzle &puzzle);
// A figure's name without its number, the name of its kind: «Купец».
QString kindName(QStringView name);
// A figure's name or label as the map gives it by kinds: without its number where another figure
// shares its kind, whole where the figure is a kind of its own.
QString byKindName(const Puzzle &puzzle, std::size_t figure, QStringView text);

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
// The position a `positionKey` was made from.
Banks positionOfKey(const Puzzle &puzzle, unsigned key);

} // namespace velmiry
