// Fresh puzzle windows by name or from a file, for tests that need one alone, and one data row per window.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "catalogue.h"
#include "crossingwindow.h"
#include "puzzlefile.h"
#include "puzzlewindows.h"

#include <QTest>

#include <memory>

namespace velmiry::test {

// The catalogue's entry of the window `form`; a name no puzzle window has stops the test.
inline PuzzleWindowEntry &puzzleWindowEntry(const QString &form)
{
    for (PuzzleWindowEntry &entry : puzzleWindows())
        if (form == entry.name)
            return entry;
    qFatal("no puzzle window is called \"%s\"", qPrintable(form));
}

inline std::unique_ptr<CrossingWindow> makeWindow(const QString &form)
{
    return std::unique_ptr<CrossingWindow>(makePuzzleWindow(puzzleWindowEntry(form)));
}

// One data row per puzzle window, named after its puzzle, with the window's name in column "form".
inline void addPuzzleWindowRows()
{
    QTest::addColumn<QString>("form");
    for (const PuzzleWindowEntry &entry : puzzleWindows())
        QTest::newRow(qPrintable(entry.key)) << entry.name;
}

inline std::unique_ptr<CrossingWindow> openWindow(const QString &form)
{
    auto window = makeWindow(form);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("window %s was not shown", qPrintable(form));
    return window;
}

// A puzzle window by its name, or a teacher's puzzle file (*.toml) in a window of its own, shown.
inline std::unique_ptr<CrossingWindow> openPuzzle(const QString &puzzle)
{
    if (!puzzle.endsWith(u".toml"))
        return openWindow(puzzle);
    const LoadResult loaded = loadPuzzleFile(puzzle);
    if (!loaded.definition)
        qFatal("%s", qPrintable(loaded.error));
    auto window = std::make_unique<CrossingWindow>(loaded.definition);
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get()))
        qFatal("the window of %s was not shown", qPrintable(puzzle));
    return window;
}

} // namespace velmiry::test
