// Where each puzzle window shows every figure's picture and the boat's on either bank, the one table the suites share.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QPoint>
#include <QString>

#include <algorithm>
#include <iterator>

namespace velmiry::test {

// A picture's top left corner on the left bank and on the right one, in its window's layout.
struct BankPlaces
{
    QPoint left;
    QPoint right;
};

struct WindowPlaces
{
    const char *form; // the window's object name
    QList<BankPlaces> figures; // in the puzzle's listing order, pictures Image2, Image3, ...
    int boatImage; // the boat's picture is Image<boatImage>
    BankPlaces boat;
};

inline const WindowPlaces kPlaces[] = {
    // Father, mother, brother 1, brother 2.
    {"Form1", {{{8, 40}, {567, 40}}, {{144, 40}, {420, 40}}, {{64, 72}, {521, 72}}, {{104, 72}, {472, 72}}}, 6,
        {{64, 149}, {472, 149}}},
    // Wolf, cabbage, goat.
    {"Form4", {{{8, 8}, {445, 8}}, {{176, 48}, {610, 48}}, {{96, 16}, {530, 16}}}, 6, {{80, 112}, {500, 112}}},
    // Merchants 1 to 3, robbers 1 to 3.
    {"Form5",
        {{{8, 16}, {470, 16}}, {{64, 16}, {525, 16}}, {{120, 16}, {580, 16}}, {{8, 102}, {470, 102}},
            {{64, 104}, {525, 104}}, {{120, 104}, {580, 104}}},
        8, {{176, 64}, {635, 64}}},
    // Fox, roosters 1 and 2, grains 1 and 2.
    {"Form6",
        {{{8, 24}, {470, 24}}, {{64, 32}, {525, 32}}, {{120, 32}, {580, 32}}, {{8, 120}, {470, 120}},
            {{64, 120}, {525, 120}}},
        8, {{176, 56}, {635, 56}}},
    // Wolves 1 and 2, goat, dog, cabbage.
    {"Form7",
        {{{8, 32}, {470, 32}}, {{64, 32}, {525, 32}}, {{120, 32}, {580, 32}}, {{8, 104}, {470, 104}},
            {{64, 120}, {525, 120}}},
        8, {{176, 56}, {635, 56}}},
};

// The places of window `form`; an unknown name is a fault of the test.
inline const WindowPlaces &places(const QString &form)
{
    const auto found = std::find_if(std::begin(kPlaces), std::end(kPlaces),
        [&](const WindowPlaces &w) { return form == QLatin1String(w.form); });
    if (found == std::end(kPlaces))
        qFatal("no places are written for \"%s\"", qPrintable(form));
    return *found;
}

} // namespace velmiry::test
