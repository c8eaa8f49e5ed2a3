// Timings of the map: the search alone, and the largest maps from nothing to a shown window.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "maplayout.h"
#include "puzzlemap.h"
#include "puzzles.h"
#include "windows.h"

#include <QCheckBox>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace velmiry;
using namespace velmiry::test;

namespace {

// Waits until the map, searched and laid out on a thread of its own, is drawn.
bool drawn(MapWindow &map)
{
    QSignalSpy drawn(&map, &MapWindow::drawn);
    while (map.busy())
        if (!drawn.wait(600'000))
            return false;
    return true;
}

} // namespace

class BenchMap : public QObject
{
    Q_OBJECT

private slots:
    void search_data() { addPuzzleWindowRows(); }
    void search();
    void openMap_data();
    void openMap();
    void layOutMany_data();
    void layOutMany();
    void saveLargest_data();
    void saveLargest();
    void answerF3_data();
    void answerF3();
    void mapCommand_data();
    void mapCommand();
};

void BenchMap::search()
{
    QFETCH(QString, form);
    const auto window = makeWindow(form);
    QBENCHMARK
    {
        exploreStateSpace(window->puzzle());
    }
}

void BenchMap::openMap_data()
{
    QTest::addColumn<QString>("puzzle"); // a puzzle window's name, or a puzzle file
    QTest::addColumn<bool>("byKinds");
    const QString twelveFigures = QStringLiteral(VELMIRY_TEST_PUZZLES "/six-merchants-and-robbers.toml");
    QTest::newRow("merchants by kinds, as it opens") << QStringLiteral("Form5") << true;
    QTest::newRow("merchants, every figure itself") << QStringLiteral("Form5") << false;
    QTest::newRow("the fox by kinds, turned to columns") << QStringLiteral("Form6") << true;
    QTest::newRow("twelve figures by kinds, as it opens") << twelveFigures << true;
    QTest::newRow("twelve figures, too many to draw") << twelveFigures << false;
    QTest::newRow("four knights, in rows without Graphviz")
        << QStringLiteral(VELMIRY_PUZZLES "/four-knights-and-squires.toml") << false;
}

// Each round makes a new map, as the first F3 does: both searches, the layout, the drawing and the
// window's first showing. A window opens by kinds, so the rounds of every figure itself lay out the
// map by kinds first, then the whole one.
void BenchMap::openMap()
{
    QFETCH(QString, puzzle);
    QFETCH(bool, byKinds);
    const auto window = openPuzzle(puzzle);
    QBENCHMARK
    {
        MapWindow map(window->puzzle(), window->windowTitle(), true, {}, window.get());
        map.kindsBox()->setChecked(byKinds);
        QVERIFY(drawn(map));
        map.show();
        QVERIFY(QTest::qWaitForWindowExposed(&map));
    }
}

void BenchMap::layOutMany_data()
{
    QTest::addColumn<int>("positions");
    QTest::addColumn<int>("perRow");
    QTest::addColumn<int>("links"); // to positions in the next row
    // Dot's share of the map, at most 1140 lines here.
    QTest::newRow("Graphviz at its largest") << int(kLargestForGraphviz) << 20 << 3;
    // A teacher's puzzle of many figures reaches thousands of positions, laid out in rows at once:
    // here as many as a map draws with their lines.
    QTest::newRow("rows, as many as are drawn") << int((kLargestDrawn + 128) / (3 * 64) * 64) << 64 << 2;
}

// A made-up map of rows, each position joined to the first positions of the next row from its own
// place there on.
void BenchMap::layOutMany()
{
    QFETCH(int, positions);
    QFETCH(int, perRow);
    QFETCH(int, links);
    StateSpace space;
    for (int p = 0; p < positions; ++p) {
        space.positions.emplace_back().depth = p / perRow;
        if (p < perRow)
            continue;
        for (int link = 0; link < links; ++link) {
            const int from = (p / perRow - 1) * perRow + (p % perRow + link) % perRow;
            space.positions[from].crossings.push_back(int(space.crossings.size()));
            space.crossings.push_back({from, p, Figures::fromBits(1), Direction::Right});
        }
    }
    const std::vector<bool> shownPositions(space.positions.size(), true);
    const std::vector<bool> shownCrossings(space.crossings.size(), true);
    const std::vector<QString> labels(space.crossings.size(), QStringLiteral("К1, Р1"));
    QBENCHMARK
    {
        const MapLayout layout = layoutMap(space, shownPositions, shownCrossings, labels, QSizeF(300, 40),
            QFontMetricsF(QFont(QStringLiteral("Arial"))));
        QCOMPARE(int(layout.lines.size()), int(space.crossings.size()));
    }
}

QTEST_MAIN(BenchMap)
void BenchMap::saveLargest_data()
{
    QTest::addColumn<QString>("ending");
    QTest::newRow("PNG") << QStringLiteral("png");
    QTest::newRow("SVG") << QStringLiteral("svg");
    QTest::newRow("PDF") << QStringLiteral("pdf");
}

// «Сохранить как…» of the largest shipped map, every figure itself, into each kind of file.
void BenchMap::saveLargest()
{
    QFETCH(QString, ending);
    const auto window = openPuzzle(QStringLiteral(VELMIRY_PUZZLES "/four-knights-and-squires.toml"));
    MapWindow map(window->puzzle(), window->windowTitle(), true, {}, window.get());
    map.kindsBox()->setChecked(false);
    QVERIFY(drawn(map));
    QTemporaryDir dir;
    QBENCHMARK
    {
        QVERIFY(map.saveTo(dir.filePath(QStringLiteral("map.") + ending)));
    }
}

void BenchMap::answerF3_data()
{
    QTest::addColumn<QString>("puzzle");
    QTest::addColumn<bool>("untilDrawn"); // else until the window opens
    const QString sixteen = QStringLiteral(VELMIRY_TEST_PUZZLES "/sixteen-figures.toml");
    const QString twelve = QStringLiteral(VELMIRY_TEST_PUZZLES "/six-merchants-and-robbers.toml");
    QTest::newRow("sixteen figures, opened") << sixteen << false;
    QTest::newRow("sixteen figures, too many to draw") << sixteen << true;
    QTest::newRow("twelve figures by kinds, opened") << twelve << false;
    QTest::newRow("twelve figures by kinds, drawn") << twelve << true;
}

// F3 in a teacher's puzzle window of many figures: until its map's window opens, and until it has
// drawn the map or said that it is too large to draw.
void BenchMap::answerF3()
{
    QFETCH(QString, puzzle);
    QFETCH(bool, untilDrawn);
    // Made and closed outside the measure: closing waits for a search it stopped.
    const auto window = openPuzzle(puzzle);
    auto *recorder = new PuzzleMap(window.get(), true);
    QBENCHMARK_ONCE
    {
        QTest::keyClick(window.get(), Qt::Key_F3);
        MapWindow *map = recorder->window();
        QVERIFY(map);
        if (untilDrawn)
            QVERIFY(drawn(*map));
        QTRY_VERIFY_WITH_TIMEOUT(map->isVisible(), 600'000);
    }
}

void BenchMap::mapCommand_data()
{
    QTest::addColumn<QString>("puzzle");
    QTest::newRow("sixteen figures, too many to draw") << QStringLiteral(VELMIRY_TEST_PUZZLES "/sixteen-figures.toml");
    QTest::newRow("four knights, PNG")
        << QStringLiteral(VELMIRY_PUZZLES "/four-knights-and-squires.toml");
}

// «velmiry --map» into a PNG, the whole program from its start to its end.
void BenchMap::mapCommand()
{
    QFETCH(QString, puzzle);
    QTemporaryDir dir;
    QBENCHMARK_ONCE
    {
        QProcess program;
        program.start(QStringLiteral(VELMIRY_PROGRAM),
            {QStringLiteral("--map"), puzzle, QStringLiteral("--output"), dir.filePath(QStringLiteral("map.png"))});
        QVERIFY(program.waitForFinished(600'000));
        QCOMPARE(program.exitCode(), 0);
    }
}

#include "bench_map.moc"
