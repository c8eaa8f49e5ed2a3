// The five puzzles retold from their statements, apart from the program's tables: the tests' own verdicts.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "puzzles.h"

#include <QtGlobal>

#include <bit>
#include <functional>

namespace velmiry::test {

// A puzzle retold from its statement: who may sit in the boat, who may not be left alone together.
// Sets are bitmasks over the figures in listing order; a position is the left bank's mask and
// whether the boat lies on the right.
struct Retold
{
    int figures;
    std::function<bool(unsigned cargo)> boatTakes; // the empty cargo too, where the boat crosses empty
    std::function<bool(unsigned unattended)> loses;
    bool goalNeedsBoat;
};

namespace retold {

constexpr unsigned bit(int i)
{
    return 1u << i;
}

inline bool has(unsigned set, unsigned figures)
{
    return (set & figures) == figures;
}

inline int count(unsigned set)
{
    return std::popcount(set);
}

// Tourists: father, mother, brother 1, brother 2. One adult alone, or one or two children.
inline const Retold kTourists {4,
    [](unsigned c) { return c == bit(0) || c == bit(1) || (c != 0 && (c & ~(bit(2) | bit(3))) == 0); },
    [](unsigned) { return false; }, true};
// Wolf, cabbage, goat: the man takes at most one; two enemies alone without the third are a loss.
inline const Retold kWolfGoatCabbage {3, [](unsigned c) { return count(c) <= 1; },
    [](unsigned u) {
        return (has(u, bit(0) | bit(2)) && !has(u, bit(1))) || (has(u, bit(2) | bit(1)) && !has(u, bit(0)));
    },
    true};
// Three merchants, three robbers; a boat for one or two; robbers outnumbering merchants kill them.
inline const Retold kMerchants {6, [](unsigned c) { return count(c) == 1 || count(c) == 2; },
    [](unsigned u) {
        const int merchants = count(u & 7u);
        return count(u & 070u) > merchants && merchants > 0;
    },
    false};
// Fox, rooster 1, rooster 2, grain 1, grain 2: the ferry takes up to two, or goes empty.
inline const Retold kFox {5, [](unsigned c) { return count(c) <= 2; },
    [](unsigned u) {
        const bool rooster = u & (bit(1) | bit(2));
        return (has(u, bit(0)) && rooster) || (rooster && (u & (bit(3) | bit(4))));
    },
    false};
// Wolf 1, wolf 2, goat, dog, cabbage: the peasant takes one or two.
inline const Retold kWolvesAndDog {5, [](unsigned c) { return count(c) == 1 || count(c) == 2; },
    [](unsigned u) {
        const bool wolf = u & (bit(0) | bit(1));
        return (wolf && has(u, bit(2))) || (wolf && has(u, bit(3))) || has(u, bit(2) | bit(3))
            || has(u, bit(2) | bit(4));
    },
    false};

} // namespace retold

// The retelling of one of the program's puzzles.
inline const Retold &retoldOf(const Puzzle &puzzle)
{
    if (&puzzle == &puzzles::tourists())
        return retold::kTourists;
    if (&puzzle == &puzzles::wolfGoatCabbage())
        return retold::kWolfGoatCabbage;
    if (&puzzle == &puzzles::merchantsAndRobbers())
        return retold::kMerchants;
    if (&puzzle == &puzzles::foxRoostersGrains())
        return retold::kFox;
    if (&puzzle != &puzzles::goatCabbageWolvesDog())
        qFatal("a puzzle that has not been retold");
    return retold::kWolvesAndDog;
}

} // namespace velmiry::test
