// The windows module's own code: what it offers the task menu, as the module and the tests link it.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "windowsmodule.h"

namespace velmiry {

// The module's answers, linked into the module and into the tests.
class PuzzleWindows : public WindowsModule
{
public:
    // Opens context menus from the keyboard in every window made from now on.
    PuzzleWindows();
    CrossingWindow *builtInWindow(
        const PuzzleWindowEntry &entry, bool teacher, const std::function<void()> &solved) override;
    CrossingWindow *fileWindow(const QString &path, const QString &objectName, bool teacher) override;
    LibraryWindow *libraryWindow(bool teacher) override;
    TForm2 *aboutWindow() override;
    int check(const QStringList &files) override;
    int drawMap(const CommandLine &commandLine, const PuzzleWindowEntry *builtIn) override;
};

// The module's code as the tests and tools link it, for useWindowsModule.
WindowsModule *linkedWindowsModule();

// A new window of a built-in puzzle, hidden, with the object name of its menu entry.
CrossingWindow *makePuzzleWindow(const PuzzleWindowEntry &entry);

} // namespace velmiry
