// Timings of the map: the search alone, and the largest map from nothing to a shown window.
// SPDX-License-Identifier: GPL-3.0-or-later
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

QTEST_MAIN(BenchMap)
#include "bench_map.moc"
