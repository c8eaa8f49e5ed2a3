// Fresh puzzle windows by their object names, for tests that need one alone.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "puzzlewindows.h"

#include <QTest>

#include <memory>

namespace velmiry::test {

inline std::unique_ptr<CrossingWindow> makeWindow(const QString &form)
{
    if (form == QLatin1String("Form1"))
        return std::make_unique<TForm1>();
    if (form == QLatin1String("Form4"))
        return std::make_unique<TForm4>();
    if (form == QLatin1String("Form5"))
        return std::make_unique<TForm5>();
    if (form == QLatin1String("Form6"))
        return std::make_unique<TForm6>();
    return std::make_unique<TForm7>();
}

// One data row per puzzle window, named after its puzzle, with the window's name in column "form".
inline void addPuzzleWindowRows()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("tourists") << QStringLiteral("Form1");
    QTest::newRow("wolf, goat, cabbage") << QStringLiteral("Form4");
    QTest::newRow("merchants") << QStringLiteral("Form5");
    QTest::newRow("ferry") << QStringLiteral("Form6");
    QTest::newRow("wolves and dog") << QStringLiteral("Form7");
}

inline std::unique_ptr<CrossingWindow> openWindow(const QString &form)
{
    auto window = makeWindow(form);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("window %s was not shown", qPrintable(form));
    return window;
}

} // namespace velmiry::test
