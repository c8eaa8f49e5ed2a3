// Takes the README's pictures: the task menu, a puzzle in the middle of a game, its map, the merchants' map and
// its page, and the windows made for puzzle files.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "application.h"
#include "driver.h"
#include "solutions.h"
#include "forms.h"
#include "mapwindow.h"
#include "puzzlewindows.h"
#include "catalogue.h"
#include "crossingwindow.h"
#include "unit3.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileInfo>
#include <QTest>

#include <cstdio>

using namespace velmiry;

namespace {

bool save(QWidget *window, const QDir &folder, const QString &name)
{
    const QString path = folder.filePath(name);
    if (!window->grab().save(path, "PNG")) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication application(argc, argv);
    setUpApplication();
    // The windows module's code is linked in: the tool draws the build's windows without loading it.
    useWindowsModule(linkedWindowsModule());
    if (QApplication::arguments().size() < 2) {
        std::fputs("usage: velmiry_screenshots FOLDER [PUZZLE_FILE...]\n", stderr);
        return 2;
    }
    const QDir folder(QApplication::arguments().at(1));
    if (!folder.mkpath(QStringLiteral(".")))
        return 1;

    const Forms forms;
    // Puzzle files named after the folder are drawn in the window made for them, as FILE.png.
    for (const QString &path : QApplication::arguments().mid(2)) {
        const LoadResult loaded = loadPuzzleFile(path);
        if (!loaded.definition) {
            std::fprintf(stderr, "%s\n", qPrintable(loaded.error));
            return 1;
        }
        CrossingWindow window(loaded.definition);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)
            || !save(&window, folder, QFileInfo(path).completeBaseName() + QStringLiteral(".png")))
            return 1;
    }
    Form3->show();
    if (!QTest::qWaitForWindowExposed(Form3) || !save(Form3, folder, QStringLiteral("task-menu.png")))
        return 1;

    // Shown without the task menu's modal loop, which would wait for a pupil to close the window.
    Form4->show();
    if (!QTest::qWaitForWindowExposed(Form4))
        return 1;
    test::play(Form4, QStringLiteral("коза ->; пусто <-; волк ->"));
    test::clickBox(Form4, QStringLiteral("коза"));
    test::chooseDirection(Form4, Direction::Left);
    if (!save(Form4, folder, QStringLiteral("puzzle.png")))
        return 1;

    // The whole map opens once the puzzle is solved; then a pupil's second try is drawn on it.
    test::play(Form4, QStringLiteral("заново; ") + test::solutions::kWolfGoatCabbage);
    test::play(Form4, QStringLiteral("заново; коза ->; пусто <-; капуста ->; коза <-; волк ->"));
    QTest::keyClick(Form4, Qt::Key_F3);
    auto *map = Form4->findChild<MapWindow *>();
    if (!map || !QTest::qWaitForWindowExposed(map))
        return 1;
    if (!save(map, folder, QStringLiteral("map.png")))
        return 1;
    map->close();
    Form4->close();

    // The merchants' map by kinds, solved in nine crossings, with its shortest plans in green.
    Form5->show();
    if (!QTest::qWaitForWindowExposed(Form5))
        return 1;
    test::play(Form5, test::solutions::kMerchantsInNine);
    QTest::keyClick(Form5, Qt::Key_F3);
    auto *merchants = Form5->findChild<MapWindow *>();
    if (!merchants || !QTest::qWaitForWindowExposed(merchants))
        return 1;
    merchants->shortestBox()->setChecked(true);
    // As a teacher would enlarge it on the board, so that the whole map shows.
    merchants->resize(1010, 820);
    QTest::qWait(100);
    if (!save(merchants, folder, QStringLiteral("map-merchants-kinds.png")))
        return 1;

    // The page «Печать…» gives, as its preview shows it.
    merchants->printPreview();
    auto *preview = merchants->findChild<QWidget *>(QStringLiteral("printPreview"));
    if (!preview || !QTest::qWaitForWindowExposed(preview))
        return 1;
    preview->resize(1000, 760);
    QTest::qWait(200);
    return save(preview, folder, QStringLiteral("map-printed.png")) ? 0 : 1;
}
