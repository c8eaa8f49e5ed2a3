// Goat, cabbage, two wolves and dog window: its layout and the statement of the puzzle.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzles.h"
#include "puzzlewindows.h"

namespace velmiry {

namespace {

// Each figure's picture, in the puzzle's listing order: left x, right x, top, width, height, drawing.
constexpr Place kFigures[] = {
    {8, 470, 32, 48, 58, u"wolf1"},
    {64, 525, 32, 48, 58, u"wolf2"},
    {120, 580, 32, 48, 58, u"goat_small"},
    {8, 470, 104, 48, 56, u"dog"},
    {64, 525, 120, 48, 40, u"cabbage_wide"},
};

constexpr WindowLayout kLayout {
    .caption = u"Вельмиры. Коза, капуста, 2 волка и собака ", // the trailing blank is part of the caption
    .geometry = {283, 71, 736, 575},
    .river = {272, 0, 192, 168},
    .memo = {0, 184, 728, 130},
    .grid = {8, 316},
    .boatColumn = u"На пароме", // on purpose, though the boat's group says «В лодке»
    .columnWidths = {34, 82, 74, 91, 94},
    .status = {408, 336, 328, 45},
    .statusBold = true,
    .passengers = {432, 392, 112, 137},
    .passengersCaption = u"В лодке",
    .directions = {560, 392},
    .go = {448, 539},
    .again = {560, 539},
    .figures = kFigures,
    .boat = {176, 635, 56, 66, 56, u"canoe_man_small"},
    .boatImage = 8,
};

const char kStatement[]
    = "Крестьянину нужно перевезти через реку козу, капусту, двух волков и собаку.\n"
      "Волка нельзя оставить без присмотра с козой или с собакой, собака не ладит с козой, "
      "а коза очень любит капусту.\n"
      "В лодке всего три места, поэтому крестьянин может взять с собой не больше двух "
      "животных или одно животное и капусту.\n"
      "Как ему перевезти всех?";

} // namespace

TForm7::TForm7() : CrossingWindow(puzzles::goatCabbageWolvesDog(), kLayout, QString::fromUtf8(kStatement)) { }

} // namespace velmiry
