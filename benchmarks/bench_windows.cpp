// Timings of the windows' work: creating them all, a first showing, a crossing step, a restart and a made window's layout.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver.h"
#include "forms.h"
#include "catalogue.h"
#include "crossingwindow.h"
#include "testmain.h"
#include "madelayout.h"
#include "puzzlefile.h"
#include "windows.h"

#include <QApplication>
#include <QTest>

using namespace velmiry;
using namespace velmiry::test;

class BenchWindows : public QObject
{
    Q_OBJECT

private slots:
    void createStartUpWindows();
    void firstShowing_data();
    void firstShowing();
    void crossingStepToRepaintedWindow();
    void restart();
    void madeLayoutSearch_data();
    void madeLayoutSearch();
};

// What start-up makes: the task menu; the other windows wait for their first use.
void BenchWindows::createStartUpWindows()
{
    QBENCHMARK
    {
        const Forms forms;
    }
}

void BenchWindows::firstShowing_data()
{
    addPuzzleWindowRows();
}

// A window made before the clock runs would be reused: each round builds a fresh one, so the
// figure includes the window's creation (creation alone is a small part of it).
void BenchWindows::firstShowing()
{
    QFETCH(QString, form);
    QBENCHMARK
    {
        auto window = makeWindow(form);
        window->show();
        // A window not yet exposed would not paint: the drawings would never be parsed.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        window->repaint();
    }
}

// Sends the empty boat back and forth: every round is an accepted step that moves the boat
// and writes a protocol row.
void BenchWindows::crossingStepToRepaintedWindow()
{
    auto window = openWindow(QStringLiteral("Form4"));
    window->repaint();
    bool right = true;
    QBENCHMARK
    {
        clickBox(window.get(), QStringLiteral("пусто"));
        chooseDirection(window.get(), right ? Direction::Right : Direction::Left);
        pressGo(window.get());
        window->repaint();
        right = !right;
    }
    QCOMPARE(statusText(window.get()), QString());
}

void BenchWindows::restart()
{
    auto window = openWindow(QStringLiteral("Form4"));
    play(window.get(), QStringLiteral("коза ->; пусто <-"));
    window->repaint();
    QBENCHMARK
    {
        pressAgain(window.get());
        window->repaint();
    }
}

void BenchWindows::madeLayoutSearch_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QSize>("screen");
    const QString sixteen = QStringLiteral(VELMIRY_TEST_PUZZLES "/sixteen-figures.toml");
    const QString goats = QStringLiteral(VELMIRY_PUZZLES "/goats-and-wolves.toml");
    const QString longest = QStringLiteral(VELMIRY_BENCHMARKS "/longest-statement.toml");
    for (const QSize screen : {QSize(1920, 1080), QSize(1024, 600), QSize(800, 600)}) {
        QTest::addRow("sixteen figures %dx%d", screen.width(), screen.height()) << sixteen << screen;
        QTest::addRow("goats and wolves %dx%d", screen.width(), screen.height()) << goats << screen;
        QTest::addRow("longest statement %dx%d", screen.width(), screen.height()) << longest << screen;
    }
}

// The whole search for a made window's arrangement on the GUI thread, as each opening and each
// change of screen runs it.
void BenchWindows::madeLayoutSearch()
{
    QFETCH(QString, file);
    QFETCH(QSize, screen);
    const LoadResult loaded = loadPuzzleFile(file);
    QVERIFY2(loaded.definition, qPrintable(loaded.error));
    const QRect area(QPoint(0, 0), screen);
    QBENCHMARK
    {
        madeLayout(*loaded.definition, madeRoom(area), area);
    }
}
VELMIRY_TEST_MAIN(BenchWindows)
#include "bench_windows.moc"
