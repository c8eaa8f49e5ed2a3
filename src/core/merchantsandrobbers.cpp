// Merchants and robbers: three of each, a boat for two, robbers must never outnumber merchants.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzles.h"

namespace velmiry::puzzles {

namespace {

enum class M { K1, K2, K3, R1, R2, R3 };

constexpr QStringView kItems[]
    = {u"купец 1", u"купец 2", u"купец 3", u"разбойник 1", u"разбойник 2", u"разбойник 3"};

constexpr Figure kFigures[] = {
    {u"Купец 1", u"К1", u"К1", 0},
    {u"Купец 2", u"К2", u"К2", 1},
    {u"Купец 3", u"К3", u"К3", 2},
    {u"Разбойник 1", u"Р1", u"Р1", 3},
    {u"Разбойник 2", u"Р2", u"Р2", 4},
    {u"Разбойник 3", u"Р3", u"Р3", 5},
};

constexpr auto kRules = pairsThenSingles<6>();

constexpr Figures kMerchants = M::K1 | M::K2 | M::K3;
constexpr Figures kRobbers = M::R1 | M::R2 | M::R3;

constexpr bool robbersWin(Figures bank)
{
    const int merchants = (bank & kMerchants).count();
    return (bank & kRobbers).count() > merchants && merchants > 0;
}

// Only the bank the boat has just left is judged.
constexpr bool RAZ_LEV(const Banks &b)
{
    return b.boat == Bank::Right && robbersWin(b.left);
}

constexpr bool RAZ_PR(const Banks &b)
{
    return b.boat == Bank::Left && robbersWin(b.right);
}

constexpr Conflict kConflicts[] = {
    {RAZ_LEV, u"Разбойники убили купцов! Начните заново"},
    {RAZ_PR, u"Разбойники убили купцов! Начните заново"},
};

constexpr Puzzle kPuzzle {
    .items = kItems,
    .figures = kFigures,
    .boatName = u"Лодка",
    .rules = kRules,
    .selection = Selection::PairMemory,
    .conflicts = kConflicts,
};

} // namespace

const Puzzle &merchantsAndRobbers()
{
    return kPuzzle;
}

} // namespace velmiry::puzzles
