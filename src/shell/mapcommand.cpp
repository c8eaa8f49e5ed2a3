// Drawing a map into a file from the command line, through the map window's own drawing, off screen.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapcommand.h"

#include "builtinmenu.h"
#include "commandline.h"
#include "crossingwindow.h"
#include "mapexport.h"
#include "mapwindow.h"
#include "puzzlewindows.h"

#include <QCheckBox>
#include <QEventLoop>
#include <QFileInfo>
#include <QStringList>

#include <cstdio>
#include <memory>

namespace velmiry {

namespace {

// Says why no map was drawn; the names it repeats may steer a terminal, so they are escaped.
int fail(const QString &message)
{
    std::fputs(QStringLiteral("velmiry: %1\n").arg(printableText(message)).toLocal8Bit().constData(), stderr);
    return 1;
}

} // namespace

int drawMapToFile(const CommandLine &commandLine, const PuzzleWindowEntry *builtIn)
{
    if (!canSaveMapAs(commandLine.mapOutput))
        return fail(QStringLiteral("карту можно сохранить только в файл .svg, .png или .pdf, а не «%1»")
                        .arg(commandLine.mapOutput));
    std::unique_ptr<CrossingWindow> puzzle;
    if (builtIn) {
        puzzle.reset(makePuzzleWindow(*builtIn));
    } else if (QFileInfo(commandLine.mapPuzzle).isFile()) {
        // A teacher's puzzle file, checked as the list of puzzles checks it.
        const LoadResult loaded = loadPuzzleFile(commandLine.mapPuzzle);
        if (!loaded.definition)
            return fail(loaded.error);
        puzzle = std::make_unique<CrossingWindow>(loaded.definition);
    } else {
        QStringList known;
        for (const BuiltInMenuRow &row : builtInMenu())
            known << row.key.toString();
        return fail(QStringLiteral("нет задачи «%1»; есть: %2 или файл задачи")
                        .arg(commandLine.mapPuzzle, known.join(QStringLiteral(", "))));
    }
    const QString title = puzzle->windowTitle().section(QStringLiteral(". "), 1).trimmed();
    MapWindow map(puzzle->puzzle(), title, true, {}, nullptr);
    map.kindsBox()->setChecked(commandLine.mapKinds);
    map.shortestBox()->setChecked(commandLine.mapShortest);
    // The map is built off this thread, as in the window: its drawing is saved once it is there.
    QEventLoop waiting;
    QObject::connect(&map, &MapWindow::drawn, &waiting, &QEventLoop::quit);
    while (map.busy())
        waiting.exec();
    if (!map.saveTo(commandLine.mapOutput))
        return fail(QStringLiteral("не удалось записать карту в «%1»").arg(commandLine.mapOutput));
    return 0;
}

} // namespace velmiry
