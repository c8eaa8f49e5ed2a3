// The library's puzzles of the newer kinds retold from their statements, and a plain search of each.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <algorithm>
#include <bit>
#include <functional>
#include <map>
#include <queue>
#include <tuple>
#include <vector>

namespace velmiry::test {

// A puzzle file retold from its statement. Sets are bitmasks over the figures in listing order.
struct RetoldFile
{
    const char *file; // in puzzles/ of the source
    int figures;
    int capacity;
    unsigned rowers;
    unsigned startRight = 0;
    unsigned goalLeft = 0;
    std::vector<int> minutes = {}; // each figure's, where the boat counts time
    int maxTime = 0;
    int maxCrossings = 0;
    // Lost on the banks, given the left bank, the right bank and the bank without the boat.
    std::function<bool(unsigned left, unsigned right, unsigned unattended)> lostOnBanks;
    std::function<bool(unsigned cargo)> lostInBoat = [](unsigned) { return false; };
};

// What a plain breadth-first search of a retold puzzle counts. A position is the left bank, the
// boat's bank, the minutes spent where there is a limit on them (past it all count as one), and
// whether the crossing into it lost in the boat; a position first reached past the limit on
// crossings is lost.
struct RetoldCounts
{
    int positions = 0;
    int losing = 0;
    int shortest = -1;
    long long plans = 0;
    int quickest = -1; // the fewest minutes of a plan, where there is time
};

// Searches a retold puzzle breadth-first from its start and counts what it finds.
inline RetoldCounts countRetold(const RetoldFile &p)
{
    using State = std::tuple<unsigned, bool, int, bool>; // left, boat on the right, minutes, lost aboard
    const unsigned all = (1u << p.figures) - 1;
    struct Seen
    {
        int depth;
        long long ways;
        bool lost;
        bool solved;
    };
    std::map<State, Seen> seen;
    std::queue<State> queue;
    RetoldCounts counts;
    const State start {all & ~p.startRight, false, 0, false};
    seen[start] = {0, 1, false, false};
    queue.push(start);
    // Dijkstra's search for the quickest is not needed: every retold puzzle with time limits it,
    // so each position holds its minutes and the quickest plan ends in the solved one of fewest.
    while (!queue.empty()) {
        const State s = queue.front();
        queue.pop();
        const auto [left, boatRight, minutes, lostAboard] = s;
        const Seen here = seen[s];
        if (here.lost || here.solved)
            continue;
        const unsigned atBoat = boatRight ? all & ~left : left;
        for (unsigned cargo = 1; cargo <= all; ++cargo) {
            if ((cargo & ~atBoat) != 0 || std::popcount(cargo) > p.capacity || (cargo & p.rowers) == 0)
                continue;
            const unsigned newLeft = boatRight ? left | cargo : left & ~cargo;
            int spent = minutes;
            if (!p.minutes.empty()) {
                int slowest = 0;
                for (int f = 0; f < p.figures; ++f)
                    if (cargo & (1u << f))
                        slowest = std::max(slowest, p.minutes[std::size_t(f)]);
                spent = p.maxTime > 0 ? std::min(minutes + slowest, p.maxTime + 1) : 0;
            }
            const bool inBoat = p.lostInBoat(cargo);
            const State next {newLeft, !boatRight, spent, inBoat};
            const auto found = seen.find(next);
            if (found == seen.end()) {
                const unsigned right = all & ~newLeft;
                const bool pastLimit = (p.maxTime > 0 && spent > p.maxTime)
                    || (p.maxCrossings > 0 && here.depth + 1 > p.maxCrossings);
                const bool lost = inBoat || p.lostOnBanks(newLeft, right, boatRight ? right : newLeft) || pastLimit;
                seen[next] = {here.depth + 1, here.ways, lost, !pastLimit && newLeft == p.goalLeft};
                queue.push(next);
            } else if (found->second.depth == here.depth + 1) {
                found->second.ways += here.ways;
            }
        }
    }
    for (const auto &[state, s] : seen) {
        ++counts.positions;
        counts.losing += s.lost ? 1 : 0;
        if (s.solved && (counts.shortest < 0 || s.depth < counts.shortest))
            counts.shortest = s.depth;
    }
    for (const auto &[state, s] : seen) {
        if (s.solved && s.depth == counts.shortest)
            counts.plans += s.ways;
        if (s.solved && !p.minutes.empty()
            && (counts.quickest < 0 || std::get<2>(state) < counts.quickest))
            counts.quickest = std::get<2>(state);
    }
    return counts;
}

namespace retoldfiles {

constexpr unsigned bit(int i)
{
    return 1u << i;
}

// Whether a set has some of `some`.
inline bool any(unsigned set, unsigned some)
{
    return (set & some) != 0;
}

// Boy 1, girl 2, mother 5, grandmother 10 minutes; a boat for two; 17 minutes in all.
inline const RetoldFile kLantern {"night-lantern.toml", 4, 2, 0xf, 0, 0, {1, 2, 5, 10}, 17, 0,
    [](unsigned, unsigned, unsigned) { return false; }};

// Anton and Anna, Boris and Bella, Viktor and Vera: no wife beside another husband without her own,
// on either bank or in the boat.
inline bool jealous(unsigned set)
{
    for (int couple = 0; couple < 3; ++couple) {
        const unsigned husband = bit(2 * couple);
        const unsigned wife = bit(2 * couple + 1);
        const unsigned others = 0x15u & ~husband;
        if (any(set, wife) && any(set, others) && !any(set, husband))
            return true;
    }
    return false;
}
inline const RetoldFile kCouples {"jealous-couples.toml", 6, 2, 0x3f, 0, 0, {}, 0, 0,
    [](unsigned left, unsigned right, unsigned) { return jealous(left) || jealous(right); }, jealous};

// Five merchants (0–4) and five robbers (5–9), a boat for three: robbers outnumbering merchants
// who are there rob them, on either bank or in the boat.
inline bool robbed(unsigned set)
{
    const int merchants = std::popcount(set & 0x1fu);
    return merchants > 0 && std::popcount(set & 0x3e0u) > merchants;
}
inline const RetoldFile kMerchantsAboard {"merchants-in-the-boat.toml", 10, 3, 0x3ff, 0, 0, {}, 0, 0,
    [](unsigned left, unsigned right, unsigned) { return robbed(left) || robbed(right); }, robbed};

// Grandmother, boy, girl row; the puppy (3) is never alone on a bank, nor with the cat (4) without people.
inline bool puppyLost(unsigned bank)
{
    return bank == bit(3) || (any(bank, bit(3)) && any(bank, bit(4)) && !any(bank, 0x7u));
}
inline const RetoldFile kPuppy {"puppy-never-alone.toml", 5, 2, 0x7, 0, 0, {}, 0, 0,
    [](unsigned left, unsigned right, unsigned) { return puppyLost(left) || puppyLost(right); }};

// Boy, wolf, cabbage start on the left and end on the right; girl and goat the other way round. The
// children row; without them the wolf eats the goat and the goat the cabbage, on either bank.
inline bool swapLost(unsigned bank)
{
    const bool children = any(bank, bit(0) | bit(2));
    return !children && any(bank, bit(3)) && any(bank, bit(1) | bit(4));
}
inline const RetoldFile kSwap {"swap-banks.toml", 5, 2, bit(0) | bit(2), bit(2) | bit(3), bit(2) | bit(3), {}, 0, 0,
    [](unsigned left, unsigned right, unsigned) { return swapLost(left) || swapLost(right); }};

// The shepherd rows with the wolf, the goat or the cabbage; at most seven crossings.
inline const RetoldFile kSeven {"seven-crossings.toml", 4, 2, bit(0), 0, 0, {}, 0, 7,
    [](unsigned, unsigned, unsigned unattended) {
        return !any(unattended, bit(0)) && any(unattended, bit(2)) && any(unattended, bit(1) | bit(3));
    }};

inline const RetoldFile *const kAll[] = {&kLantern, &kCouples, &kMerchantsAboard, &kPuppy, &kSwap, &kSeven};

} // namespace retoldfiles

} // namespace velmiry::test
