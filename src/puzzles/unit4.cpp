// Wolf, goat and cabbage window: its layout and the statement of the puzzle.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzles.h"
#include "puzzlewindows.h"

namespace velmiry {

namespace {

// Each figure's picture, in the puzzle's listing order: left x, right x, top, width, height, drawing.
constexpr Place kFigures[] = {
    {8, 445, 8, 80, 82, u"wolf"},
    {176, 610, 48, 42, 42, u"cabbage"},
    {96, 530, 16, 74, 74, u"goat"},
};

constexpr WindowLayout kLayout {
    .caption = u"Вельмиры. Задача о волке, козе и капусте",
    .geometry = {298, 127, 655, 549},
    .river = {224, 0, 208, 184},
    .memo = {0, 184, 648, 98},
    .grid = {8, 288},
    .boatColumn = u"В лодке",
    .columnWidths = {34, 89, 64, 91, 94},
    .status = {431, 304, 200, 56},
    .statusBold = true,
    .passengers = {408, 371, 112, 105},
    .passengersCaption = u"В лодке",
    .directions = {513, 371},
    .go = {432, 491},
    .again = {544, 491},
    .figures = kFigures,
    .boat = {80, 500, 112, 92, 64, u"canoe_man"},
    .boatImage = 6,
};

const char kStatement[] = "Старинная задача. Человеку нужно перевезти через реку волка, козу и капусту.\n"
                          "В лодке помещаются только он сам и кто-то один: волк, коза или капуста.\n"
                          "Без человека волк съест козу, а коза съест капусту; при нём никто никого не ест.\n"
                          "Человек всё-таки перевёз всех на другой берег.\n"
                          "Как он это сделал?";

} // namespace

TForm4::TForm4() : CrossingWindow(puzzles::wolfGoatCabbage(), kLayout, QString::fromUtf8(kStatement)) { }

} // namespace velmiry
