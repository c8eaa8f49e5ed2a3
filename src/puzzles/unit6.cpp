// Fox, two roosters and two grains window: its layout and the statement of the puzzle.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzles.h"
#include "puzzlewindows.h"

namespace velmiry {

namespace {

// Each figure's picture, in the puzzle's listing order: left x, right x, top, width, height, drawing.
constexpr Place kFigures[] = {
    {8, 470, 24, 48, 66, u"fox"},
    {64, 525, 32, 48, 58, u"rooster1"},
    {120, 580, 32, 48, 58, u"rooster2"},
    {8, 470, 120, 48, 40, u"bean1"},
    {64, 525, 120, 48, 40, u"bean2"},
};

constexpr WindowLayout kLayout {
    .caption = u"Вельмиры. Лиса, два петуха и два бобовых зернышка",
    .geometry = {284, 72, 744, 588},
    .river = {272, 0, 192, 168},
    .memo = {0, 184, 728, 138},
    .grid = {8, 332},
    .boatColumn = u"На пароме",
    .columnWidths = {34, 82, 74, 91, 94},
    .status = {408, 344, 328, 45},
    .statusBold = true,
    .passengers = {432, 392, 112, 145},
    .passengersCaption = u"На пароме",
    .directions = {560, 392},
    .go = {448, 552},
    .again = {560, 552},
    .figures = kFigures,
    .boat = {176, 635, 56, 90, 80, u"raft"},
    .boatImage = 8,
};

const char kStatement[]
    = "Через быструю реку ходит паром. Он сам переправляется с берега на берег, когда его "
      "вызывают пассажиры, и может плыть пустым.\n"
      "На пароме помещаются не больше двух пассажиров.\n"
      "Лиса, два петуха и два бобовых зернышка хотят попасть с левого берега на правый.\n"
      "Пока все вместе, никто никого не обижает.\n"
      "Но без присмотра нельзя оставлять лису с петухом и петуха с зернышком:\n"
      "лиса может съесть петуха, а петух может склевать зернышко.\n"
      "Как переправить всех, чтобы никто не был съеден?";

} // namespace

TForm6::TForm6() : CrossingWindow(puzzles::foxRoostersGrains(), kLayout, QString::fromUtf8(kStatement)) { }

} // namespace velmiry
