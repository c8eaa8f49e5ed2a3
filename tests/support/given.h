// Where each window is given to open: screen position and client size, the one table the suites share.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QRect>
#include <QString>

#include <algorithm>
#include <iterator>

namespace velmiry::test {

struct GivenWindow
{
    const char *form; // the window's object name
    const char *row; // how a test row names it
    QRect geometry;
};

inline constexpr GivenWindow kGivenWindows[] = {
    {"Form3", "task menu", {409, 168, 440, 348}},
    {"Form2", "about", {437, 186, 386, 346}},
    {"Form1", "tourists", {330, 123, 665, 529}},
    {"Form4", "wolf, goat, cabbage", {298, 127, 655, 549}},
    {"Form5", "merchants", {226, 97, 745, 594}},
    {"Form6", "ferry", {284, 72, 744, 588}},
    {"Form7", "wolves and dog", {283, 71, 736, 575}},
};

// The given place and size of window `form`; an unknown name is a fault of the test.
inline QRect given(const QString &form)
{
    const auto found = std::find_if(std::begin(kGivenWindows), std::end(kGivenWindows),
        [&](const GivenWindow &w) { return form == QLatin1String(w.form); });
    if (found == std::end(kGivenWindows))
        qFatal("no window is given as \"%s\"", qPrintable(form));
    return found->geometry;
}

} // namespace velmiry::test
