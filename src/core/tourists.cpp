// Tourists: a father, a mother and twin brothers; the boat takes one adult or two children.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzles.h"

namespace velmiry::puzzles {

namespace {

enum class T { Father, Mother, Brother1, Brother2 };

constexpr QStringView kItems[] = {u"Мать", u"Отец", u"Брат 1", u"Брат 2"};

// The father is «О» in the listings but «П» in the boat column, on purpose: the protocol has always read so.
constexpr Figure kFigures[] = {
    {u"Отец", u"О", u"П", 1},
    {u"Мать", u"М", u"М", 0, Gender::Feminine},
    {u"Брат 1", u"Б1", u"Б1", 2},
    {u"Брат 2", u"Б2", u"Б2", 3},
};

// An adult clears every other box; a brother clears the adults.
constexpr Items kUnticks[] = {
    item(1) | item(2) | item(3),
    item(0) | item(2) | item(3),
    item(0) | item(1),
    item(0) | item(1),
};

constexpr MoveRule kRules[] = {
    {T::Mother},
    {T::Father},
    {T::Brother1, T::Brother2},
    {T::Brother2, T::Brother1},
    {T::Brother1 | T::Brother2},
};

constexpr Puzzle kPuzzle {
    .items = kItems,
    .figures = kFigures,
    .boatName = u"Лодка",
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
