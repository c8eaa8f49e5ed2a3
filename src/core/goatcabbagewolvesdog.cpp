// Goat, cabbage, two wolves and a dog: the peasant takes two of them at a time.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzles.h"

namespace velmiry::puzzles {

namespace {

enum class G { Wolf1, Wolf2, Goat, Dog, Cabbage };

constexpr QStringView kItems[] = {u"волк 1", u"волк 2", u"коза", u"собака", u"капуста"};

constexpr Figure kFigures[] = {
    {u"Волк 1", u"В1", u"В1", 0},
    {u"Волк 2", u"В2", u"В2", 1},
    {u"Коза", u"К", u"К", 2, Gender::Feminine},
    {u"Собака", u"С", u"С", 3, Gender::Feminine},
    {u"Капуста", u"кап", u"кап", 4, Gender::Feminine},
};

constexpr auto kRules = pairsThenSingles<5>();

constexpr Figures kWolves = G::Wolf1 | G::Wolf2;

// The bank where the boat lies is attended; the tests look at the other one.
constexpr bool V_K(const Banks &b)
{
    const Figures u = b.unattended();
    return u.intersects(kWolves) && u.contains(G::Goat);
}

constexpr bool V_S(const Banks &b)
{
    const Figures u = b.unattended();
    return u.intersects(kWolves) && u.contains(G::Dog);
}

constexpr bool S_K(const Banks &b)
{
    return b.unattended().contains(G::Goat | G::Dog);
}

constexpr bool K_KAP(const Banks &b)
{
    return b.unattended().contains(G::Goat | G::Cabbage);
}

constexpr Conflict kConflicts[] = {
    {V_K, u"Волк съел козу! Начните заново"},
    {V_S, u"Волк подрался с собакой! Начните заново"},
    {S_K, u"Собака повздорила с козой! Начните заново"},
    {K_KAP, u"Коза съела капусту! Начните заново"},
};

constexpr Puzzle kPuzzle {
    .items = kItems,
    .figures = kFigures,
    .boatName = u"Лодка с человеком",
    .rules = kRules,
    .selection = Selection::PairMemory,
    .conflicts = kConflicts,
};

} // namespace

const Puzzle &goatCabbageWolvesDog()
{
    return kPuzzle;
}

} // namespace velmiry::puzzles
