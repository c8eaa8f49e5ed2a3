// Tourists: a father, a mother and twin brothers; the boat takes one adult or two children.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzles.h"

namespace velmiry::puzzles {

namespace {

enum class T { Father, Mother, Brother1, Brother2 };

constexpr QStringView kItems[] = {u"Мать", u"Отец", u"Брат 1", u"Брат 2"};

constexpr Figure kFigures[] = {
    {u"О", u"П", 1, {8, 567, 40, 48, 90, u"father", u"Отец"}},
    {u"М", u"М", 0, {144, 420, 40, 42, 90, u"mother", u"Мать"}, Gender::Feminine},
    {u"Б1", u"Б1", 2, {64, 521, 72, 32, 58, u"brother1", u"Брат 1"}},
    {u"Б2", u"Б2", 3, {104, 472, 72, 34, 58, u"brother2", u"Брат 2"}},
};

constexpr Place kBoat {64, 472, 149, 74, 35, u"rubber_boat", u"Лодка"};

// An adult clears every other box; a brother clears the adults.
constexpr Items kUnticks[] = {
    item(1) | item(2) | item(3),
    item(0) | item(2) | item(3),
    item(0) | item(1),
    item(0) | item(1),
};

constexpr auto R = Direction::Right;
constexpr auto L = Direction::Left;

constexpr MoveRule kRules[] = {
    {T::Mother, {}, R},
    {T::Mother, {}, L},
    {T::Father, {}, R},
    {T::Father, {}, L},
    {T::Brother1, T::Brother2, R},
    {T::Brother1, T::Brother2, L},
    {T::Brother2, T::Brother1, R},
    {T::Brother2, T::Brother1, L},
    {T::Brother1 | T::Brother2, {}, R},
    {T::Brother1 | T::Brother2, {}, L},
};

constexpr Puzzle kPuzzle {
    .items = kItems,
    .figures = kFigures,
    .boat = kBoat,
    .rules = kRules,
    .selection = Selection::Table,
    .untickTable = kUnticks,
    .pairSeparator = u", ",
    .successNeedsBoat = true,
    .testsAfterPrompt = true,
};

} // namespace

const Puzzle &tourists()
{
    return kPuzzle;
}

} // namespace velmiry::puzzles
