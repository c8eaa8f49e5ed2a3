// Fox, two roosters and two grains window: its layout and the statement of the puzzle.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzles.h"
#include "puzzlewindows.h"

namespace velmiry {

namespace {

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

TForm6::TForm6() : CrossingWindow(puzzles::foxRoostersGrains(), kLayout, QString::fromUtf8(kStatement))
{
    setObjectName(QStringLiteral("Form6"));
}

} // namespace velmiry
