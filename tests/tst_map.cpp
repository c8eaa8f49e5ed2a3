// The map window: what it draws against the search, the pupil's live plan, no spoiler, keys, saving.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver.h"
#include "puzzlemap.h"
#include "solutions.h"
#include "windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QMimeData>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <set>

using namespace velmiry;
using namespace velmiry::test;

namespace {

// A puzzle window with its map recorder, as the program makes them.
struct Played
{
    std::unique_ptr<CrossingWindow> window;
    PuzzleMap *map;

    explicit Played(const QString &form, bool teacher = false)
        : window(openWindow(form)), map(new PuzzleMap(window.get(), teacher))
    { }
    MapWindow *open()
    {
        map->open();
        return map->window();
    }
};

QGraphicsView *mapView(MapWindow *map)
{
    return map->findChild<QGraphicsView *>(QStringLiteral("map"));
}

int shownCount(const std::vector<bool> &shown)
{
    return int(std::count(shown.begin(), shown.end(), true));
}

} // namespace

class TestMap : public QObject
{
    Q_OBJECT
private slots:
    void drawsExactlyTheSearch_data() { addPuzzleWindowRows(); }
    void drawsExactlyTheSearch();
    void opensWithF3AndFromTheProtocolMenu();
    void showsOnlyWhatWasPlayedUntilSolved();
    void followsThePlanLive();
    void shortestPlansForTheTeacher();
    void arrowsWalkAlongCrossingsAndSpeak();
    void savesAndCopies();
};

// Every drawn box is a position and every drawn line carries crossings the search found between
// its two ends; nothing is left out of a whole map.
void TestMap::drawsExactlyTheSearch()
{
    QFETCH(QString, form);
    Played played(form, true);
    MapWindow *map = played.open();
    QVERIFY(map->isVisible());
    const StateSpace &space = map->space();
    const MapLayout &layout = map->layout();
    QCOMPARE(shownCount(map->shownPositions()), int(space.positions.size()));
    for (std::size_t p = 0; p < space.positions.size(); ++p)
        QVERIFY(map->scene()->sceneRect().contains(layout.nodes[p]));
    std::set<int> drawn;
    for (const MapLine &line : layout.lines) {
        QVERIFY(line.down >= 0 || line.up >= 0);
        if (line.down >= 0) {
            QCOMPARE(space.crossings[line.down].from, line.upper);
            QCOMPARE(space.crossings[line.down].to, line.lower);
            QVERIFY(drawn.insert(line.down).second);
        }
        if (line.up >= 0) {
            QCOMPARE(space.crossings[line.up].from, line.lower);
            QCOMPARE(space.crossings[line.up].to, line.upper);
            QVERIFY(drawn.insert(line.up).second);
        }
        QCOMPARE(int(line.heads.size()), (line.down >= 0) + (line.up >= 0));
        QVERIFY(!line.path.isEmpty());
    }
    QCOMPARE(int(drawn.size()), int(space.crossings.size()));
    // The start above everything, the goal below everything.
    for (std::size_t p = 1; p < space.positions.size(); ++p) {
        QVERIFY(layout.nodes[0].top() < layout.nodes[p].top());
        if (int(p) != space.goal)
            QVERIFY(layout.nodes[space.goal].top() > layout.nodes[p].top());
    }
}

void TestMap::opensWithF3AndFromTheProtocolMenu()
{
    Played played(QStringLiteral("Form4"));
    QVERIFY(!played.map->window());
    QTest::keyClick(played.window.get(), Qt::Key_F3);
    QVERIFY(played.map->window());
    QVERIFY(played.map->window()->isVisible());
    QCOMPARE(played.map->window()->windowTitle(),
        QStringLiteral("Вельмиры. Карта задачи: Задача о волке, козе и капусте"));
    played.map->window()->close();

    QAction *fromMenu = nullptr;
    for (QAction *action : protocolTable(played.window.get())->actions())
        if (action->text() == QStringLiteral("Карта задачи…"))
            fromMenu = action;
    QVERIFY(fromMenu);
    fromMenu->trigger();
    QVERIFY(played.map->window()->isVisible());
}

void TestMap::showsOnlyWhatWasPlayedUntilSolved()
{
    Played played(QStringLiteral("Form4"));
    MapWindow *map = played.open();
    QCOMPARE(shownCount(map->shownPositions()), 1);
    QVERIFY(map->summary().contains(QStringLiteral("Ещё не открыто: 14")));
    QVERIFY(!map->shortestBox()->isVisibleTo(map));

    // A losing step, then «Заново»: the loss stays discovered, the refused command draws nothing.
    play(played.window.get(), QStringLiteral("волк ->; заново; волк <-; коза ->"));
    QCOMPARE(shownCount(map->shownPositions()), 3);
    QCOMPARE(shownCount(map->shownCrossings()), 2);
    QCOMPARE(map->layout().lines.size(), std::size_t(2));
    QVERIFY(!map->showsEverything());

    play(played.window.get(), QStringLiteral("заново; ") + solutions::kWolfGoatCabbage);
    QCOMPARE(statusText(played.window.get()), QStringLiteral("Молодец! Ты выполнил задание!"));
    QVERIFY(map->showsEverything());
    QCOMPARE(shownCount(map->shownPositions()), 15);
    QVERIFY(map->shortestBox()->isVisibleTo(map));
}

void TestMap::followsThePlanLive()
{
    Played played(QStringLiteral("Form4"));
    MapWindow *map = played.open();
    play(played.window.get(), QStringLiteral("коза ->; пусто <-"));
    const StateSpace &space = map->space();
    const int here = space.find(played.window->plan().back());
    QCOMPARE(int(played.window->plan().size()), 3);
    QCOMPARE(space.positions[here].depth, 2);
    QVERIFY(map->describe(here).contains(QStringLiteral("Ты сейчас здесь.")));
    QVERIFY(map->describe(0).contains(QStringLiteral("Твой план проходит здесь.")));

    // Reopening: the next step writes row 1, so the plan starts where the pictures stand.
    played.window->hide();
    played.window->show();
    QCOMPARE(int(played.window->plan().size()), 1);
    QCOMPARE(space.find(played.window->plan().front()), here);
    QVERIFY(!map->describe(0).contains(QStringLiteral("Твой план")));

    pressAgain(played.window.get());
    QVERIFY(map->describe(0).contains(QStringLiteral("Ты сейчас здесь.")));
}

void TestMap::shortestPlansForTheTeacher()
{
    Played played(QStringLiteral("Form7"), true);
    MapWindow *map = played.open();
    QVERIFY(map->showsEverything());
    QVERIFY(map->shortestBox()->isVisibleTo(map));
    QVERIFY(!map->summary().contains(QStringLiteral("Кратчайших")));
    map->shortestBox()->click();
    QVERIFY(map->summary().contains(
        QStringLiteral("Кратчайших решений: 4, в каждом 7 переправ.")));
}

void TestMap::arrowsWalkAlongCrossingsAndSpeak()
{
    Played played(QStringLiteral("Form4"), true);
    MapWindow *map = played.open();
    QGraphicsView *view = mapView(map);
    view->setFocus();
    QCOMPARE(map->focusedPosition(), 0);
    QVERIFY(view->accessibleName().startsWith(
        QStringLiteral("Слева: волк, капуста, коза. Справа: никого. Лодка слева. Начало.")));
    const StateSpace &space = map->space();
    // From every position some arrow leads on, and every arrow that moves follows a crossing.
    for (int p = 0; p < int(space.positions.size()); ++p) {
        bool moved = false;
        for (Qt::Key key : {Qt::Key_Up, Qt::Key_Down, Qt::Key_Left, Qt::Key_Right}) {
            map->focusPosition(p);
            QTest::keyClick(view, key);
            const int after = map->focusedPosition();
            if (after != p) {
                QVERIFY(space.crossingBetween(p, after) >= 0 || space.crossingBetween(after, p) >= 0);
                moved = true;
            }
        }
        QVERIFY(moved);
    }
    QTest::keyClick(view, Qt::Key_Home);
    QCOMPARE(map->focusedPosition(), 0);
    QTest::keyClick(view, Qt::Key_End);
    QCOMPARE(map->focusedPosition(), space.goal);
    QVERIFY(view->accessibleName().contains(QStringLiteral("Цель: задача решена.")));
    const int goat = space.find({Figures::fromBits(0b011), Figures::fromBits(0b100), Bank::Right});
    map->focusPosition(goat);
    QCOMPARE(view->accessibleName(),
        QStringLiteral("Слева: волк, капуста. Справа: коза. Лодка справа. Переправы: коза налево; без "
                       "пассажиров налево."));
    QVERIFY(!map->accessibleDescription().isEmpty());
}

void TestMap::savesAndCopies()
{
    Played played(QStringLiteral("Form6"), true);
    MapWindow *map = played.open();
    QTemporaryDir dir;
    QVERIFY(map->saveTo(dir.filePath(QStringLiteral("map.svg"))));
    QFile svg(dir.filePath(QStringLiteral("map.svg")));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    QVERIFY(text.contains("<svg"));
    QVERIFY(text.contains("Лиса, два петуха и два бобовых зернышка"));

    QVERIFY(map->saveTo(dir.filePath(QStringLiteral("map.png"))));
    const QImage png(dir.filePath(QStringLiteral("map.png")));
    QVERIFY(png.width() > 400 && png.height() > 400);

    QVERIFY(map->saveTo(dir.filePath(QStringLiteral("map.pdf"))));
    QFile pdf(dir.filePath(QStringLiteral("map.pdf")));
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray document = pdf.readAll();
    QVERIFY(document.startsWith("%PDF"));
    QVERIFY(document.contains("/Title"));

    QGuiApplication::clipboard()->clear();
    map->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), map);
    mapView(map)->setFocus();
    QTest::keyClick(mapView(map), Qt::Key_C, Qt::ControlModifier);
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QVERIFY(data && data->hasImage());
    QVERIFY(data->hasFormat(QStringLiteral("image/svg+xml")));
}

QTEST_MAIN(TestMap)
#include "tst_map.moc"
