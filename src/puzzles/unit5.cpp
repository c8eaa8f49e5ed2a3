// Merchants and robbers window: its layout and the statement of the puzzle.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzles.h"
#include "puzzlewindows.h"

namespace velmiry {

namespace {

constexpr WindowLayout kLayout {
    .caption = u"Вельмиры. Задача о купцах и разбойниках",
    .geometry = {226, 97, 745, 594},
    .river = {272, 0, 192, 168},
    .memo = {8, 176, 728, 154},
    .grid = {8, 336},
    .boatColumn = u"В лодке",
    .columnWidths = {34, 89, 64, 91, 94},
    .status = {408, 339, 328, 45},
    .statusBold = true,
    .passengers = {440, 400, 112, 145},
    .passengersCaption = u"В лодке",
    .directions = {562, 400},
    .go = {456, 559},
    .again = {576, 559},
    .boatImage = 8,
};

const char kStatement[]
    = "Три купца и три разбойника одновременно подошли к реке.\n"
      "Всем им нужно попасть на противоположный берег.\n"
      "Единственная лодка вмещает только двух человек.\n"
      "Купцы опасаются разбойников: если на каком-нибудь берегу купцов и разбойников поровну,\n"
      "разбойники не тронут купцов, а если разбойников больше хотя бы на одного,\n"
      "они убьют купцов.\n"
      "Купцы решили задачу: все переправились, и никто не пострадал.\n"
      "Как они это сделали?";

} // namespace

TForm5::TForm5() : CrossingWindow(puzzles::merchantsAndRobbers(), kLayout, QString::fromUtf8(kStatement))
{
    setObjectName(QStringLiteral("Form5"));
}

} // namespace velmiry
