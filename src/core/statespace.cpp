// The breadth-first search over the positions of a puzzle, with its shortest plans.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "statespace.h"

#include <QStringList>

#include <algorithm>
#include <set>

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

PlanCount::PlanCount(std::uint64_t value)
{
    for (; value != 0; value >>= 32)
        m_limbs.push_back(std::uint32_t(value));
}

PlanCount &PlanCount::operator+=(const PlanCount &other)
{
    if (m_limbs.size() < other.m_limbs.size())
        m_limbs.resize(other.m_limbs.size(), 0);
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < m_limbs.size() && (carry != 0 || i < other.m_limbs.size()); ++i) {
        const std::uint64_t sum = carry + m_limbs[i] + (i < other.m_limbs.size() ? other.m_limbs[i] : 0);
        m_limbs[i] = std::uint32_t(sum);
        carry = sum >> 32;
    }
    if (carry != 0)
        m_limbs.push_back(std::uint32_t(carry));
    return *this;
}

PlanCount &PlanCount::operator-=(const PlanCount &other)
{
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < m_limbs.size(); ++i) {
        std::int64_t difference
            = std::int64_t(m_limbs[i]) - borrow - (i < other.m_limbs.size() ? std::int64_t(other.m_limbs[i]) : 0);
        borrow = difference < 0 ? 1 : 0;
        m_limbs[i] = std::uint32_t(difference + (borrow << 32));
    }
    while (!m_limbs.empty() && m_limbs.back() == 0)
        m_limbs.pop_back();
    return *this;
}

std::strong_ordering PlanCount::operator<=>(const PlanCount &other) const
{
    if (m_limbs.size() != other.m_limbs.size())
        return m_limbs.size() <=> other.m_limbs.size();
    for (std::size_t i = m_limbs.size(); i-- > 0;)
        if (m_limbs[i] != other.m_limbs[i])
            return m_limbs[i] <=> other.m_limbs[i];
    return std::strong_ordering::equal;
}

std::optional<long long> PlanCount::toLongLong() const
{
    if (m_limbs.size() > 2 || (m_limbs.size() == 2 && m_limbs[1] > 0x7fffffffu))
        return std::nullopt;
    std::uint64_t value = 0;
    for (std::size_t i = m_limbs.size(); i-- > 0;)
        value = (value << 32) | m_limbs[i];
    return (long long)(value);
}

QString PlanCount::toString() const
{
    // Nine decimal digits at a time, by long division of the limbs.
    std::vector<std::uint32_t> rest = m_limbs;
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
    std::vector<int> plan {space.goal};
    PlanCount left = number;
    left -= PlanCount(1);
    for (int here = space.goal; here != 0;) {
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
    std::vector<unsigned> counts(kindSizes.size(), 0);
    for (std::size_t f = 0; f < kinds.size(); ++f)
        counts[kinds[f]] += banks.left.has(int(f)) ? 1 : 0;
    unsigned key = 0;
    for (std::size_t k = counts.size(); k-- > 0;)
        key = key * unsigned(kindSizes[k] + 1) + counts[k];
    return key * 2 + (banks.boat == Bank::Right ? 1u : 0u);
}

int StateSpace::find(const Banks &banks) const
{
    const auto found = index.find(key(banks));
    return found == index.end() ? -1 : found->second;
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

StateSpace exploreStateSpace(const Puzzle &puzzle, bool byKinds)
{
    StateSpace space;
    space.byKinds = byKinds;
    if (byKinds) {
        space.kinds = figureKinds(puzzle);
    } else {
        for (std::size_t f = 0; f < puzzle.figures.size(); ++f)
            space.kinds.push_back(int(f));
    }
    for (int kind : space.kinds) {
        if (kind >= int(space.kindSizes.size()))
            space.kindSizes.resize(kind + 1, 0);
        ++space.kindSizes[kind];
    }
    std::unordered_map<unsigned, int> &index = space.index;
    const Banks start = startBanks(puzzle);
    space.positions.emplace_back().banks = start;
    index.emplace(space.key(start), 0);

    // The figures of the rules that accept each rule's own boxes ticked: a command moves only when
    // some of them stand at the boat, so that a puzzle of hundreds of rules tries only those.
    std::vector<std::vector<Figures>> answering(puzzle.rules.size());
    for (std::size_t r = 0; r < puzzle.rules.size(); ++r) {
        const Items ticked = exactBoxes(puzzle, puzzle.rules[r]);
        for (const MoveRule &other : puzzle.rules)
            if (ruleTakes(puzzle, other, ticked))
                answering[r].push_back(other.moves);
    }

    for (std::size_t p = 0; p < space.positions.size(); ++p) {
        if (space.positions[p].goal || !space.positions[p].failure.isEmpty())
            continue;
        const Banks here = space.positions[p].banks; // a copy: the positions grow below
        for (std::size_t r = 0; r < puzzle.rules.size(); ++r) {
            const MoveRule &rule = puzzle.rules[r];
            if (std::ranges::none_of(
                    answering[r], [&here](Figures moves) { return here.on(here.boat).contains(moves); }))
                continue;
            for (Direction direction : {Direction::Right, Direction::Left}) {
                const Items ticked = exactBoxes(puzzle, rule);
                if (ticked == 0)
                    continue;
                const CommandFromPosition command = commandFrom(puzzle, here, ticked, direction);
                if (!command.moved)
                    continue;
                const auto [found, added]
                    = index.emplace(space.key(command.after), int(space.positions.size()));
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
                    if (here.left.has(int(f)) != command.after.left.has(int(f)))
                        moved = moved | Figures::fromBits(1u << f);
                space.positions[p].crossings.push_back(int(space.crossings.size()));
                space.crossings.push_back({int(p), to, moved, direction});
            }
        }
    }

    if (space.goal < 0)
        return space;
    // Counted forwards along the layers of the search, marked backwards from the goal.
    std::vector<PlanCount> ways(space.positions.size(), 0);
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

SearchSummary summarizeStateSpace(const Puzzle &puzzle, bool byKinds, const std::atomic_bool *stop)
{
    const StateSpace space = exploreStateSpace(puzzle, byKinds);
    SearchSummary summary;
    summary.stopped = stop != nullptr && stop->load();
    summary.positions = int(space.positions.size());
    summary.losing = space.losingCount();
    summary.crossings = (long long)(space.crossings.size());
    summary.shortestLength = space.shortestLength;
    summary.shortestPlans = space.shortestPlans;
    for (int p : shortestPlan(space, 1))
        summary.shortestPlanBanks.push_back(space.positions[std::size_t(p)].banks);
    return summary;
}

} // namespace velmiry
