// The window made for a puzzle file: whole on a classroom's screens, its pictures apart and dressed, never busy while idle.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "crossingwindow.h"
#include "driver.h"
#include "look.h"
#include "madelayout.h"
#include "picture.h"
#include "puzzlefile.h"
#include "statementbox.h"

#include <QDir>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <QTest>
#include <QWindow>
#include <qpa/qwindowsysteminterface.h>

#include <functional>
#include <tuple>

using namespace velmiry;

namespace {

// The shipped puzzle files, by key.
QStringList shippedFiles()
{
    QStringList files;
    for (const QString &name : QDir(QStringLiteral(VELMIRY_PUZZLES)).entryList({QStringLiteral("*.toml")}))
        files << QDir(QStringLiteral(VELMIRY_PUZZLES)).filePath(name);
    return files;
}

std::shared_ptr<const PuzzleDefinition> loaded(const QString &path)
{
    const LoadResult result = loadPuzzleFile(path);
    if (!result.definition)
        qFatal("%s", qPrintable(result.error));
    return result.definition;
}

// What a made file may vary in.
struct Made
{
    int figures = 4;
    bool weights = false;
    QString statement = {}; // empty: one of ordinary length
    QString name = QStringLiteral("Купец");
};

// A valid puzzle file of `made.figures` figures, drawn by the numbered merchants in turn (a sixth
// shares the first one's drawing), with a ferryman so that any company may cross.
std::shared_ptr<const PuzzleDefinition> madeFile(const Made &made)
{
    const QString statement = made.statement.isEmpty()
        ? QStringLiteral("Купцы хотят переправиться через реку. Лодка маленькая: паромщик берёт с собой не больше "
                         "двоих. Если на берегу без паромщика окажутся купцы, которые поссорились, начнётся драка.\n\n"
                         "Как перевезти всех на правый берег за наименьшее число переправ?")
        : made.statement;
    QString text = QStringLiteral("title = \"Проба\"\nstatement = \"\"\"%1\"\"\"\n[boat]\nname = \"Лодка\"\ncapacity = %2\n"
                                  "ferryman = true\ncrosses_empty = true\n")
                       .arg(statement)
                       .arg(std::min(2, made.figures));
    if (made.weights)
        text += QStringLiteral("max_weight = 150\n");
    for (int f = 1; f <= made.figures; ++f) {
        text += QStringLiteral("[[figure]]\nname = \"%1 %2\"\nlabel = \"К%2\"\npicture = \"merchant%3\"\n")
                    .arg(made.name)
                    .arg(f)
                    .arg((f - 1) % 5 + 1);
        if (made.weights)
            text += QStringLiteral("weight = %1\n").arg(40 + 5 * f);
    }
    const LoadResult result = parsePuzzle(text.toUtf8(), QStringLiteral("проба.toml"), QString());
    if (!result.definition)
        qFatal("%s", qPrintable(result.error));
    return result.definition;
}

// What is wrong with a made layout: a control outside the window or on another, a figure's
// place on a bank on another figure's or on the river, the boat off the river.
QString faults(const MadeLayout &made)
{
    const WindowLayout &w = made.window;
    const QRect window(QPoint(0, 0), w.geometry.size());
    const auto place = [](const Place &p, Bank bank) { return QRect(p.x(bank), p.top, p.width, p.height); };
    QStringList found;
    const std::vector<std::pair<QString, QRect>> controls {{QStringLiteral("pictures"), QRect(0, 0, window.width(), w.river.bottom() + 1).intersected(window)},
        {QStringLiteral("statement"), w.memo}, {QStringLiteral("protocol"), QRect(w.grid, w.gridSize)},
        {QStringLiteral("status"), w.status}, {QStringLiteral("passengers"), w.passengers},
        {QStringLiteral("direction"), QRect(w.directions, QSize(118, 105))}, {QStringLiteral("go"), QRect(w.go, QSize(75, 25))},
        {QStringLiteral("again"), QRect(w.again, QSize(75, 25))}};
    for (std::size_t i = 0; i < controls.size(); ++i) {
        if (!window.contains(controls[i].second))
            found << controls[i].first + QStringLiteral(" outside");
        // The statement may stand beside the pictures, over the band's empty right part.
        for (std::size_t j = i + 1; j < controls.size(); ++j)
            if (controls[i].second.intersects(controls[j].second) && !(i == 0 && j == 1))
                found << controls[i].first + QStringLiteral(" on ") + controls[j].first;
    }
    for (const Bank bank : {Bank::Left, Bank::Right}) {
        for (std::size_t f = 0; f < w.figures.size(); ++f) {
            const QRect mine = place(w.figures[f], bank);
            if (!window.contains(mine) || mine.intersects(w.river) || mine.intersects(w.memo))
                found << QStringLiteral("figure %1 off its bank").arg(f + 1);
            for (std::size_t g = f + 1; g < w.figures.size(); ++g)
                if (mine.intersects(place(w.figures[g], bank)))
                    found << QStringLiteral("figures %1 and %2 overlap").arg(f + 1).arg(g + 1);
        }
        if (!w.river.contains(place(w.boat, bank)))
            found << QStringLiteral("boat off the river");
    }
    if (place(w.boat, Bank::Left).intersects(place(w.boat, Bank::Right)))
        found << QStringLiteral("the boat's places overlap");
    return found.join(QStringLiteral("; "));
}

// The controls and pictures of a shown made window that do not stand where its layout says, each
// picture on the bank it starts on: Qt's layouts of the window keep them there.
QString misplaced(const CrossingWindow &window)
{
    const WindowLayout &w = window.windowLayout();
    std::vector<std::pair<QString, QRect>> placed {{QStringLiteral("Memo1"), w.memo},
        {QStringLiteral("StringGrid1"), QRect(w.grid, w.gridSize)}, {QStringLiteral("Label1"), w.status},
        {QStringLiteral("CheckGroup1"), w.passengers}, {QStringLiteral("RadioGroup1"), QRect(w.directions, kDirectionsSize)},
        {QStringLiteral("Button1"), QRect(w.go, kButtonSize)}, {QStringLiteral("Button3"), QRect(w.again, kButtonSize)},
        {QStringLiteral("Image1"), w.river},
        {QStringLiteral("Image%1").arg(w.boatImage), QRect(w.boat.leftX, w.boat.top, w.boat.width, w.boat.height)}};
    for (std::size_t f = 0; f < w.figures.size(); ++f) {
        const Place &p = w.figures[f];
        const Bank bank = window.puzzle().startRight.has(int(f)) ? Bank::Right : Bank::Left;
        placed.emplace_back(QStringLiteral("Image%1").arg(f + 2), QRect(p.x(bank), p.top, p.width, p.height));
    }
    QStringList wrong;
    for (const auto &[name, place] : placed)
        if (window.findChild<QWidget *>(name)->geometry() != place)
            wrong << name;
    return wrong.join(u' ');
}

// Counts the layout requests and resizes any object gets.
class LayoutCounter : public QObject
{
public:
    int count = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        count += event->type() == QEvent::LayoutRequest || event->type() == QEvent::Resize;
        return false;
    }
};

// The screens as they were when it was made, given back to them when it goes.
class KeptScreens
{
public:
    KeptScreens()
    {
        for (QScreen *screen : QGuiApplication::screens())
            m_kept.push_back({screen, screen->geometry(), screen->availableGeometry()});
    }
    ~KeptScreens()
    {
        for (const auto &[screen, geometry, area] : m_kept)
            QWindowSystemInterface::handleScreenGeometryChange(screen, geometry, area);
        QWindowSystemInterface::flushWindowSystemEvents();
    }

private:
    std::vector<std::tuple<QScreen *, QRect, QRect>> m_kept;
};

// Gives `screen` a new work area, as a panel that appears, grows or goes away does, and waits till Qt has it.
void changeWorkArea(QScreen *screen, const QRect &area)
{
    QWindowSystemInterface::handleScreenGeometryChange(screen, screen->geometry(), area);
    QTRY_COMPARE(screen->availableGeometry(), area);
}

// Odd files the idle window is checked with.
std::vector<std::pair<const char *, Made>> oddFiles()
{
    const QString longWord = QString(60, u'ы');
    return {{"one figure", {1}}, {"sixteen figures", {16}}, {"weights", {5, true}},
        {"long words", {4, false, QStringLiteral("Переправа %1 %1 через %1 реку").arg(longWord)}},
        {"long statement", {4, false, QStringLiteral("Длинное условие задачи о переправе. ").repeated(60)}},
        {"long names", {6, true, QString(), QStringLiteral("Достопочтеннейший купец первой гильдии")}},
        {"long names over the direction", {5, false, QString(), QStringLiteral("Медвежонок-сладкоежка")}}};
}

} // namespace

class TestMadeLayout : public QObject
{
    Q_OBJECT
private slots:
    void wholeOnClassroomScreens_data();
    void wholeOnClassroomScreens();
    void placesStayApartAtEverySize_data();
    void placesStayApartAtEverySize();
    void picturesAreLargeOnALargeScreen();
    void sharedDrawingsAreNumbered();
    void badgesWeightsAndTheRowerAreDrawn();
    void aCardsNameIsReadable();
    void theShownWindowIsWholeOrScrolls();
    void aWindowOnAnotherScreenIsLaidOutAgain();
    void aNewWorkAreaOrScaleLaysTheWindowOutAgain();
    void anIdleWindowLaysNothingOut_data();
    void anIdleWindowLaysNothingOut();
};

void TestMadeLayout::wholeOnClassroomScreens_data()
{
    QTest::addColumn<std::shared_ptr<const PuzzleDefinition>>("definition");
    QTest::addColumn<QSize>("screen"); // in the program's units: 1920×1080 at scale 1.5 is 1280×720
    const QSize small(800, 600), netbook(1024, 600), laptop(1366, 768), large(1920, 1080), largeAt15(1280, 720);
    for (const QString &path : shippedFiles()) {
        const auto definition = loaded(path);
        const QString key = definition->key;
        for (const QSize screen : {small, netbook, laptop, large, largeAt15})
            QTest::addRow("%s %dx%d", qPrintable(key), screen.width(), screen.height()) << definition << screen;
    }
    for (int figures = 1; figures <= 12; ++figures) {
        for (const bool weights : {false, true}) {
            const auto definition = madeFile({figures, weights});
            std::vector<QSize> screens {small, netbook, largeAt15};
            if (figures <= 8)
                screens.push_back(QSize(910, 512)); // 1366×768 at scale 1.5
            for (const QSize screen : screens)
                QTest::addRow("%d figures%s %dx%d", figures, weights ? " weighed" : "", screen.width(), screen.height())
                    << definition << screen;
        }
        // Long names make wide boxes: on a narrow screen the direction goes under the passengers.
        // Beyond six such boxes in a column the statement must scroll on 800×600.
        if (figures > 6)
            continue;
        const auto named = madeFile({figures, false, QString(), QStringLiteral("Медвежонок-сладкоежка")});
        for (const QSize screen : {small, netbook})
            QTest::addRow("%d figures with long names %dx%d", figures, screen.width(), screen.height())
                << named << screen;
    }
}

void TestMadeLayout::wholeOnClassroomScreens()
{
    QFETCH(std::shared_ptr<const PuzzleDefinition>, definition);
    QFETCH(QSize, screen);
    const QRect area(QPoint(0, 0), screen);
    const MadeLayout made = madeLayout(*definition, madeRoom(area), area);
    QVERIFY(made.whole);
    QVERIFY(!made.statementScrolls);
    QVERIFY2(faults(made).isEmpty(), qPrintable(faults(made)));
    // The window and a frame of the room it left inside the work area.
    const QSize frame = screen - madeRoom(area);
    QVERIFY(area.contains(made.window.geometry.adjusted(-frame.width() / 2, -frame.height() + 4, frame.width() / 2, 4)));
}

void TestMadeLayout::placesStayApartAtEverySize_data()
{
    QTest::addColumn<int>("figures");
    QTest::addColumn<QSize>("room");
    for (int figures = 1; figures <= kMaxFigures; ++figures)
        for (const QSize room : {QSize(788, 560), QSize(1908, 1040), QSize(500, 400)})
            QTest::addRow("%d figures in %dx%d", figures, room.width(), room.height()) << figures << room;
}

void TestMadeLayout::placesStayApartAtEverySize()
{
    QFETCH(int, figures);
    QFETCH(QSize, room);
    const auto definition = madeFile({figures});
    const MadeLayout made = madeLayout(*definition, room, QRect(QPoint(0, 0), room + QSize(12, 40)));
    QVERIFY2(faults(made).isEmpty(), qPrintable(faults(made)));
    // A window too large for its room says so, and is then scrolled.
    QCOMPARE(made.whole, made.window.geometry.width() <= room.width() && made.window.geometry.height() <= room.height());
}

void TestMadeLayout::picturesAreLargeOnALargeScreen()
{
    // The wolf's window at 1920×1080: its goat is 74×74, its wolf 80×82.
    const QRect screen(0, 0, 1920, 1080);
    for (const QString &path : shippedFiles()) {
        const auto definition = loaded(path);
        const MadeLayout made = madeLayout(*definition, madeRoom(screen), screen);
        for (const Place &figure : made.window.figures)
            QVERIFY2(figure.height >= 82 && figure.width >= 54, qPrintable(definition->key));
        QVERIFY2(made.window.river.width() >= 208 && made.window.river.height() >= 184, qPrintable(definition->key));
    }
}

void TestMadeLayout::sharedDrawingsAreNumbered()
{
    // Merchants 1–5 keep their numbers, the sixth, drawn as the first, is numbered 6.
    QCOMPARE(figureBadges(*madeFile({6})), (std::vector<int> {1, 2, 3, 4, 5, 6}));
    // A numbered drawing no other figure shares has its number hidden.
    QCOMPARE(figureBadges(*madeFile({1})), (std::vector<int> {0}));
    // Three goats of one unnumbered drawing and three wolves, one kind of drawing each.
    const auto goats = loaded(QStringLiteral(VELMIRY_PUZZLES "/goats-and-wolves.toml"));
    QCOMPARE(figureBadges(*goats), (std::vector<int> {1, 2, 3, 1, 2, 3}));
    // Figures of drawings of their own keep them as they are.
    QCOMPARE(figureBadges(*loaded(QStringLiteral(VELMIRY_PUZZLES "/family-boat.toml"))),
        (std::vector<int> {-1, -1, -1, -1}));
}

void TestMadeLayout::badgesWeightsAndTheRowerAreDrawn()
{
    const auto drawn = [](const QString &resource, const std::function<void(Picture &)> &dress) {
        Picture picture(resource, nullptr);
        picture.resize(96, 144);
        dress(picture);
        return picture.grab().toImage();
    };
    const QString merchant = QStringLiteral(":/pictures/merchant1.svg");
    const QImage own = drawn(merchant, [](Picture &) { });
    const QImage one = drawn(merchant, [](Picture &p) { p.setBadge(1); });
    const QImage six = drawn(merchant, [](Picture &p) { p.setBadge(6); });
    const QImage none = drawn(merchant, [](Picture &p) { p.setBadge(0); });
    // The program's «1» stands where the drawing's was; «6» and no number differ from it there.
    const QRect badge(0, 0, 40, 40);
    QVERIFY(six.copy(badge) != one.copy(badge));
    QVERIFY(none.copy(badge) != one.copy(badge));
    QVERIFY(none.copy(badge) != six.copy(badge));
    QCOMPARE(own.copy(QRect(0, 50, 96, 94)), one.copy(QRect(0, 50, 96, 94)));
    // Inside the round badge at the drawing's top left: the drawing's own «1», then nothing dark.
    const auto dark = [](const QImage &image) {
        for (int y = 12; y < 26; ++y)
            for (int x = 13; x < 27; ++x)
                if (qGray(image.pixel(x, y)) < 128)
                    return true;
        return false;
    };
    QVERIFY(dark(own));
    QVERIFY(!dark(none));
    QVERIFY(drawn(merchant, [](Picture &p) { p.setCaption(QStringLiteral("70 кг")); }) != own);
    const QString raft = QStringLiteral(":/pictures/raft.svg");
    QVERIFY(drawn(raft, [](Picture &p) { p.setRower(QStringLiteral(":/pictures/man.svg")); })
        != drawn(raft, [](Picture &) { }));

    // In a made window: the weights where the boat has a limit, a rower for a ferryman.
    CrossingWindow family(loaded(QStringLiteral(VELMIRY_PUZZLES "/family-boat.toml")));
    CrossingWindow ferry(loaded(QStringLiteral(VELMIRY_PUZZLES "/ferryman.toml")));
    for (CrossingWindow *window : {&family, &ferry}) {
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    auto *father = family.findChild<Picture *>(QStringLiteral("Image2"));
    // Beside it on the same window, so that both are drawn on the window's background.
    Picture plainFather(family.windowLayout().figures[0].picture, father->parentWidget());
    plainFather.resize(father->size());
    QVERIFY(father->grab().toImage() != plainFather.grab().toImage());
    const int boatImage = ferry.windowLayout().boatImage;
    Picture *raftShown = ferry.findChild<Picture *>(QStringLiteral("Image%1").arg(boatImage));
    Picture plain(raft, raftShown->parentWidget());
    plain.resize(raftShown->size());
    QVERIFY(raftShown->grab().toImage() != plain.grab().toImage());
}

void TestMadeLayout::aCardsNameIsReadable()
{
    // A picture that cannot be drawn: a long name on a narrow card, wrapped, at 9 points (12 px)
    // at least, so that each line of it is some 8 px high.
    Picture card(QString(), nullptr);
    card.setAccessibleName(QStringLiteral("Достопочтеннейший"));
    card.resize(48, 72);
    const QImage image = card.grab().toImage();
    int tallest = 0;
    int run = 0;
    for (int y = 4; y < image.height() - 4; ++y) {
        bool ink = false;
        for (int x = 4; x < image.width() - 4 && !ink; ++x)
            ink = qGray(image.pixel(x, y)) < 100;
        run = ink ? run + 1 : 0;
        tallest = std::max(tallest, run);
    }
    QVERIFY2(tallest >= 8, qPrintable(QString::number(tallest)));
}

void TestMadeLayout::theShownWindowIsWholeOrScrolls()
{
    // On the screen this run has: a window the layout calls whole shows no scroll bar; one that is
    // not scrolls, and shows its river and boat after a crossing.
    QScreen *screen = QGuiApplication::primaryScreen();
    std::vector<std::shared_ptr<const PuzzleDefinition>> definitions;
    for (const QString &path : shippedFiles())
        definitions.push_back(loaded(path));
    for (const auto &[name, made] : oddFiles())
        definitions.push_back(madeFile(made));
    for (const auto &definition : definitions) {
        CrossingWindow window(definition);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto *area = window.findChild<QScrollArea *>();
        const MadeLayout made = madeLayout(*definition, madeRoom(screen->availableGeometry()), screen->availableGeometry());
        QCOMPARE(window.windowLayout().geometry.size(), made.window.geometry.size());
        QVERIFY2(misplaced(window).isEmpty(), qPrintable(definition->key + u' ' + misplaced(window)));
        if (made.whole) {
            QVERIFY2(!area->horizontalScrollBar()->isVisible() && !area->verticalScrollBar()->isVisible(),
                qPrintable(definition->key));
        } else {
            // The buttons under the edge are reached, and the crossing is then shown.
            auto *go = window.findChild<QPushButton *>(QStringLiteral("Button1"));
            test::clickBox(&window, window.puzzle().items[0].toString());
            test::chooseDirection(&window, Direction::Right);
            go->setFocus(Qt::TabFocusReason);
            QVERIFY(area->viewport()->rect().contains(QRect(go->mapTo(area->viewport(), QPoint()), go->size())));
            test::pressGo(&window);
            const auto *boat = window.findChild<QWidget *>(QStringLiteral("Image%1").arg(window.windowLayout().boatImage));
            QVERIFY(area->viewport()->rect().intersects(QRect(boat->mapTo(area->viewport(), QPoint()), boat->size())));
        }
        // Each column's heading, the boat's own name among them, shows whole: the text and the
        // margins the style keeps on either side of a cell's text.
        const QTableWidget *protocol = test::protocolTable(&window);
        const int margins = 2 * (protocol->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, protocol) + 1);
        for (int column = 0; column < protocol->columnCount(); ++column) {
            const QString heading = protocol->item(0, column)->text();
            QVERIFY2(protocol->columnWidth(column) >= protocol->fontMetrics().horizontalAdvance(heading) + margins,
                qPrintable(definition->key + u' ' + heading));
        }
        const auto *memo = window.findChild<QPlainTextEdit *>();
        QVERIFY(!memo->horizontalScrollBar()->isVisible());
        QCOMPARE(memo->verticalScrollBar()->isVisible(), made.statementScrolls);
        // A statement that does not scroll shows its last line whole: its box has nothing to scroll to.
        QVERIFY2((memo->verticalScrollBar()->maximum() > 0) == made.statementScrolls, qPrintable(definition->key));
    }
}

void TestMadeLayout::aWindowOnAnotherScreenIsLaidOutAgain()
{
    const QList<QScreen *> screens = QGuiApplication::screens();
    if (screens.size() < 2)
        QSKIP("one screen");
    const auto definition = loaded(QStringLiteral(VELMIRY_PUZZLES "/five-merchants-and-robbers.toml"));
    CrossingWindow window(definition);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const KeptScreens kept;
    for (QScreen *screen : {screens.last(), screens.first()}) {
        window.windowHandle()->setScreen(screen);
        window.move(screen->availableGeometry().topLeft() + QPoint(50, 50));
        const MadeLayout made = madeLayout(*definition, madeRoom(screen->availableGeometry()), screen->availableGeometry());
        QTRY_COMPARE(window.windowLayout().geometry.size(), made.window.geometry.size());
        QCOMPARE(window.findChild<QScrollArea *>()->widget()->size(), made.window.geometry.size());
        QCOMPARE(window.findChild<Picture *>(QStringLiteral("Image2"))->height(), made.window.figures[0].height);
        // The window follows the work area of the screen it is on now, not of the one it left.
        QScreen *left = screen == screens.first() ? screens.last() : screens.first();
        const QRect leftArea = left->availableGeometry();
        changeWorkArea(left, QRect(leftArea.topLeft(), leftArea.size() / 2));
        QCOMPARE(window.windowLayout().geometry.size(), made.window.geometry.size());
        changeWorkArea(left, leftArea);
        const QRect area = screen->availableGeometry();
        changeWorkArea(screen, QRect(area.topLeft(), area.size() / 2));
        const QRect half = screen->availableGeometry();
        QCOMPARE(window.windowLayout().geometry.size(), madeLayout(*definition, madeRoom(half), half).window.geometry.size());
        changeWorkArea(screen, area);
        QCOMPARE(window.windowLayout().geometry.size(), made.window.geometry.size());
    }
}

void TestMadeLayout::aNewWorkAreaOrScaleLaysTheWindowOutAgain()
{
    // On a small screen its boxes take more columns in half the room, and one again in the whole.
    const auto definition = madeFile({4});
    CrossingWindow window(definition);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QScreen *screen = window.windowHandle()->screen();
    const KeptScreens kept;
    const QRect geometry = screen->geometry();
    const QRect area = screen->availableGeometry();
    const auto sizeFor = [&](const QRect &room) { return madeLayout(*definition, madeRoom(room), room).window.geometry.size(); };
    // A panel that takes the lower half of the work area: the window is laid out for the rest.
    const QRect upper(area.topLeft(), QSize(area.width(), area.height() / 2));
    QVERIFY(sizeFor(upper) != sizeFor(area));
    changeWorkArea(screen, upper);
    QCOMPARE(window.windowLayout().geometry.size(), sizeFor(upper));
    QCOMPARE(window.findChild<QScrollArea *>()->widget()->size(), sizeFor(upper));
    // Laid out again at once, from the pictures to the buttons.
    QVERIFY2(misplaced(window).isEmpty(), qPrintable(misplaced(window)));
    // The screen as a whole smaller, as at a larger scale: the window follows its new work area.
    const QRect scaled(geometry.topLeft(), geometry.size() * 2 / 3);
    QWindowSystemInterface::handleScreenGeometryChange(screen, scaled, scaled);
    QTRY_COMPARE(window.windowLayout().geometry.size(), sizeFor(scaled));
    QVERIFY2(misplaced(window).isEmpty(), qPrintable(misplaced(window)));
    changeWorkArea(screen, area);
    QCOMPARE(window.windowLayout().geometry.size(), sizeFor(area));
    QVERIFY2(misplaced(window).isEmpty(), qPrintable(misplaced(window)));
}

void TestMadeLayout::anIdleWindowLaysNothingOut_data()
{
    QTest::addColumn<std::shared_ptr<const PuzzleDefinition>>("definition");
    for (const QString &path : shippedFiles()) {
        const auto definition = loaded(path);
        QTest::newRow(qPrintable(definition->key)) << definition;
    }
    for (const auto &[name, made] : oddFiles())
        QTest::newRow(name) << madeFile(made);
    QTest::newRow("five weighed, some row") << loaded(QStringLiteral(VELMIRY_TEST_PUZZLES "/five-weighed-some-row.toml"));
}

void TestMadeLayout::anIdleWindowLaysNothingOut()
{
    QFETCH(std::shared_ptr<const PuzzleDefinition>, definition);
    CrossingWindow window(definition);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::qWait(200);
    LayoutCounter counter;
    qApp->installEventFilter(&counter);
    QTest::qWait(1000);
    qApp->removeEventFilter(&counter);
    QCOMPARE(counter.count, 0);
}

QTEST_MAIN(TestMadeLayout)
#include "tst_madelayout.moc"
