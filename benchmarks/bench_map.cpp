// Timings of the map: the search alone, and the largest map from nothing to a shown window.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "maplayout.h"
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
    void openLargestMap_data();
    void openLargestMap();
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

void BenchMap::openLargestMap_data()
{
    QTest::addColumn<bool>("byKinds");
    QTest::newRow("by kinds, as it opens") << true;
    QTest::newRow("every figure itself") << false;
}

// Merchants and robbers has the most positions. Each round makes a new map, as the first F3 does:
// search, Graphviz layout, the drawing and the window's first showing. A window opens by kinds, so the
// round of every figure itself lays out the map by kinds first, then the whole one.
void BenchMap::openLargestMap()
{
    QFETCH(bool, byKinds);
    const auto window = openWindow(QStringLiteral("Form5"));
    QBENCHMARK
    {
        MapWindow map(
            window->puzzle(), QStringLiteral("Задача о купцах и разбойниках"), true, {}, window.get());
        map.kindsBox()->setChecked(byKinds);
        map.show();
        QVERIFY(QTest::qWaitForWindowExposed(&map));
    }
}

// A teacher's puzzle of twelve figures or more reaches thousands of positions: such a map is laid
// out in rows, not by Graphviz, so that it opens at once. Here 4096 positions, 64 to a row, each
// joined to two in the next row.
void BenchMap::layOutThousands()
{
    StateSpace space;
    constexpr int kRow = 64;
    for (int p = 0; p < 4096; ++p) {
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
