// Tourists window: its layout and the statement of the puzzle.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzles.h"
#include "puzzlewindows.h"

namespace velmiry {

namespace {

// Each figure's picture, in the puzzle's listing order: left x, right x, top, width, height, drawing.
constexpr Place kFigures[] = {
    {8, 567, 40, 48, 90, u"father"},
    {144, 420, 40, 42, 90, u"mother"},
    {64, 521, 72, 32, 58, u"brother1"},
    {104, 472, 72, 34, 58, u"brother2"},
};

constexpr WindowLayout kLayout {
    .caption = u"Вельмиры. Задача о туристах",
    .geometry = {330, 123, 665, 529},
    .river = {200, 0, 208, 184},
    .memo = {8, 200, 648, 66},
    .grid = {8, 272},
    .boatColumn = u"В лодке",
    .columnWidths = {34, 89, 64, 91, 94},
    .status = {408, 275, 240, 24},
    .statusBold = false,
    .passengers = {408, 320, 112, 105},
    .passengersCaption = u"В лодке",
    .directions = {530, 320},
    .go = {432, 440},
    .again = {544, 440},
    .figures = kFigures,
    .boat = {64, 472, 149, 74, 35, u"rubber_boat"},
    .boatImage = 6,
};

const char kStatement[] = "Семья туристов (отец, мать и два брата-близнеца) должна переправиться через реку "
                          "на маленькой лодке, которая выдерживает либо одного взрослого, либо двух детей.\n"
                          "Грести умеют и взрослые, и дети.\n"
                          "Как туристам переправиться на другой берег?";

} // namespace

TForm1::TForm1() : CrossingWindow(puzzles::tourists(), kLayout, QString::fromUtf8(kStatement)) { }

} // namespace velmiry
