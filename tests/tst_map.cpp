// The map window: what it draws against the search, the pupil's live plan, no spoiler, keys, saving.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "announcer.h"
#include "driver.h"
#include "mapitems.h"
#include "puzzlemap.h"
#include "solutions.h"
#include "statespace.h"
#include "testmain.h"
#include "windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDialog>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsView>
#include <QImage>
#include <QMimeData>
#include <QPainter>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QScreen>
#include <QSignalSpy>
#include <QSvgGenerator>
#include <QBuffer>
#include <QStyleOptionGraphicsItem>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>

#include <map>
#include <optional>
#include <set>

using namespace velmiry;
using namespace velmiry::test;

namespace {

// Waits until the map has been searched and laid out for what it shows now, as the pupil sees it a
// moment later.
bool built(MapWindow *map)
{
    QSignalSpy drawn(map, &MapWindow::drawn);
    while (map->busy())
        if (!drawn.wait(300'000))
            return false;
    return true;
}

// A puzzle window, or a puzzle file's, with its map recorder, as the program makes them.
struct Played
{
    std::unique_ptr<CrossingWindow> window;
    PuzzleMap *map;

    // Its map opens once drawn, however long that takes under valgrind, as it does on a quick machine.
    explicit Played(const QString &puzzle, bool teacher = false)
        : window(openPuzzle(puzzle)), map(new PuzzleMap(window.get(), teacher))
    {
        map->setOpeningWait(600'000);
    }
    // Opens the map, by kinds or every figure itself where asked for before it is first laid out,
    // and waits until it is drawn.
    MapWindow *open(std::optional<bool> byKinds = {})
    {
        map->open();
        if (byKinds)
            map->window()->kindsBox()->setChecked(*byKinds);
        built(map->window());
        return map->window();
    }
};

// Plays a script as `play` does, but without painting the puzzle window at each click: these tests
// look at the map, which paints as ever.
void playUnpainted(QWidget *window, const QString &script)
{
    window->setUpdatesEnabled(false);
    const auto painted = qScopeGuard([window] { window->setUpdatesEnabled(true); });
    play(window, script);
}

QString announcement(MapWindow *map)
{
    return map->findChild<Announcer *>(QStringLiteral("announcer"))->text();
}

QGraphicsView *mapView(MapWindow *map)
{
    return map->findChild<QGraphicsView *>(QStringLiteral("map"));
}

int shownCount(const std::vector<bool> &shown)
{
    return int(std::count(shown.begin(), shown.end(), true));
}

// Whether dot found a place for every label.
bool everyLabelPlaced(MapWindow *map)
{
    return std::ranges::none_of(
        map->layout().lines, [](const MapLine &line) { return line.labelBox.isNull(); });
}

// The twelve figures of the fixture reach thousands of positions, some hundred by kinds.
QString twelveFigures()
{
    return QStringLiteral(VELMIRY_TEST_PUZZLES "/six-merchants-and-robbers.toml");
}

// The looks of a built-in puzzle's map: by kinds and every figure itself, or where no two figures
// are alike only the one look both would draw.
std::vector<bool> looksOf(QStringView puzzle)
{
    if (hasKinds(builtInPuzzle(puzzle).puzzle))
        return {true, false};
    return {false};
}

// Unticks «Кратчайшие решения» on a shared map when it goes, for the tests that take it after.
auto hidingShortestPlans(MapWindow *map)
{
    return qScopeGuard([map] { map->shortestBox()->setChecked(false); });
}

QString where(const QRectF &box)
{
    return QStringLiteral("%1×%2 at %3, %4").arg(box.width()).arg(box.height()).arg(box.x()).arg(box.y());
}

// Every line carries its label, or when no place beside it was free its tooltip, and no label or
// step number covers another or a position.
void verifyWordsApart(MapWindow *map)
{
    std::vector<QRectF> words;
    int labels = 0;
    for (const QGraphicsItem *item : map->scene()->items()) {
        if (item->type() == kCrossingLabelItem || item->type() == kStepNumberItem)
            words.push_back(item->sceneBoundingRect());
        labels += item->type() == kCrossingLabelItem
            || (item->type() == QGraphicsPathItem::Type && !item->toolTip().isEmpty());
    }
    QCOMPARE(labels, int(map->layout().lines.size()));
    std::vector<QRectF> positions;
    for (std::size_t p = 0; p < map->layout().nodes.size(); ++p)
        if (map->shownPositions()[p])
            positions.push_back(map->layout().nodes[p]);
    for (std::size_t i = 0; i < words.size(); ++i) {
        for (std::size_t j = i + 1; j < words.size(); ++j)
            if (words[i].intersects(words[j]))
                QFAIL(qPrintable(
                    QStringLiteral("words over each other: ") + where(words[i]) + u' ' + where(words[j])));
        for (const QRectF &position : positions)
            if (words[i].intersects(position))
                QFAIL(qPrintable(
                    QStringLiteral("a word over a position: ") + where(words[i]) + u' ' + where(position)));
    }
}

} // namespace

class TestMap : public QObject
{
    Q_OBJECT
    // Teachers' windows shared by the tests that only look at their maps, by puzzle and look asked for.
    std::map<std::pair<QString, std::optional<bool>>, std::shared_ptr<Played>> m_teachersMaps;
    Played &teachersMap(const QString &form, std::optional<bool> byKinds = {});
private slots:
    void cleanupTestCase() { m_teachersMaps.clear(); }
    void drawsExactlyTheSearch_data() { addPuzzleWindowRows(); }
    void drawsExactlyTheSearch();
    void opensWithF3AndFromTheProtocolMenu();
    void showsOnlyWhatWasPlayedUntilSolved();
    void followsThePlanLive();
    void shortestPlansForTheTeacher();
    void arrowsWalkAlongCrossingsAndSpeak();
    void savesAndCopies();
    void copiesThePlanAsText();
    void opensBesideItsPuzzleAndLivesWithIt_data();
    void opensBesideItsPuzzleAndLivesWithIt();
    void legendStaysWithinItsWidth_data();
    void legendStaysWithinItsWidth();
    void mergesByKinds_data();
    void mergesByKinds();
    void countsAndLegendSayEveryLook();
    void browsesTheShortestPlansOneByOne();
    void pagesForPaper_data();
    void pagesForPaper();
    void speaksEachPositionBriefly_data() { addPuzzleWindowRows(); }
    void speaksEachPositionBriefly();
    void keepsEveryWordReadable_data();
    void keepsEveryWordReadable();
    void readableWholeOnASmallScreen_data();
    void readableWholeOnASmallScreen();
    void noLineRunsPastARow_data();
    void noLineRunsPastARow();
    void aLossMetLateIsReachedOnItsCopy();
    void opensTheMapOfThousandsOfPositions();
    void laysHundredsOfPositionsInRows();
    void drawsBoatsAndLossesWhereTheyAre_data() { addPuzzleWindowRows(); }
    void drawsBoatsAndLossesWhereTheyAre();
    void savesOnlyWhatItCanWrite_data();
    void savesOnlyWhatItCanWrite();
    void writesTheMinutesOnEachBoxUnderATimeLimit_data();
    void writesTheMinutesOnEachBoxUnderATimeLimit();
};

// A teacher's window of a puzzle in a look (none: the look it opens with), its map opened and laid out
// once for every test that only looks at it; a plan played on it starts again at the next use.
Played &TestMap::teachersMap(const QString &form, std::optional<bool> byKinds)
{
    std::shared_ptr<Played> &shared = m_teachersMaps[{form, byKinds}];
    if (shared) {
        if (shared->window->plan().size() > 1)
            pressAgain(shared->window.get());
        shared->open(byKinds);
        return *shared;
    }
    shared = std::make_shared<Played>(form, true);
    shared->open(byKinds);
    // Opened in the look it opens with, it is that look's map too.
    m_teachersMaps.try_emplace({form, shared->map->window()->kindsBox()->isChecked()}, shared);
    return *shared;
}

// Every drawn box is a position and every drawn line carries crossings the search found between
// its two ends; nothing is left out of a whole map.
void TestMap::drawsExactlyTheSearch()
{
    QFETCH(QString, form);
    MapWindow *map = teachersMap(form).map->window();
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
    // The start before everything, the goal on a row of its own after everything, copies too, in the
    // way the rows follow each other.
    const auto along = [&layout](const QRectF &box) { return layout.leftToRight ? box.left() : box.top(); };
    const auto across = [&layout](const QRectF &box) { return layout.leftToRight ? box.right() : box.bottom(); };
    const QRectF goal = layout.nodes[space.goal];
    for (int p = 1; p < int(space.positions.size()); ++p) {
        QVERIFY(along(layout.nodes[0]) < along(layout.nodes[p]));
        if (p != space.goal)
            QVERIFY2(across(layout.nodes[p]) < along(goal), qPrintable(map->describe(p)));
    }
    for (const MapCopy &copy : layout.copies)
        QVERIFY2(across(copy.box) < along(goal), qPrintable(map->describe(copy.position)));
    // The counts above the map are those of what it draws.
    QCOMPARE(map->counts().positions, int(space.positions.size()));
    QCOMPARE(map->counts().crossings, (long long)(space.crossings.size()));
}

void TestMap::opensWithF3AndFromTheProtocolMenu()
{
    Played played(QStringLiteral("Form4"));
    QVERIFY(!played.map->window());
    QTest::keyClick(played.window.get(), Qt::Key_F3);
    QVERIFY(played.map->window());
    QTRY_VERIFY(played.map->window()->isVisible());
    QCOMPARE(played.map->window()->windowTitle(),
        QStringLiteral("Вельмиры. Карта задачи: Задача о волке, козе и капусте"));
    played.map->window()->close();

    QAction *fromMenu = nullptr;
    for (QAction *action : protocolTable(played.window.get())->actions())
        if (action->text() == QStringLiteral("Карта задачи…"))
            fromMenu = action;
    QVERIFY(fromMenu);
    fromMenu->trigger();
    QTRY_VERIFY(played.map->window()->isVisible());
}

void TestMap::showsOnlyWhatWasPlayedUntilSolved()
{
    Played played(QStringLiteral("Form4"));
    MapWindow *map = played.open();
    QCOMPARE(shownCount(map->shownPositions()), 1);
    QVERIFY(map->summary().contains(QStringLiteral("Ещё не открыто: 14")));
    QVERIFY(!map->shortestBox()->isVisibleTo(map));
    // End has no goal to go to yet, and says so.
    QTest::keyClick(mapView(map), Qt::Key_End);
    QCOMPARE(map->focusedPosition(), 0);
    QCOMPARE(announcement(map), QStringLiteral("Цель ещё не открыта: она появится на карте, когда задача будет решена."));

    // A losing step, then «Заново»: the loss stays discovered, the refused command draws nothing.
    play(played.window.get(), QStringLiteral("волк ->; заново; волк <-; коза ->"));
    QVERIFY(built(map));
    QCOMPARE(shownCount(map->shownPositions()), 3);
    QCOMPARE(shownCount(map->shownCrossings()), 2);
    QCOMPARE(map->layout().lines.size(), std::size_t(2));
    QVERIFY(!map->showsEverything());

    play(played.window.get(), QStringLiteral("заново; ") + solutions::kWolfGoatCabbage);
    QVERIFY(built(map));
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
    QVERIFY(built(map));
    const StateSpace &space = map->space();
    const int here = space.find(played.window->plan().back());
    QCOMPARE(int(played.window->plan().size()), 3);
    QCOMPARE(space.positions[here].depth, 2);
    QVERIFY(map->describe(here).contains(QStringLiteral("Здесь сейчас твой план.")));
    QVERIFY(map->describe(0).contains(QStringLiteral("Здесь проходит твой план.")));

    // Reopening: the next step writes row 1, so the plan starts where the pictures stand.
    played.window->hide();
    played.window->show();
    QCOMPARE(int(played.window->plan().size()), 1);
    QCOMPARE(space.find(played.window->plan().front()), here);
    QVERIFY(!map->describe(0).contains(QStringLiteral("Твой план")));

    pressAgain(played.window.get());
    QVERIFY(built(map));
    QVERIFY(map->describe(0).contains(QStringLiteral("Здесь сейчас твой план.")));
}

void TestMap::shortestPlansForTheTeacher()
{
    MapWindow *map = teachersMap(QStringLiteral("Form7")).map->window();
    const auto hidden = hidingShortestPlans(map);
    QVERIFY(map->showsEverything());
    QVERIFY(map->shortestBox()->isVisibleTo(map));
    QVERIFY(!map->summary().contains(QStringLiteral("Кратчайших")));
    map->shortestBox()->click();
    QVERIFY(map->summary().contains(
        QStringLiteral("Кратчайших решений: 4, в каждом 7 переправ.")));
}

void TestMap::arrowsWalkAlongCrossingsAndSpeak()
{
    MapWindow *map = teachersMap(QStringLiteral("Form4")).map->window();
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
        QStringLiteral("Слева: волк, капуста. Справа: коза. Лодка справа. Переправ отсюда: 2, список — Пробел."));
    QTest::keyClick(view, Qt::Key_Space);
    QCOMPARE(announcement(map), QStringLiteral("Переправы: коза налево; без пассажиров налево."));
    // An arrow with no crossing that way says so: from the start nothing lies above.
    map->focusPosition(0);
    QTest::keyClick(view, Qt::Key_Up);
    QCOMPARE(map->focusedPosition(), 0);
    QCOMPARE(announcement(map), QStringLiteral("Туда переправы нет."));
    QVERIFY(!map->accessibleDescription().isEmpty());
}

void TestMap::savesAndCopies()
{
    MapWindow *map = teachersMap(QStringLiteral("Form4")).map->window();
    QTemporaryDir dir;
    QVERIFY(map->saveTo(dir.filePath(QStringLiteral("map.svg"))));
    QFile svg(dir.filePath(QStringLiteral("map.svg")));
    QVERIFY(svg.open(QIODevice::ReadOnly));
    const QByteArray text = svg.readAll();
    QVERIFY(text.contains("<svg"));
    // The picture is as wide and as high as the map, whichever way it is longer.
    const QRegularExpression size(QStringLiteral("<svg[^>]* width=\"([0-9.]+)mm\" height=\"([0-9.]+)mm\""));
    const QRegularExpressionMatch measured = size.match(QString::fromUtf8(text));
    QVERIFY(measured.hasMatch());
    const QSizeF area = map->scene()->sceneRect().size();
    QVERIFY(std::abs(area.width() - area.height()) > 50);
    const double ratio = measured.captured(1).toDouble() / measured.captured(2).toDouble();
    QVERIFY2(std::abs(ratio / (area.width() / area.height()) - 1) < 0.01, qPrintable(measured.captured(0)));
    QVERIFY(text.contains("Задача о волке, козе и капусте"));

    QVERIFY(map->saveTo(dir.filePath(QStringLiteral("map.png"))));
    const QImage png(dir.filePath(QStringLiteral("map.png")));
    // Twice the scene's size, for a sharp picture on a projector.
    QCOMPARE(png.size(), (map->scene()->sceneRect().size() * 2).toSize());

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

// The pupil's plan goes on the clipboard as text too, one crossing a line.
void TestMap::copiesThePlanAsText()
{
    Played played(QStringLiteral("Form4"));
    MapWindow *map = played.open();
    play(played.window.get(), QStringLiteral("коза ->; пусто <-"));
    QVERIFY(built(map));
    map->copyPicture();
    QCOMPARE(QGuiApplication::clipboard()->mimeData()->text(), QStringLiteral("1. коза направо\n2. пусто налево\n"));
}

// Beside the puzzle and inside the work area, never over the boxes and buttons; fitted from the first
// frame and after each resize until the pupil zooms; closed with its puzzle, and the same map again.
void TestMap::opensBesideItsPuzzleAndLivesWithIt_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("script"); // played before the map opens
    std::set<QString> solved;
    for (const solutions::Solution &solution : solutions::kEverySolution) {
        const QString form = solutions::formOf(solution);
        if (!solved.insert(form).second)
            continue;
        QTest::addRow("%s, unplayed", solution.puzzle) << form << QString();
        // Solved, the whole map opens, with the plan's look in the legend.
        QTest::addRow("%s, solved", solution.puzzle) << form << solution.script;
    }
}

void TestMap::opensBesideItsPuzzleAndLivesWithIt()
{
    QFETCH(QString, form);
    QFETCH(QString, script);
    Played played(form);
    playUnpainted(played.window.get(), script);
    MapWindow *map = played.open();
    QVERIFY(QTest::qWaitForWindowExposed(map));
    QVERIFY(map->screen()->availableGeometry().contains(map->frameGeometry()));
    // It leans on its puzzle: against the puzzle's frame, or where it covers the picture against its
    // controls.
    QRect controls;
    for (const char *name : {"CheckGroup1", "RadioGroup1", "Button1", "Button3"})
        if (const auto *control = played.window->findChild<QWidget *>(QLatin1String(name)); control && control->isVisible())
            controls |= QRect(control->mapToGlobal(QPoint()), control->size());
    const auto leansOn = [frame = map->frameGeometry()](const QRect &other, int slack) {
        return std::abs(frame.left() - other.right() - 1) <= slack || std::abs(other.left() - frame.right() - 1) <= slack
            || std::abs(frame.top() - other.bottom() - 1) <= slack || std::abs(other.top() - frame.bottom() - 1) <= slack;
    };
    QVERIFY2(leansOn(played.window->frameGeometry(), 1) || leansOn(controls, 3),
        qPrintable(where(map->frameGeometry()) + u' ' + where(played.window->frameGeometry())));
    for (const char *name : {"CheckGroup1", "RadioGroup1", "Button1", "Button3"}) {
        const auto *control = played.window->findChild<QWidget *>(QLatin1String(name));
        QVERIFY(control);
        QVERIFY2(!map->frameGeometry().intersects(QRect(control->mapToGlobal(QPoint()), control->size())), name);
    }
    // Each row whole, from the start.
    const auto fitted = [map] {
        const QGraphicsView *view = mapView(map);
        const QRectF seen = view->mapToScene(view->viewport()->rect()).boundingRect();
        const QRectF all = map->scene()->sceneRect();
        const bool rowsSeen = map->layout().leftToRight
            ? seen.top() <= all.top() + 1 && seen.bottom() >= all.bottom() - 1
            : seen.left() <= all.left() + 1 && seen.right() >= all.right() - 1;
        // A map whose rows are too long to read whole is shown from its start at a readable size.
        const bool readable = view->transform().m11() >= kReadableZoom * 0.98;
        return (rowsSeen || readable) && seen.contains(map->layout().nodes[0]);
    };
    QVERIFY(fitted());
    // Every control of the map, and its whole legend, inside the window.
    for (const QWidget *part : map->findChildren<QWidget *>())
        if (part->isVisible() && part->parentWidget() == map)
            QVERIFY2(map->rect().contains(part->geometry()), qPrintable(part->objectName()));
    const QWidget *legend = map->findChild<QWidget *>(QStringLiteral("legend"));
    QVERIFY(legend->height() >= legend->heightForWidth(legend->width()));
    map->resize(map->width() / 2 + 100, map->height());
    QVERIFY(fitted());
    map->zoomBy(3);
    const QTransform zoomed = mapView(map)->transform();
    map->resize(map->width() + 100, map->height());
    QCOMPARE(mapView(map)->transform(), zoomed);

    // Closing and opening again does not depend on what the map shows: once a puzzle, unplayed.
    if (!script.isEmpty())
        return;
    played.window->close();
    QVERIFY(!map->isVisible());
    played.window->show();
    QCOMPARE(played.open(), map);
    QVERIFY(map->isVisible());
}

void TestMap::legendStaysWithinItsWidth_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("a small screen's map") << 260;
    QTest::newRow("a large screen's map") << 900;
}

// Every legend text is drawn inside the width it is given, wrapping where it must, and the
// height it reports holds all it drew.
void TestMap::legendStaysWithinItsWidth()
{
    QFETCH(int, width);
    using Look = LegendEntry::Look;
    const std::vector<LegendEntry> entries {{Look::Start, QStringLiteral("НАЧАЛО: все на левом берегу; лодка — коричневая")},
        {Look::Losing, QStringLiteral("Проигрыш: красная штриховка и пунктирная рамка")},
        {Look::Line, QStringLiteral("Серая линия: переправа, стрелка — куда можно")}};
    QImage image(width * 2, 1000, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    const double height = paintLegend(&painter, QRectF(0, 0, width, 0), entries, 18);
    painter.end();
    // Read a row at a time: a call a pixel is slow under valgrind.
    for (int y = 0; y < image.height(); ++y) {
        const auto *line = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qGray(line[x]) < 128) {
                QVERIFY2(x < width, qPrintable(QStringLiteral("ink at %1,%2").arg(x).arg(y)));
                QVERIFY2(y < height, qPrintable(QStringLiteral("ink at %1,%2 below %3").arg(x).arg(y).arg(height)));
            }
    }
}

void TestMap::mergesByKinds_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("switchShown");
    QTest::addColumn<int>("positions"); // on the map at its opening
    QTest::addColumn<int>("apart"); // with the switch off
    QTest::newRow("wolf, goat, cabbage: no kinds") << QStringLiteral("Form4") << false << 15 << 15;
    QTest::newRow("merchants") << QStringLiteral("Form5") << true << 28 << 120;
    QTest::newRow("tourists") << QStringLiteral("Form1") << true << 19 << 26;
}

// «Одинаковых считать одним» is shown and on where it makes the map smaller; off, every figure is itself.
void TestMap::mergesByKinds()
{
    QFETCH(QString, form);
    QFETCH(bool, switchShown);
    QFETCH(int, positions);
    QFETCH(int, apart);
    MapWindow *map = teachersMap(form).map->window();
    QCOMPARE(map->kindsBox()->isVisibleTo(map), switchShown);
    QCOMPARE(map->kindsBox()->isChecked(), switchShown);
    QCOMPARE(map->kindsBox()->text(), QStringLiteral("Одинаковых считать одним"));
    QCOMPARE(int(map->space().positions.size()), positions);
    QCOMPARE(shownCount(map->shownPositions()), positions);
    // The shared map whose switch was turned off once it opened.
    map = teachersMap(form, false).map->window();
    QVERIFY(!map->kindsBox()->isChecked());
    QVERIFY(!map->byKinds());
    QCOMPARE(int(map->space().positions.size()), apart);
    QCOMPARE(shownCount(map->shownPositions()), apart);
}

void TestMap::countsAndLegendSayEveryLook()
{
    MapWindow *map = teachersMap(QStringLiteral("Form4")).map->window();
    const auto hidden = hidingShortestPlans(map);
    QVERIFY(map->summary().startsWith(
        QStringLiteral("Положений: 15, из них проигрышных: 4. Переправ: 27 (линий на карте: 17).")));
    const auto legend = [map] {
        QStringList texts;
        for (const LegendEntry &entry : map->paper().legend)
            texts << entry.text;
        return texts.join(u'|');
    };
    QVERIFY(legend().contains(QStringLiteral("Проигрыш: красная штриховка и пунктирная рамка")));
    QVERIFY(!legend().contains(QStringLiteral("Зелёные линии")));
    map->shortestBox()->click();
    QVERIFY(legend().contains(QStringLiteral("Зелёные линии: кратчайшие решения")));
}

// On the ferry's map by kinds, of eight shortest plans.
void TestMap::browsesTheShortestPlansOneByOne()
{
    MapWindow *map = teachersMap(QStringLiteral("Form6")).map->window();
    const auto hidden = hidingShortestPlans(map);
    const auto *number = map->findChild<QLabel *>(QStringLiteral("planNumber"));
    const auto *next = map->findChild<QPushButton *>(QStringLiteral("nextPlan"));
    QVERIFY(!next->isVisibleTo(map));
    map->shortestBox()->click();
    QVERIFY(next->isVisibleTo(map));
    const long long plans = *map->space().shortestPlans.toLongLong();
    QCOMPARE(number->text(), QStringLiteral("Все планы (%1)").arg(plans));
    std::set<std::vector<int>> seen;
    for (long long n = 1; n <= plans; ++n) {
        QTest::mouseClick(const_cast<QPushButton *>(next), Qt::LeftButton);
        QCOMPARE(number->text(), QStringLiteral("План %1 из %2").arg(n).arg(plans));
        const std::vector<int> plan = shortestPlan(map->space(), PlanCount(std::uint64_t(n)));
        // Each a different plan from the start to the goal, crossing by crossing.
        QCOMPARE(int(plan.size()), map->space().shortestLength + 1);
        QCOMPARE(plan.front(), 0);
        QCOMPARE(plan.back(), map->space().goal);
        for (std::size_t i = 1; i < plan.size(); ++i)
            QVERIFY(map->space().crossingBetween(plan[i - 1], plan[i]) >= 0);
        QVERIFY(seen.insert(plan).second);
    }
    QVERIFY(announcement(map).startsWith(QStringLiteral("План %1 из %1: ").arg(plans)));
    QTest::mouseClick(const_cast<QPushButton *>(next), Qt::LeftButton);
    QCOMPARE(number->text(), QStringLiteral("Все планы (%1)").arg(plans));
}

void TestMap::pagesForPaper_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("byKinds");
    QTest::addColumn<bool>("severalPages");
    QTest::newRow("wolf, goat, cabbage") << QStringLiteral("Form4") << false << false;
    QTest::newRow("merchants by kinds") << QStringLiteral("Form5") << true << false;
    QTest::newRow("merchants, every figure itself") << QStringLiteral("Form5") << false << true;
}

// Each page lies the way the map does; a map too large for readable text on one page takes several.
void TestMap::pagesForPaper()
{
    QFETCH(QString, form);
    QFETCH(bool, byKinds);
    QFETCH(bool, severalPages);
    MapWindow *map = teachersMap(form, byKinds).map->window();
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("map.pdf"));
    QVERIFY(map->saveTo(path));
    QFile pdf(path);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QString document = QString::fromLatin1(pdf.readAll());
    const QRegularExpression pageBox(QStringLiteral("/MediaBox \\[0 0 ([0-9.]+) ([0-9.]+)\\]"));
    int pages = 0;
    const QRectF area = map->scene()->sceneRect();
    for (const QRegularExpressionMatch &page : pageBox.globalMatch(document)) {
        ++pages;
        QCOMPARE(page.captured(1).toDouble() > page.captured(2).toDouble(), area.width() > area.height());
    }
    QVERIFY(pages >= 1);
    QCOMPARE(pages > 1, severalPages);

    // «Печать…» previews the same pages, the same way round, from the printing module.
    QTest::mouseClick(map->findChild<QPushButton *>(QStringLiteral("print")), Qt::LeftButton);
    auto *preview = map->findChild<QPrintPreviewWidget *>();
    QVERIFY2(preview, qPrintable(map->findChild<QLabel *>(QStringLiteral("summary"))->text()));
    QTRY_COMPARE(preview->pageCount(), pages);
    QCOMPARE(preview->orientation() == QPageLayout::Landscape, area.width() > area.height());
    map->findChild<QDialog *>(QStringLiteral("printPreview"))->close();
}

// At most 30 words a position, none of them the game's order to start again.
void TestMap::speaksEachPositionBriefly()
{
    QFETCH(QString, form);
    const QRegularExpression strayBlank(QStringLiteral("\\s\\s|\\s[.,;:)]|[(]\\s|^\\s|\\s$"));
    for (const bool byKinds : looksOf(puzzleWindowEntry(form).key)) {
        MapWindow *map = teachersMap(form, byKinds).map->window();
        for (int p = 0; p < int(map->space().positions.size()); ++p) {
            const QString words = map->describe(p);
            QVERIFY2(words.split(u' ', Qt::SkipEmptyParts).size() <= 30, qPrintable(words));
            QVERIFY2(!words.contains(QStringLiteral("Начните заново")), qPrintable(words));
            // Every word once apart from the next, none before a stop or a comma.
            for (const QString &sentence : {words, map->describeCrossings(p)})
                QVERIFY2(!sentence.contains(strayBlank), qPrintable(u'«' + sentence + u'»'));
        }
    }
}

void TestMap::keepsEveryWordReadable_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("script");
    QTest::addColumn<int>("crossings");
    QTest::addColumn<bool>("byKinds");
    for (const solutions::Solution &solution : solutions::kEverySolution)
        for (const bool byKinds : looksOf(QString::fromLatin1(solution.puzzle)))
            QTest::addRow("%s, %s", solution.row, byKinds ? "by kinds" : "every figure itself")
                << solutions::formOf(solution) << solution.script
                << solution.crossings << byKinds;
}

// With a whole solution played on the map, its step numbers and the crossings' labels all stay readable.
void TestMap::keepsEveryWordReadable()
{
    QFETCH(QString, form);
    QFETCH(QString, script);
    QFETCH(int, crossings);
    QFETCH(bool, byKinds);
    Played &played = teachersMap(form, byKinds);
    MapWindow *map = played.map->window();
    playUnpainted(played.window.get(), script);
    QVERIFY(built(map));
    QCOMPARE(int(played.window->plan().size()), crossings + 1);
    const auto items = map->scene()->items();
    QVERIFY(std::any_of(items.begin(), items.end(),
        [](const QGraphicsItem *item) { return item->type() == kStepNumberItem; }));
    QVERIFY(everyLabelPlaced(map));
    verifyWordsApart(map);
}

void TestMap::readableWholeOnASmallScreen_data()
{
    QTest::addColumn<QString>("form");
    QTest::newRow("merchants by kinds") << QStringLiteral("Form5");
    QTest::newRow("ferry by kinds") << QStringLiteral("Form6");
}

// The maps by kinds of the largest puzzles show whole, with words to read, in a window as large as a
// 1366 × 768 screen less a panel and the window's frame.
void TestMap::readableWholeOnASmallScreen()
{
    QFETCH(QString, form);
    MapWindow *map = teachersMap(form).map->window();
    QVERIFY(map->byKinds());
    const auto resized = qScopeGuard([map, size = map->size()] { map->resize(size); });
    map->resize(1366 - 8, 768 - 32 - 32);
    QApplication::processEvents();
    const QGraphicsView *view = mapView(map);
    const QRectF seen = view->mapToScene(view->viewport()->rect()).boundingRect();
    QVERIFY(seen.adjusted(-1, -1, 1, 1).contains(map->scene()->sceneRect()));
    QVERIFY2(view->transform().m11() >= kReadableZoom, qPrintable(QString::number(view->transform().m11())));
}

void TestMap::noLineRunsPastARow_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("byKinds");
    QTest::addColumn<QString>("script"); // a pupil's game; none for the teacher's whole map
    for (const PuzzleWindowEntry &entry : puzzleWindows())
        for (const bool byKinds : looksOf(entry.key))
            QTest::addRow("%s, %s", qPrintable(entry.key), byKinds ? "by kinds" : "every figure itself")
                << entry.name << byKinds << QString();
    // The pupil meets a loss of the second row only on the sixth: its one box stands there.
    QTest::newRow("wolf-goat-cabbage, a pupil's late loss")
        << QStringLiteral("Form4") << true << QStringLiteral("коза ->; пусто <-; волк ->; коза <-; пусто ->");
}

// Each line joins boxes on the same or neighbouring rows: a losing position met again rows after its
// own is drawn again there instead of being reached by a line back across the map; no box is left
// without a line.
void TestMap::noLineRunsPastARow()
{
    QFETCH(QString, form);
    QFETCH(bool, byKinds);
    QFETCH(QString, script);
    // The teacher's whole map, or a pupil's game.
    std::unique_ptr<Played> pupil;
    if (!script.isEmpty()) {
        pupil = std::make_unique<Played>(form);
        playUnpainted(pupil->window.get(), script);
    }
    MapWindow *map = pupil ? pupil->open(byKinds) : teachersMap(form, byKinds).map->window();
    const MapLayout &layout = map->layout();
    std::vector<QRectF> lonely;
    for (std::size_t p = 0; p < layout.nodes.size(); ++p)
        if (map->shownPositions()[p])
            lonely.push_back(layout.nodes[p]);
    for (const MapCopy &copy : layout.copies)
        lonely.push_back(copy.box);
    for (const MapLine &line : layout.lines)
        for (const QRectF &end : {line.copy >= 0 ? layout.copies[line.copy].box : layout.nodes[line.upper],
                 layout.nodes[line.lower]})
            lonely.erase(std::remove(lonely.begin(), lonely.end(), end), lonely.end());
    if (!lonely.empty())
        QFAIL(qPrintable(QStringLiteral("a box without a line: ") + where(lonely.front())));
    const auto along = [&layout](const QRectF &box) {
        return std::round(layout.leftToRight ? box.center().x() : box.center().y());
    };
    std::set<double> positionRows;
    for (std::size_t p = 0; p < layout.nodes.size(); ++p)
        if (map->shownPositions()[p])
            positionRows.insert(along(layout.nodes[p]));
    std::set<double> rows = positionRows;
    for (const MapCopy &copy : layout.copies)
        rows.insert(along(copy.box));
    for (const MapLine &line : layout.lines) {
        // The goal has the last row to itself: its line may pass a row of copies before it.
        const std::set<double> &passable = line.lower == map->space().goal ? positionRows : rows;
        const QRectF upper = line.copy >= 0 ? layout.copies[line.copy].box : layout.nodes[line.upper];
        const double one = along(upper);
        const double other = along(layout.nodes[line.lower]);
        const double first = std::min(one, other);
        const double last = std::max(one, other);
        const auto passed = std::distance(passable.upper_bound(first), passable.lower_bound(last));
        QVERIFY2(passed == 0,
            qPrintable(QStringLiteral("%1 → %2 passes %3 rows")
                           .arg(map->describe(line.lower), map->describe(line.upper))
                           .arg(passed)));
    }
    // The pupil's last crossing, into the loss, leads on down the map, not back up it.
    if (!script.isEmpty())
        for (std::size_t p = 0; p < layout.nodes.size(); ++p)
            if (map->shownPositions()[p] && int(p) != map->focusedPosition())
                QVERIFY(along(layout.nodes[p]) < along(map->focusedBox()));
}

// The pupil who loses by a crossing to a loss first met near the start is on its copy, and the
// keyboard leads from there back along that crossing.
void TestMap::aLossMetLateIsReachedOnItsCopy()
{
    Played &played = teachersMap(QStringLiteral("Form6"));
    MapWindow *map = played.map->window();
    // The shared map follows its puzzle's own plan again afterwards.
    const auto followed = qScopeGuard([&played, map] { map->setRecord(played.map->record()); });
    const MapLayout &layout = map->layout();
    const StateSpace &space = map->space();
    const auto copied = std::find_if(
        layout.lines.begin(), layout.lines.end(), [](const MapLine &line) { return line.copy >= 0; });
    QVERIFY(copied != layout.lines.end());
    // The way from the start to the far end of that line, one crossing after another.
    std::vector<int> way {copied->lower};
    while (way.back() != 0) {
        const int at = way.back();
        for (const StateCrossing &crossing : space.crossings)
            if (crossing.to == at && space.positions[crossing.from].depth == space.positions[at].depth - 1) {
                way.push_back(crossing.from);
                break;
            }
    }
    PlayRecord record;
    for (auto p = way.rbegin(); p != way.rend(); ++p)
        record.plan.push_back(space.positions[*p].banks);
    record.plan.push_back(space.positions[copied->upper].banks);
    map->setRecord(record);
    QVERIFY(built(map));
    QCOMPARE(map->focusedPosition(), copied->upper);
    QCOMPARE(map->focusedBox(), layout.copies[copied->copy].box);
    mapView(map)->setFocus();
    const QPointF back = layout.nodes[copied->lower].center() - map->focusedBox().center();
    QTest::keyClick(mapView(map), std::abs(back.x()) > std::abs(back.y()) ? (back.x() < 0 ? Qt::Key_Left : Qt::Key_Right)
                                                                         : (back.y() < 0 ? Qt::Key_Up : Qt::Key_Down));
    QCOMPARE(map->focusedPosition(), copied->lower);
    QCOMPARE(map->focusedBox(), layout.nodes[copied->lower]);
}

// A teacher's puzzle of twelve figures opens its map by kinds, drawn whole; every figure itself it has
// thousands of positions, which the map counts and offers to merge rather than drawing them.
void TestMap::opensTheMapOfThousandsOfPositions()
{
    Played played(twelveFigures(), true);
    QTest::keyClick(played.window.get(), Qt::Key_F3);
    MapWindow *map = played.map->window();
    // F3 answers at once: the map is searched and laid out while the program goes on, and says so.
    QVERIFY(map && map->busy());
    const auto *counts = map->findChild<QLabel *>(QStringLiteral("summary"));
    QVERIFY(counts->text().startsWith(QStringLiteral("Карта строится")));
    // Closed meanwhile, it stops; opened again, it is searched anew.
    QSignalSpy drawn(map, &MapWindow::drawn);
    map->close();
    QVERIFY(!map->busy());
    QTest::qWait(1);
    QCOMPARE(drawn.count(), 0);
    played.map->open();
    QVERIFY(map->busy());
    QVERIFY(built(map));
    QVERIFY(map->isVisible());
    QVERIFY(map->byKinds());
    QVERIFY(!map->layout().tooLarge);
    QCOMPARE(shownCount(map->shownPositions()), int(map->space().positions.size()));
    QVERIFY(counts->text().startsWith(QStringLiteral("Положений: %1,").arg(map->space().positions.size())));
    QVERIFY(everyLabelPlaced(map));
    verifyWordsApart(map);
    if (QTest::currentTestFailed())
        return;

    // Every figure itself: what it drew stays while it searches, the progress shown after a moment.
    map->kindsBox()->setChecked(false);
    QVERIFY(map->busy());
    QVERIFY(map->byKinds());
    QTRY_VERIFY(!map->busy() || map->findChild<QWidget *>(QStringLiteral("progress"))->isVisible());
    QVERIFY(built(map));
    QVERIFY(!map->byKinds());
    QVERIFY(map->counts().positions > 1000);
    QVERIFY(map->layout().tooLarge);
    QVERIFY(counts->text().startsWith(QStringLiteral("Положений: %1,").arg(map->counts().positions)));
    QStringList texts;
    for (const QGraphicsItem *item : map->scene()->items())
        if (const auto *text = dynamic_cast<const QGraphicsSimpleTextItem *>(item))
            texts << text->text();
    QVERIFY2(texts.join(u' ').contains(QStringLiteral("Включите «Одинаковых считать одним»")),
        qPrintable(texts.join(u' ')));
}

// Beyond what Graphviz lays out, a map is put in rows by the distance from the start, wrapped to a
// screen's shape, with every word still clear of the others.
void TestMap::laysHundredsOfPositionsInRows()
{
    Played played(QStringLiteral(VELMIRY_PUZZLES "/four-knights-and-squires.toml"), true);
    MapWindow *map = played.open();
    const StateSpace &space = map->space();
    QVERIFY(long(space.positions.size()) > kLargestForGraphviz);
    QCOMPARE(shownCount(map->shownPositions()), int(space.positions.size()));
    const MapLayout &layout = map->layout();
    for (const MapLine &line : layout.lines) {
        QVERIFY(layout.nodes[line.upper].top() <= layout.nodes[line.lower].top());
        QVERIFY(!line.path.isEmpty());
    }
    for (int p = 1; p < int(space.positions.size()); ++p) {
        QVERIFY(layout.nodes[0].top() < layout.nodes[p].top());
        if (p != space.goal)
            QVERIFY(layout.nodes[space.goal].top() > layout.nodes[p].top());
    }
    const QRectF all = map->scene()->sceneRect();
    QVERIFY(all.width() < 3 * all.height());
    // No box over another.
    for (std::size_t p = 0; p < layout.nodes.size(); ++p)
        for (std::size_t q = p + 1; q < layout.nodes.size(); ++q)
            if (layout.nodes[p].intersects(layout.nodes[q]))
                QFAIL(qPrintable(QStringLiteral("boxes over each other: ") + where(layout.nodes[p]) + u' '
                    + where(layout.nodes[q])));
    verifyWordsApart(map);
}

// Each box has its boat at the bank the position has it on, and the label of each line whose crossing
// leads into a loss, whichever way the line runs, is red; no other.
void TestMap::drawsBoatsAndLossesWhereTheyAre()
{
    QFETCH(QString, form);
    MapWindow *map = teachersMap(form).map->window();
    const StateSpace &space = map->space();
    const MapLayout &layout = map->layout();
    // The item at a box, painted alone: where its colours are. Items are found by their bounding
    // boxes: testing every line's stroked shape would cost more than the painting.
    const auto painted = [map](int type, const QRectF &box) {
        QImage image(box.size().toSize() + QSize(2, 2), QImage::Format_RGB32);
        image.fill(Qt::white);
        for (QGraphicsItem *item : map->scene()->items(box, Qt::IntersectsItemBoundingRect))
            if (item->type() == type && QLineF(item->boundingRect().center(), box.center()).length() < 1) {
                QPainter painter(&image);
                painter.translate(-box.topLeft() + QPointF(1, 1));
                QStyleOptionGraphicsItem option;
                item->paint(&painter, &option, nullptr);
            }
        return image;
    };
    // The mean column of the pixels of a colour, or -1 where there are none.
    const auto meanColumn = [](const QImage &image, auto isColour) {
        double sum = 0;
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (isColour(QColor(image.pixel(x, y)))) {
                    sum += x;
                    ++count;
                }
        return count > 0 ? sum / count : -1;
    };
    const auto boat = [](const QColor &c) { return c.red() == 150 && c.green() == 90 && c.blue() == 40; };
    const auto red = [](const QColor &c) { return c.red() > 150 && c.green() < 110 && c.blue() < 110; };
    for (std::size_t p = 0; p < space.positions.size(); ++p) {
        const QRectF box = layout.nodes[p];
        const double x = meanColumn(painted(QGraphicsItem::UserType, box), boat);
        QVERIFY2(x >= 0, qPrintable(map->describe(int(p))));
        QVERIFY2((x < box.width() / 2) == (space.positions[p].banks.boat == Bank::Left), qPrintable(map->describe(int(p))));
    }
    int lossLabels = 0;
    for (const MapLine &line : layout.lines) {
        if (line.labelBox.isNull())
            continue;
        const auto intoLoss = [&](int crossing) {
            return crossing >= 0 && !space.positions[space.crossings[crossing].to].failure.isEmpty();
        };
        const bool losing = intoLoss(line.down) || intoLoss(line.up);
        lossLabels += losing;
        QVERIFY2((meanColumn(painted(kCrossingLabelItem, line.labelBox), red) >= 0) == losing,
            qPrintable(map->describe(line.upper) + u' ' + map->describe(line.lower)));
    }
    QCOMPARE(lossLabels > 0, space.losingCount() > 0);
}

void TestMap::savesOnlyWhatItCanWrite_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<bool>("written");
    QTest::newRow("SVG") << QStringLiteral("map.svg") << true;
    QTest::newRow("PNG") << QStringLiteral("map.png") << true;
    QTest::newRow("PDF") << QStringLiteral("map.pdf") << true;
    QTest::newRow("capitals") << QStringLiteral("MAP.PDF") << true;
    QTest::newRow("another picture") << QStringLiteral("map.jpg") << false;
    QTest::newRow("no ending") << QStringLiteral("map") << false;
    QTest::newRow("an ending after the ending") << QStringLiteral("map.svg.txt") << false;
}

// «--map» takes a file it can write, SVG, PNG or PDF, and refuses any other before it starts.
void TestMap::savesOnlyWhatItCanWrite()
{
    QFETCH(QString, file);
    QFETCH(bool, written);
    QCOMPARE(canSaveMapAs(file), written);
}

void TestMap::writesTheMinutesOnEachBoxUnderATimeLimit_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<bool>("timed");
    QTest::newRow("night lantern") << QStringLiteral(VELMIRY_PUZZLES "/night-lantern.toml") << true;
    QTest::newRow("crossing limit, no time") << QStringLiteral(VELMIRY_PUZZLES "/seven-crossings.toml") << false;
    QTest::newRow("Form4") << QStringLiteral("Form4") << false;
}

// Under a time limit the same banks reached later are another position: each box writes its minutes,
// so that they are told apart by eye; a box without a time limit writes none.
void TestMap::writesTheMinutesOnEachBoxUnderATimeLimit()
{
    QFETCH(QString, form);
    QFETCH(bool, timed);
    MapWindow *map = teachersMap(form).map->window();
    const StateSpace &space = map->space();
    QCOMPARE(shownCount(map->shownPositions()), int(space.positions.size()));
    // The words a box paints, read from it painted into SVG; items found by their bounding boxes.
    const auto words = [map](const QRectF &box) {
        for (QGraphicsItem *item : map->scene()->items(box, Qt::IntersectsItemBoundingRect))
            if (item->type() == QGraphicsItem::UserType && QLineF(item->boundingRect().center(), box.center()).length() < 1) {
                QBuffer svg;
                QSvgGenerator generator;
                generator.setOutputDevice(&svg);
                generator.setSize(box.size().toSize());
                QPainter painter(&generator);
                QStyleOptionGraphicsItem option;
                item->paint(&painter, &option, nullptr);
                painter.end();
                return QString::fromUtf8(svg.data());
            }
        return QString();
    };
    QSet<int> minutesSeen;
    for (std::size_t p = 0; p < space.positions.size(); ++p) {
        const QString drawn = words(map->layout().nodes[p]);
        QVERIFY2(!drawn.isEmpty(), qPrintable(map->describe(int(p))));
        const QString minutes = QStringLiteral(">%1 мин<").arg(space.positions[p].time);
        QVERIFY2(drawn.contains(minutes) == timed, qPrintable(map->describe(int(p))));
        QVERIFY2(drawn.contains(QStringLiteral(" мин<")) == timed, qPrintable(map->describe(int(p))));
        minutesSeen.insert(space.positions[p].time);
    }
    // The minutes differ from box to box, or there would be nothing to tell apart.
    QCOMPARE(minutesSeen.size() > 3, timed);
}

VELMIRY_TEST_MAIN(TestMap)
#include "tst_map.moc"
