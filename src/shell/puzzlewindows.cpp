// The windows module's answers: the puzzle windows with their maps, the list, About, --check, --map.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "puzzlewindows.h"

#include "catalogue.h"
#include "contextmenus.h"
#include "crossingwindow.h"
#include "library.h"
#include "mapcommand.h"
#include "puzzlecheck.h"
#include "puzzlemap.h"
#include "puzzles.h"
#include "unit2.h"

#include <cstdio>

namespace velmiry {

PuzzleWindows::PuzzleWindows()
{
    installContextMenuKeys();
}

CrossingWindow *PuzzleWindows::builtInWindow(
    const PuzzleWindowEntry &entry, bool teacher, const std::function<void()> &solved)
{
    CrossingWindow *window = makePuzzleWindow(entry);
    QObject::connect(window, &CrossingWindow::solved, window, solved);
    new PuzzleMap(window, teacher);
    return window;
}

CrossingWindow *PuzzleWindows::fileWindow(const QString &path, const QString &objectName, bool teacher)
{
    const LoadResult loaded = loadPuzzleFile(path);
    for (const QString &warning : loaded.warnings)
        std::fprintf(stderr, "предупреждение: %s\n", qPrintable(warning));
    if (!loaded.definition) {
        std::fprintf(stderr, "%s\n", qPrintable(loaded.error));
        return nullptr;
    }
    auto *window = new CrossingWindow(loaded.definition);
    window->setObjectName(objectName);
    new PuzzleMap(window, teacher);
    return window;
}

LibraryWindow *PuzzleWindows::libraryWindow(bool teacher)
{
    return new LibraryWindow(teacher);
}

TForm2 *PuzzleWindows::aboutWindow()
{
    return new TForm2;
}

// What a file or an argument brings is escaped: it must neither steer the terminal nor, with a NUL,
// cut off what follows it.
int PuzzleWindows::check(const QStringList &files)
{
    const CheckResult checked = checkPuzzleFiles(files);
    std::fputs(printableText(checked.output).toLocal8Bit().constData(), stdout);
    std::fputs(printableText(checked.errors).toLocal8Bit().constData(), stderr);
    return checked.exitCode;
}

int PuzzleWindows::drawMap(const CommandLine &commandLine, const PuzzleWindowEntry *builtIn)
{
    return drawMapToFile(commandLine, builtIn);
}

WindowsModule *linkedWindowsModule()
{
    static PuzzleWindows windows;
    return &windows;
}

CrossingWindow *makePuzzleWindow(const PuzzleWindowEntry &entry)
{
    auto *window = new CrossingWindow(builtInDefinition(entry.key));
    window->setObjectName(entry.name);
    return window;
}

} // namespace velmiry
