// Timings of the map: the search alone, and the largest maps from nothing to a shown window.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "maplayout.h"
#include "puzzlefile.h"
#include "puzzlemap.h"
#include "puzzles.h"
#include "windows.h"

#include <QCheckBox>
#include <QTest>

using namespace velmiry;
using namespace velmiry::test;

class BenchMap : public QObject
{
    Q_OBJECT

private slots:
    void search_data() { addPuzzleWindowRows(); }
    void search();
    void openMap_data();
    void openMap();
    void layOutThousands();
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
    std::unique_ptr<CrossingWindow> window;
    if (puzzle.endsWith(u".toml")) {
        const LoadResult loaded = loadPuzzleFile(puzzle);
        QVERIFY2(loaded.definition, qPrintable(loaded.error));
        window = std::make_unique<CrossingWindow>(loaded.definition);
    } else {
        window = makeWindow(puzzle);
    }
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    QBENCHMARK
    {
        MapWindow map(window->puzzle(), window->windowTitle(), true, {}, window.get());
        map.kindsBox()->setChecked(byKinds);
        map.show();
        QVERIFY(QTest::qWaitForWindowExposed(&map));
    }
}

// A teacher's puzzle of many figures reaches thousands of positions: such a map is laid out in rows,
// not by Graphviz, so that it opens at once. Here as many positions as a map draws, 64 to a row, each
// joined to two in the next row.
void BenchMap::layOutThousands()
{
    StateSpace space;
    constexpr int kRow = 64;
    constexpr int kPositions = (kLargestDrawn + 2 * kRow) / (3 * kRow) * kRow;
    for (int p = 0; p < kPositions; ++p) {
        space.positions.emplace_back().depth = p / kRow;
        if (p >= kRow)
            for (const int from : {p - kRow, p - kRow + (p % kRow == 0 ? 1 : -1)}) {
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
#include "bench_map.moc"
