// Wolf, goat and cabbage: the man rows one of them, or nobody, at a time.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzles.h"

namespace velmiry::puzzles {

namespace {

enum class W { Wolf, Cabbage, Goat }; // the listing order

constexpr QStringView kItems[] = {u"волк", u"коза", u"капуста", u"пусто"};

constexpr Figure kFigures[] = {
    {u"Волк", u"волк", u"волк", 0},
    {u"Капуста", u"кап", u"кап", 2, Gender::Feminine},
    {u"Коза", u"коза", u"коза", 1, Gender::Feminine},
};

// The boat holds the man and one more: any click clears the other three boxes.
constexpr Items kUnticks[] = {
    item(1) | item(2) | item(3),
    item(0) | item(2) | item(3),
    item(0) | item(1) | item(3),
    item(0) | item(1) | item(2),
};

constexpr MoveRule kRules[] = {
    {W::Wolf},
    {W::Goat},
    {W::Cabbage},
    {},
};

// Two enemies alone on the bank without the man, the third one with him. All three
// together without him is no loss.
constexpr Conflict kConflicts[] = {
    {[](const Banks &b) {
         const Figures u = b.unattended();
         return u.contains(W::Wolf | W::Goat) && !u.contains(W::Cabbage);
     },
        u"Волк съел козу! Начните заново"},
    {[](const Banks &b) {
         const Figures u = b.unattended();
         return u.contains(W::Goat | W::Cabbage) && !u.contains(W::Wolf);
     },
        u"Коза съела капусту! Начните заново"},
};

constexpr Puzzle kPuzzle {
    .items = kItems,
    .figures = kFigures,
    .boatName = u"Лодка с человеком",
    .rules = kRules,
    .selection = Selection::Table,
    .untickTable = kUnticks,
    .emptyItem = 3,
    .successNeedsBoat = true,
    .conflicts = kConflicts,
    .testsAfterPrompt = true,
};

} // namespace

const Puzzle &wolfGoatCabbage()
{
    return kPuzzle;
}

} // namespace velmiry::puzzles
