// Fox, two roosters and two grains on a ferry that takes two, or crosses empty.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzles.h"

namespace velmiry::puzzles {

namespace {

enum class F { Fox, Rooster1, Rooster2, Grain1, Grain2 };

constexpr QStringView kItems[] = {u"лиса", u"петух 1", u"петух 2", u"зернышко 1", u"зернышко 2", u"пусто"};

constexpr Figure kFigures[] = {
    {u"Лиса", u"Л", u"Л", 0, Gender::Feminine},
    {u"Петух 1", u"П1", u"П1", 1},
    {u"Петух 2", u"П2", u"П2", 2},
    {u"Зёрнышко 1", u"З1", u"З1", 3, Gender::Neuter},
    {u"Зёрнышко 2", u"З2", u"З2", 4, Gender::Neuter},
};

constexpr auto kRules = withEmptyCrossing(pairsThenSingles<5>());

constexpr Figures kRoosters = F::Rooster1 | F::Rooster2;
constexpr Figures kGrains = F::Grain1 | F::Grain2;

// A bank is watched while the ferry lies at it; being all together protects nobody.
constexpr bool L_P(const Banks &b)
{
    const Figures u = b.unattended();
    return u.contains(F::Fox) && u.intersects(kRoosters);
}

constexpr bool P_Z(const Banks &b)
{
    const Figures u = b.unattended();
    return u.intersects(kRoosters) && u.intersects(kGrains);
}

constexpr Conflict kConflicts[] = {
    {L_P, u"Лиса съела петуха! Начните заново"},
    {P_Z, u"Петух склевал зернышко! Начните заново"},
};

constexpr Puzzle kPuzzle {
    .items = kItems,
    .figures = kFigures,
    .boatName = u"Паром",
    .boatGender = Gender::Masculine,
    .rules = kRules,
    .selection = Selection::PairMemory,
    .emptyItem = 5,
    .conflicts = kConflicts,
};

} // namespace

const Puzzle &foxRoostersGrains()
{
    return kPuzzle;
}

} // namespace velmiry::puzzles
