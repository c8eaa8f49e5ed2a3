// The breadth-first search over the positions of a puzzle, with its shortest plans.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "statespace.h"

#include <QStringList>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <queue>
#include <set>
#include <utility>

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

// Each figure's share of a position's key (`StateSpace::key`): two, times the product of one more
// than the size of every kind before its own. Without kinds this is the figure's bit, after the boat's.
std::vector<unsigned> keyWeights(const std::vector<int> &kinds, const std::vector<int> &kindSizes)
{
    std::vector<unsigned> before(kindSizes.size(), 2);
    for (std::size_t k = 1; k < kindSizes.size(); ++k)
        before[k] = before[k - 1] * unsigned(kindSizes[k - 1] + 1);
    std::vector<unsigned> weights;
    for (int kind : kinds)
        weights.push_back(before[std::size_t(kind)]);
    return weights;
}

// How many keys there are: the format's sixteen figures give at most 2^17.
unsigned keyCount(const std::vector<int> &kindSizes)
{
    unsigned count = 2;
    for (int size : kindSizes)
        count *= unsigned(size + 1);
    return count;
}

// What the search found, position by position in breadth-first order.
struct Search
{
    std::vector<int> index; // position by key, -1 where the search never came
    std::vector<unsigned> keys;
    std::vector<unsigned> lefts; // the figures on the left bank; the boat is the key's lowest bit
    std::vector<int> depths;
    std::vector<int> times; // the minutes spent, where the key holds them (a limit on time); else 0
    std::vector<bool> lostAboard; // reached by a crossing whose company lost in the boat
    std::vector<int> losses; // `lossCode` of the position, -1 where nothing is lost or its message is empty
    std::vector<bool> solved;
    std::vector<PlanCount> ways; // the plans of the fewest crossings from the start
    std::vector<int> parents; // the position the search first reached each from; -1 for the start
    // Every crossing with its minutes, where the puzzle has time: the quickest plan is looked for in them.
    std::vector<std::array<int, 3>> timedCrossings;
    int goal = -1;
    long long crossings = 0;
    bool stopped = false;
};

// How many time slots the key holds: every minute up to the limit, and one for past it.
unsigned timeSlots(const Puzzle &puzzle)
{
    return puzzle.timed && puzzle.maxTime > 0 ? unsigned(puzzle.maxTime) + 2 : 1;
}

// Whether some loss judges the boat, so that the key tells a crossing lost in it from a position.
bool judgesBoat(const Puzzle &puzzle)
{
    return std::ranges::any_of(puzzle.losses, [](const Loss &loss) { return loss.judgesBoat(); });
}

// The loss of a position, as `failure` gives it: the index of the last loss that holds, else
// `losses.size()` past the time limit or `losses.size() + 1` past the limit on crossings; -1 where
// none holds or the last one that does says nothing.
int lossCode(const Puzzle &puzzle, const Banks &banks, Figures aboard, Spent spent)
{
    for (std::size_t l = puzzle.losses.size(); l-- > 0;)
        if (puzzle.losses[l].holds(banks, aboard))
            return puzzle.losses[l].message.isEmpty() ? -1 : int(l);
    if (puzzle.maxTime > 0 && spent.minutes > puzzle.maxTime)
        return int(puzzle.losses.size());
    if (puzzle.maxCrossings > 0 && spent.crossings > puzzle.maxCrossings)
        return int(puzzle.losses.size()) + 1;
    return -1;
}

// The message of a `lossCode`.
QString lossMessage(const Puzzle &puzzle, int code)
{
    if (code == int(puzzle.losses.size()))
        return timeLossText(puzzle);
    if (code == int(puzzle.losses.size()) + 1)
        return crossingsLossText(puzzle);
    return puzzle.losses[std::size_t(code)].message.toString();
}

// The breadth-first search both `exploreStateSpace` and `summarizeStateSpace` make: from each
// position neither lost nor solved, each rule in order ticks its own boxes, and the first rule that
// takes those ticks with its figures at the boat carries them across, as `crossingStep` does; two
// rules that reach one position are one crossing, passed to `onCrossing(from, to, moved, direction)`.
// A position is the banks; under a time limit also the minutes spent, and where a loss judges the
// boat also whether the crossing into it lost there. The crossings spent are its depth: a position
// first reached past the limit on crossings is lost, and any later way into it is longer.
template <class OnCrossing>
Search search(const Puzzle &puzzle, const std::vector<unsigned> &weights, unsigned keys,
    const std::atomic_bool *stop, OnCrossing &&onCrossing)
{
    const unsigned everyone = (1u << puzzle.figures.size()) - 1;
    // Each rule's ticks as the companies that answer them, in rule order, one rule after another.
    struct Answer
    {
        unsigned moves;
        unsigned weight; // its share of a key
        bool last; // of its rule's answers
    };
    // What an answer brings besides its figures, apart so that the answers stay small.
    struct Extra
    {
        int minutes; // what its crossing takes
        bool lostAboard; // some loss holds in the boat with this company
    };
    std::vector<Extra> extras; // one per answer
    const Items boxes = item(int(puzzle.items.size())) - 1;
    std::vector<Items> exact; // a rule takes no ticks without all of these, so only those are asked
    for (const MoveRule &rule : puzzle.rules)
        exact.push_back(exactBoxes(puzzle, rule));
    std::vector<Answer> answers;
    for (std::size_t r = 0; r < puzzle.rules.size(); ++r) {
        const Items ticked = exact[r] & boxes;
        const std::size_t first = answers.size();
        for (std::size_t o = 0; o < puzzle.rules.size(); ++o) {
            const MoveRule &other = puzzle.rules[o];
            const unsigned moves = other.moves.bits();
            if (ticked == 0 || (exact[o] & ticked) != exact[o] || !ruleTakes(puzzle, other, ticked)
                || std::any_of(answers.begin() + std::ptrdiff_t(first), answers.end(),
                    [moves](const Answer &answer) { return answer.moves == moves; }))
                continue;
            unsigned weight = 0;
            for (std::size_t f = 0; f < weights.size(); ++f)
                weight += other.moves.has(int(f)) ? weights[f] : 0;
            const bool lost = !other.moves.isEmpty() && std::ranges::any_of(puzzle.losses, [&other](const Loss &loss) {
                return loss.judgesBoat() && loss.holdsAmong(other.moves);
            });
            answers.push_back({moves, weight, false});
            extras.push_back({crossingTime(puzzle, other.moves), lost});
        }
        if (answers.size() > first)
            answers.back().last = true;
    }

    const unsigned timeKeys = timeSlots(puzzle);
    const unsigned lostStride = keys * timeKeys; // the share of a key of a crossing lost in the boat
    const bool timed = puzzle.timed;
    const bool extended = timeKeys > 1 || judgesBoat(puzzle); // the key holds more than the banks
    Search found;
    found.index.assign(std::size_t(lostStride) * (judgesBoat(puzzle) ? 2 : 1), -1);
    std::vector<int> reachedFrom(found.index.size(), -1); // the last position a crossing into each key left
    const auto add = [&](unsigned key, unsigned left, int depth, int minutes, Figures aboard, int parent) {
        const Banks banks {Figures::fromBits(left), Figures::fromBits(everyone & ~left),
            key & 1u ? Bank::Right : Bank::Left};
        const Spent spent {depth, minutes};
        found.index[key] = int(found.keys.size());
        found.keys.push_back(key);
        found.lefts.push_back(left);
        found.depths.push_back(depth);
        found.times.push_back(timeKeys > 1 ? minutes : 0);
        found.lostAboard.push_back(key >= lostStride);
        found.losses.push_back(parent < 0 ? -1 : lossCode(puzzle, banks, aboard, spent));
        found.solved.push_back(parent >= 0 && isSolved(puzzle, banks, spent));
        found.ways.emplace_back(parent < 0 ? 1 : 0);
        found.parents.push_back(parent);
        if (found.solved.back() && found.goal < 0)
            found.goal = int(found.keys.size()) - 1;
    };
    unsigned start = 0;
    const unsigned startLeft = startBanks(puzzle).left.bits();
    for (std::size_t f = 0; f < weights.size(); ++f)
        start += startLeft & (1u << f) ? weights[f] : 0;
    add(start, startLeft, 0, 0, {}, -1);

    // Compiled twice, so that a puzzle whose key is its banks alone pays nothing for time and the boat.
    const auto expand = [&]<bool Extended>() {
        for (std::size_t p = 0; p < found.keys.size(); ++p) {
            if (p % 4096 == 0 && stop != nullptr && stop->load(std::memory_order_relaxed)) {
                found.stopped = true;
                break;
            }
            if (found.solved[p] || found.losses[p] >= 0)
                continue;
            const unsigned key = Extended ? found.keys[p] % keys : found.keys[p];
            const unsigned left = found.lefts[p];
            const bool boatRight = key & 1u;
            const unsigned here = boatRight ? everyone & ~left : left;
            const int depth = found.depths[p];
            for (const Answer *a = answers.data(), *end = a + answers.size(); a != end; ++a) {
                // An answer whose figures are not all at the boat leaves it to its rule's next one, if any.
                if ((a->moves & ~here) != 0)
                    continue;
                const Answer &answer = *a;
                while (!a->last)
                    ++a;
                unsigned to = boatRight ? key + answer.weight - 1 : key - answer.weight + 1;
                int spent = 0;
                if constexpr (Extended) {
                    const Extra &extra = extras[std::size_t(&answer - answers.data())];
                    spent = std::min(found.times[p] + extra.minutes, puzzle.maxTime + 1);
                    to += (timeKeys > 1 ? keys * unsigned(spent) : 0) + (extra.lostAboard ? lostStride : 0);
                }
                if (found.index[to] < 0)
                    add(to, boatRight ? left | answer.moves : left & ~answer.moves, depth + 1, spent,
                        Figures::fromBits(answer.moves), int(p));
                if (reachedFrom[to] == int(p))
                    continue;
                reachedFrom[to] = int(p);
                const int target = found.index[to];
                if (found.depths[std::size_t(target)] == depth + 1)
                    found.ways[std::size_t(target)] += found.ways[p];
                ++found.crossings;
                if (timed)
                    found.timedCrossings.push_back(
                        {int(p), target, extras[std::size_t(&answer - answers.data())].minutes});
                onCrossing(int(p), target, answer.moves, boatRight ? Direction::Left : Direction::Right);
            }
        }
    };
    if (extended)
        expand.template operator()<true>();
    else
        expand.template operator()<false>();
    return found;
}

// The plans of the fewest crossings: those into every solved position as deep as the first.
PlanCount shortestPlansOf(const Search &found)
{
    PlanCount plans;
    for (std::size_t p = 0; p < found.keys.size(); ++p)
        if (found.solved[p] && found.depths[p] == found.depths[std::size_t(found.goal)])
            plans += found.ways[p];
    return plans;
}

// The positions from the start to `last` by the first way the search reached each.
std::vector<Banks> planBanks(const Puzzle &puzzle, const Search &found, const std::vector<int> &parents, int last)
{
    const unsigned everyone = (1u << puzzle.figures.size()) - 1;
    std::vector<Banks> plan;
    for (int p = last; p >= 0; p = parents[std::size_t(p)]) {
        const unsigned left = found.lefts[std::size_t(p)];
        plan.push_back({Figures::fromBits(left), Figures::fromBits(everyone & ~left),
            found.keys[std::size_t(p)] & 1u ? Bank::Right : Bank::Left});
    }
    std::ranges::reverse(plan);
    return plan;
}

// The quickest plan among the crossings found: by minutes, then by crossings (Dijkstra's search).
void findQuickest(const Puzzle &puzzle, const Search &found, SearchSummary &summary)
{
    const std::size_t n = found.keys.size();
    std::vector<std::vector<std::array<int, 2>>> out(n);
    for (const auto &[from, to, minutes] : found.timedCrossings)
        out[std::size_t(from)].push_back({to, minutes});
    using Cost = std::pair<long long, int>; // minutes, crossings
    std::vector<Cost> best(n, {std::numeric_limits<long long>::max(), 0});
    std::vector<int> parents(n, -1);
    std::priority_queue<std::pair<Cost, int>, std::vector<std::pair<Cost, int>>, std::greater<>> queue;
    best[0] = {0, 0};
    queue.push({best[0], 0});
    int quickest = -1;
    while (!queue.empty()) {
        const auto [cost, p] = queue.top();
        queue.pop();
        if (cost != best[std::size_t(p)])
            continue;
        if (found.solved[std::size_t(p)]) {
            quickest = p;
            break;
        }
        for (const auto &[to, minutes] : out[std::size_t(p)]) {
            const Cost next {cost.first + minutes, cost.second + 1};
            if (next < best[std::size_t(to)]) {
                best[std::size_t(to)] = next;
                parents[std::size_t(to)] = p;
                queue.push({next, to});
            }
        }
    }
    if (quickest < 0)
        return;
    summary.quickestTime = int(best[std::size_t(quickest)].first);
    summary.quickestPlanBanks = planBanks(puzzle, found, parents, quickest);
}

} // namespace

std::vector<std::uint32_t> PlanCount::limbs() const
{
    if (!m_limbs.empty())
        return m_limbs;
    std::vector<std::uint32_t> limbs;
    for (std::uint64_t value = m_small; value != 0; value >>= 32)
        limbs.push_back(std::uint32_t(value));
    return limbs;
}

void PlanCount::setLimbs(std::vector<std::uint32_t> limbs)
{
    while (!limbs.empty() && limbs.back() == 0)
        limbs.pop_back();
    m_small = 0;
    m_limbs.clear();
    if (limbs.size() > 2) {
        m_limbs = std::move(limbs);
        return;
    }
    for (std::size_t i = limbs.size(); i-- > 0;)
        m_small = (m_small << 32) | limbs[i];
}

PlanCount &PlanCount::addLimbs(const PlanCount &other)
{
    std::vector<std::uint32_t> sum = limbs();
    const std::vector<std::uint32_t> added = other.limbs();
    sum.resize(std::max(sum.size(), added.size()) + 1, 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < sum.size(); ++i) {
        carry += std::uint64_t(sum[i]) + (i < added.size() ? added[i] : 0);
        sum[i] = std::uint32_t(carry);
        carry >>= 32;
    }
    setLimbs(std::move(sum));
    return *this;
}

PlanCount &PlanCount::operator-=(const PlanCount &other)
{
    if (m_limbs.empty() && other.m_limbs.empty()) {
        m_small -= other.m_small;
        return *this;
    }
    std::vector<std::uint32_t> difference = limbs();
    const std::vector<std::uint32_t> taken = other.limbs();
    std::uint64_t borrow = 0;
    for (std::size_t i = 0; i < difference.size(); ++i) {
        const std::uint64_t subtrahend = borrow + (i < taken.size() ? taken[i] : 0);
        borrow = subtrahend > difference[i] ? 1 : 0;
        difference[i] = std::uint32_t((std::uint64_t(1) << 32) + difference[i] - subtrahend);
    }
    setLimbs(std::move(difference));
    return *this;
}

std::strong_ordering PlanCount::operator<=>(const PlanCount &other) const
{
    // Held in limbs only when beyond 64 bits, and then with no zero at the top.
    if (m_limbs.empty() && other.m_limbs.empty())
        return m_small <=> other.m_small;
    if (m_limbs.size() != other.m_limbs.size())
        return m_limbs.size() <=> other.m_limbs.size();
    for (std::size_t i = m_limbs.size(); i-- > 0;)
        if (m_limbs[i] != other.m_limbs[i])
            return m_limbs[i] <=> other.m_limbs[i];
    return std::strong_ordering::equal;
}

std::optional<long long> PlanCount::toLongLong() const
{
    if (!m_limbs.empty() || m_small > std::uint64_t(std::numeric_limits<long long>::max()))
        return std::nullopt;
    return (long long)(m_small);
}

QString PlanCount::toString() const
{
    // Nine decimal digits at a time, by long division of the limbs.
    std::vector<std::uint32_t> rest = limbs();
    QStringList groups;
    while (!rest.empty()) {
        std::uint64_t remainder = 0;
        for (std::size_t i = rest.size(); i-- > 0;) {
            const std::uint64_t value = (remainder << 32) | rest[i];
            rest[i] = std::uint32_t(value / 1000000000u);
            remainder = value % 1000000000u;
        }
        while (!rest.empty() && rest.back() == 0)
            rest.pop_back();
        groups.prepend(rest.empty() ? QString::number(remainder)
                                    : QStringLiteral("%1").arg(remainder, 9, 10, QLatin1Char('0')));
    }
    return groups.isEmpty() ? QStringLiteral("0") : groups.join(QString());
}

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

Banks positionOfKey(const Puzzle &puzzle, unsigned key)
{
    const unsigned all = (1u << puzzle.figures.size()) - 1;
    const Figures left = Figures::fromBits((key >> 1) & all);
    return {left, Figures::fromBits(all).without(left), key & 1u ? Bank::Right : Bank::Left};
}

std::vector<int> shortestPlan(const StateSpace &space, const PlanCount &number)
{
    if (space.goal < 0 || number < PlanCount(1) || number > space.shortestPlans)
        return {};
    // The plans through each position, counted from the start; the number picks its way back from
    // the goal, taking the crossings into each position in the search's order.
    std::vector<PlanCount> ways(space.positions.size(), 0);
    std::vector<std::vector<int>> into(space.positions.size());
    ways[0] = 1;
    for (std::size_t c = 0; c < space.crossings.size(); ++c) {
        const StateCrossing &crossing = space.crossings[c];
        if (crossing.onShortestPlan)
            into[crossing.to].push_back(int(c));
    }
    for (std::size_t p = 0; p < space.positions.size(); ++p)
        for (int c : into[p])
            ways[p] += ways[space.crossings[c].from];
    PlanCount left = number;
    left -= PlanCount(1);
    // Under a time limit several solved positions are as near: the number goes through them in order.
    int goal = -1;
    for (std::size_t p = 0; p < space.positions.size() && goal < 0; ++p) {
        if (!space.positions[p].goal || space.positions[p].depth != space.shortestLength)
            continue;
        if (left < ways[p])
            goal = int(p);
        else
            left -= ways[p];
    }
    if (goal < 0)
        return {};
    std::vector<int> plan {goal};
    for (int here = goal; here != 0;) {
        const int before = here;
        for (int c : into[here]) {
            const int from = space.crossings[c].from;
            if (left < ways[from]) {
                here = from;
                break;
            }
            left -= ways[from];
        }
        if (here == before)
            return {};
        plan.insert(plan.begin(), here);
    }
    return plan;
}

QString kindName(QStringView name)
{
    qsizetype end = name.size();
    while (end > 0 && name[end - 1].isDigit())
        --end;
    if (end == name.size())
        return name.toString();
    return name.first(end).trimmed().toString();
}

QString byKindName(const Puzzle &puzzle, std::size_t figure, QStringView text)
{
    const std::vector<int> kinds = figureKinds(puzzle);
    const bool shared = figure < kinds.size() && std::ranges::count(kinds, kinds[figure]) > 1;
    return shared ? kindName(text) : text.toString();
}

std::vector<int> kindsFromNames(const Puzzle &puzzle)
{
    std::vector<int> kinds;
    QStringList names;
    for (const Figure &figure : puzzle.figures) {
        const QString name = kindName(figure.name).toLower();
        if (!names.contains(name))
            names << name;
        kinds.push_back(int(names.indexOf(name)));
    }
    return kinds;
}

std::vector<int> figureKinds(const Puzzle &puzzle)
{
    if (puzzle.kinds.size() == puzzle.figures.size())
        return {puzzle.kinds.begin(), puzzle.kinds.end()};
    return kindsFromNames(puzzle);
}

bool hasKinds(const Puzzle &puzzle)
{
    const std::vector<int> kinds = figureKinds(puzzle);
    return std::set<int>(kinds.begin(), kinds.end()).size() < kinds.size();
}

unsigned StateSpace::key(const Banks &banks) const
{
    // Each kind's count on the left as one digit of a number whose digits count up to the kind's size.
    unsigned key = banks.boat == Bank::Right ? 1u : 0u;
    for (std::size_t f = 0; f < weights.size(); ++f)
        key += banks.left.has(int(f)) ? weights[f] : 0;
    return key;
}

int StateSpace::find(const Banks &banks) const
{
    const unsigned at = key(banks);
    return at < index.size() ? index[at] : -1;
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

namespace {

// Each figure's kind and each kind's size: every figure its own kind unless by kinds.
void assignKinds(const Puzzle &puzzle, bool byKinds, std::vector<int> &kinds, std::vector<int> &kindSizes)
{
    if (byKinds) {
        kinds = figureKinds(puzzle);
    } else {
        for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
            kinds.push_back(int(f));
    }
    for (int kind : kinds) {
        if (kind >= int(kindSizes.size()))
            kindSizes.resize(std::size_t(kind) + 1, 0);
        ++kindSizes[std::size_t(kind)];
    }
}

} // namespace

StateSpace exploreStateSpace(const Puzzle &puzzle, bool byKinds)
{
    StateSpace space;
    space.byKinds = byKinds;
    assignKinds(puzzle, byKinds, space.kinds, space.kindSizes);
    space.weights = keyWeights(space.kinds, space.kindSizes);
    std::vector<StateCrossing> &crossings = space.crossings;
    Search found = search(puzzle, space.weights, keyCount(space.kindSizes), nullptr,
        [&crossings](int from, int to, unsigned moved, Direction direction) {
            crossings.push_back({from, to, Figures::fromBits(moved), direction});
        });
    space.index = std::move(found.index);
    space.goal = found.goal;
    const unsigned everyone = (1u << puzzle.figures.size()) - 1;
    space.positions.resize(found.keys.size());
    std::size_t c = 0;
    for (std::size_t p = 0; p < space.positions.size(); ++p) {
        StatePosition &position = space.positions[p];
        const Bank boat = found.keys[p] & 1u ? Bank::Right : Bank::Left;
        position.banks = {Figures::fromBits(found.lefts[p]), Figures::fromBits(everyone & ~found.lefts[p]), boat};
        position.depth = found.depths[p];
        position.time = found.times[p];
        position.lostAboard = found.lostAboard[p];
        if (found.losses[p] >= 0)
            position.failure = lossMessage(puzzle, found.losses[p]);
        position.goal = found.solved[p];
        // The crossings come in the order of the positions they leave.
        for (; c < crossings.size() && crossings[c].from == int(p); ++c)
            position.crossings.push_back(int(c));
    }
    if (space.goal < 0)
        return space;
    space.shortestLength = space.positions[std::size_t(space.goal)].depth;
    space.shortestPlans = shortestPlansOf(found);
    // Marked backwards from the goal: under a time limit, from each solved position as near.
    std::vector<bool> leadsToGoal(space.positions.size(), false);
    for (std::size_t p = 0; p < space.positions.size(); ++p)
        leadsToGoal[p] = found.solved[p] && found.depths[p] == space.shortestLength;
    for (std::size_t p = space.positions.size(); p-- > 0;)
        for (int c : space.positions[p].crossings) {
            StateCrossing &crossing = space.crossings[std::size_t(c)];
            if (leadsToGoal[std::size_t(crossing.to)]
                && space.positions[std::size_t(crossing.to)].depth == space.positions[p].depth + 1) {
                crossing.onShortestPlan = true;
                leadsToGoal[p] = true;
            }
        }
    return space;
}

double puzzleDifficulty(const SearchSummary &summary)
{
    if (summary.stopped || summary.shortestLength < 0 || summary.positions <= 0)
        return std::numeric_limits<double>::infinity();
    return summary.shortestLength + 2 * std::log2(double(summary.positions))
        + 10.0 * summary.losing / summary.positions;
}

SearchSummary summarizeStateSpace(const Puzzle &puzzle, bool byKinds, const std::atomic_bool *stop)
{
    std::vector<int> kinds;
    std::vector<int> kindSizes;
    assignKinds(puzzle, byKinds, kinds, kindSizes);
    const Search found
        = search(puzzle, keyWeights(kinds, kindSizes), keyCount(kindSizes), stop, [](int, int, unsigned, Direction) { });
    SearchSummary summary;
    summary.stopped = found.stopped;
    summary.positions = int(found.keys.size());
    summary.losing = int(std::ranges::count_if(found.losses, [](int loss) { return loss >= 0; }));
    summary.crossings = found.crossings;
    if (found.goal < 0 || found.stopped)
        return summary;
    summary.shortestLength = found.depths[std::size_t(found.goal)];
    summary.shortestPlans = shortestPlansOf(found);
    // The first plan in `shortestPlan`'s order: from the goal, each position's first crossing in,
    // which is the one the search reached it by.
    summary.shortestPlanBanks = planBanks(puzzle, found, found.parents, found.goal);
    if (puzzle.timed)
        findQuickest(puzzle, found, summary);
    return summary;
}

} // namespace velmiry
