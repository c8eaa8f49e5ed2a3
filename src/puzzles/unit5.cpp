// Merchants and robbers window: its layout and the statement of the puzzle.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzles.h"
#include "puzzlewindows.h"

namespace velmiry {

namespace {

// Each figure's picture, in the puzzle's listing order: left x, right x, top, width, height, drawing.
constexpr Place kFigures[] = {
    {8, 470, 16, 48, 74, u"merchant1"},
    {64, 525, 16, 48, 74, u"merchant2"},
    {120, 580, 16, 48, 74, u"merchant3"},
    {8, 470, 102, 48, 58, u"robber1"},
    {64, 525, 104, 48, 56, u"robber2"},
    {120, 580, 104, 48, 56, u"robber3"},
};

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
    .figures = kFigures,
    .boat = {176, 635, 64, 90, 72, u"green_canoe"},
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

TForm5::TForm5() : CrossingWindow(puzzles::merchantsAndRobbers(), kLayout, QString::fromUtf8(kStatement)) { }

} // namespace velmiry
