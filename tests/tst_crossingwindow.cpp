// What every crossing window shares: layout, protocol, prompts and colours, restart, reopening.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver.h"
#include "given.h"
#include "places.h"
#include "protocolgrid.h"
#include "puzzles.h"
#include "solutions.h"
#include "testmain.h"
#include "windows.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTableWidget>
#include <QTest>
#include <QTextDocument>
#include <QTextTable>
#include <QTimer>

using namespace velmiry;
using namespace velmiry::test;


namespace {

// The status label is checked against these three exactly. In the tests below black belongs to a
// fresh window, red follows a refusal or a missing direction, and green follows a solved game and
// outlives a restart.
const QColor kBlack(0, 0, 0);
const QColor kRed(255, 0, 0);
const QColor kGreen(0, 128, 0);

QTableWidget *grid(QWidget *window)
{
    return test::protocolTable(window);
}

// The cells of the first table in an HTML text, as a word processor would read them.
QList<QStringList> htmlTable(const QString &html)
{
    // Qt's rich text model keeps a table as a child frame of the root frame, so walking the direct
    // child frames and casting finds it. A table nested inside another frame is not looked for,
    // and HTML with no table gives an empty list, which then differs from any non-empty expected
    // rows.
    QTextDocument document;
    document.setHtml(html);
    for (QTextFrame *frame : document.rootFrame()->childFrames()) {
        if (auto *table = qobject_cast<QTextTable *>(frame)) {
            QList<QStringList> cells;
            for (int row = 0; row < table->rows(); ++row) {
                QStringList texts;
                for (int column = 0; column < table->columns(); ++column) {
                    // The cursor is anchored at the cell's first position and dragged to its last,
                    // so selectedText() gives the cell's content alone. Callers compare the result
                    // exactly, so the trailing space of a bank listing such as "коза " has to
                    // survive the HTML as well.
                    QTextCursor cursor = table->cellAt(row, column).firstCursorPosition();
                    cursor.setPosition(table->cellAt(row, column).lastPosition(), QTextCursor::KeepAnchor);
                    texts << cursor.selectedText();
                }
                cells << texts;
            }
            return cells;
        }
    }
    return {};
}

QList<QStringList> tabTable(const QString &text)
{
    // Each copied line ends with a newline, and skipping empty parts drops the empty piece after
    // the last one. Tabs are split without skipping, so blank cells keep their places:
    // "коза\t\n\tволк коза \n" becomes {"коза", ""} and {"", "волк коза "}.
    QList<QStringList> cells;
    for (const QString &line : text.split(u'\n', Qt::SkipEmptyParts))
        cells << line.split(u'\t');
    return cells;
}

// Clicks a protocol cell as the mouse does, with Shift or Ctrl held to widen the selection.
void clickCell(QTableWidget *table, int row, int column, Qt::KeyboardModifiers modifiers = {})
{
    // The cell is scrolled into view first because visualItemRect() answers in viewport
    // coordinates for the current scroll position; a row below the visible part would otherwise
    // put the click outside. The click goes to the viewport, since that is the widget through
    // which an item view receives its mouse events.
    QTableWidgetItem *cell = table->item(row, column);
    table->scrollToItem(cell);
    QTest::mouseClick(table->viewport(), Qt::LeftButton, modifiers, table->visualItemRect(cell).center());
}

void emptyClipboard()
{
    // Leaves a known word on the clipboard instead of nothing. If a copy command then does
    // nothing, the following comparison meets "stale" and fails, where text left by an earlier
    // data row could have matched by chance.
    QGuiApplication::clipboard()->setText(QStringLiteral("stale"));
}

QRect geometryOf(QWidget *window, const char *name)
{
    // The search goes through all descendants, but the rectangle is relative to the found widget's
    // own parent. It can be compared with window coordinates only for direct children of the
    // window. The result is dereferenced at once, so the name has to exist.
    return window->findChild<QWidget *>(QString::fromLatin1(name))->geometry();
}

} // namespace

// Qt Test pairs each slot with the one of the same name ending in _data and runs it once per row.
// A slot opens its own window, drives it with short scripts through play(), clickBox(),
// chooseDirection() and pressGo(), and reads the outcome from protocol rows, picture positions and
// the status label. No state passes from one slot to another, so they may run in any order or
// alone.
class TestCrossingWindow : public QObject
{
    Q_OBJECT

private slots:
    void eachFigureStartsOnItsOwnBank();
    void layout_data();
    void layout();
    void picturesAndStatementAreShown_data();
    void picturesAndStatementAreShown();
    void everyStatusTextFitsItsLabel_data();
    void everyStatusTextFitsItsLabel();
    // The rows are shared ones from the solutions helper; they have to declare the "form" and
    // "script" columns that the test fetches.
    void picturesStayApartOnTheirBanks_data() { solutions::addSolutionRows(); }
    void picturesStayApartOnTheirBanks();
    void controlsLieInsideTheWindowApart_data();
    void controlsLieInsideTheWindowApart();
    void protocolGrid_data();
    void protocolGrid();
    void promptsAndTheirColours_data();
    void promptsAndTheirColours();
    void spaceOnABoxRunsTheSelectionRule();
    void acceptedStepEmptiesTheStatusButKeepsItsColour();
    void restartAfterSuccess();
    void restartKeepsTicksAndDirection();
    void reopeningKeepsTheGameAndWritesRowOneNext();
    void switchingWindowsDoesNotRestartTheCounter();
    void protocolGrowsPastTwentyFourSteps();
    void protocolTableShowsWhatWasWrittenBeforeItWasBuilt();
    void ctrlCCopiesTheWholeUsedProtocol_data();
    void ctrlCCopiesTheWholeUsedProtocol();
    void copyingSelectedCells_data();
    void copyingSelectedCells();
    void contextMenuSelectsAllAndCopiesWithoutEditing();
};

// Values streamed into a row fill the columns in the order they are declared here, so a column can
// only be moved together with its value in all five rows. The puzzle column stores an address,
// which means the puzzles:: functions must return references to objects that outlive the table.
void TestCrossingWindow::layout_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<const Puzzle *>("puzzle");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QRect>("river");
    QTest::addColumn<QRect>("memo");
    QTest::addColumn<QRect>("status");
    QTest::addColumn<QRect>("passengers");
    QTest::addColumn<QString>("passengersCaption");
    QTest::addColumn<QPoint>("directions");
    QTest::addColumn<QPoint>("go");
    QTest::addColumn<QPoint>("again");
    QTest::addColumn<QString>("boat");

    QTest::newRow("tourists") << "Form1" << &puzzles::tourists() << "Вельмиры. Задача о туристах"
                              << test::given("Form1") << QRect(200, 0, 208, 184)
                              << QRect(8, 200, 648, 66) << QRect(408, 275, 240, 24)
                              << QRect(408, 320, 112, 105) << "В лодке" << QPoint(530, 320)
                              << QPoint(432, 440) << QPoint(544, 440) << "Image6";
    QTest::newRow("wolf, goat, cabbage")
        << "Form4" << &puzzles::wolfGoatCabbage() << "Вельмиры. Задача о волке, козе и капусте"
        << test::given("Form4") << QRect(224, 0, 208, 184) << QRect(0, 184, 648, 98)
        << QRect(431, 304, 200, 56) << QRect(408, 371, 112, 105) << "В лодке" << QPoint(513, 371)
        << QPoint(432, 491) << QPoint(544, 491) << "Image6";
    QTest::newRow("merchants") << "Form5" << &puzzles::merchantsAndRobbers()
                               << "Вельмиры. Задача о купцах и разбойниках" << test::given("Form5")
                               << QRect(272, 0, 192, 168) << QRect(8, 176, 728, 154)
                               << QRect(408, 339, 328, 45) << QRect(440, 400, 112, 145) << "В лодке"
                               << QPoint(562, 400) << QPoint(456, 559) << QPoint(576, 559) << "Image8";
    QTest::newRow("ferry") << "Form6" << &puzzles::foxRoostersGrains()
                           << "Вельмиры. Лиса, два петуха и два бобовых зернышка" << test::given("Form6")
                           << QRect(272, 0, 192, 168) << QRect(0, 184, 728, 138) << QRect(408, 344, 328, 45)
                           << QRect(432, 392, 112, 145) << "На пароме" << QPoint(560, 392) << QPoint(448, 552)
                           << QPoint(560, 552) << "Image8";
    // The space at the end of this caption is part of the expected title, because the comparison
    // with windowTitle() is exact.
    QTest::newRow("wolves and dog") << "Form7" << &puzzles::goatCabbageWolvesDog()
                                    << "Вельмиры. Коза, капуста, 2 волка и собака "
                                    << test::given("Form7") << QRect(272, 0, 192, 168)
                                    << QRect(0, 184, 728, 130) << QRect(408, 336, 328, 45)
                                    << QRect(432, 392, 112, 137) << "В лодке" << QPoint(560, 392)
                                    << QPoint(448, 539) << QPoint(560, 539) << "Image8";
}

void TestCrossingWindow::layout()
{
    QFETCH(QString, form);
    QFETCH(const Puzzle *, puzzle);
    QFETCH(QString, caption);
    QFETCH(QRect, window);
    QFETCH(QRect, river);
    QFETCH(QRect, memo);
    QFETCH(QRect, status);
    QFETCH(QRect, passengers);
    QFETCH(QString, passengersCaption);
    QFETCH(QPoint, directions);
    QFETCH(QPoint, go);
    QFETCH(QPoint, again);
    QFETCH(QString, boat);
    // A window is opened anew for every row, so the checks for empty status, unticked boxes and no
    // direction below see an untouched game.
    auto w = openWindow(form);

    QCOMPARE(w->objectName(), form);
    QCOMPARE(w->windowTitle(), caption);
    QCOMPARE(w->geometry(), window);
    QCOMPARE(geometryOf(w.get(), "Image1"), river);
    QCOMPARE(geometryOf(w.get(), "Memo1"), memo);
    QVERIFY(statementBox(w.get())->isReadOnly());
    // Memo1 is only a container here: the text box inside it starts at its corner and fills it, so
    // its rectangle is the memo's size at (0, 0).
    QCOMPARE(statementBox(w.get())->geometry(), QRect(QPoint(0, 0), memo.size()));
    // The status label keeps its given centre and height; it may only be wider (for its longest text).
    const QRect label = geometryOf(w.get(), "Label1");
    // QRect::center() rounds down, so doubling it and adding the width's parity makes half pixels
    // visible. The given 408 wide 240 has centre 527 and yields 1054; a label at 406 wide 244
    // yields 1054 too, while one at 408 wide 241 yields 1057 and fails. The label may therefore
    // grow only by the same amount on both sides.
    QCOMPARE(label.center().x() * 2 + label.width() % 2, status.center().x() * 2 + status.width() % 2);
    QCOMPARE(label.top(), status.top());
    QCOMPARE(label.height(), status.height());
    // Widening is bounded: the label may be as wide as given or up to 20 px wider, which is at
    // most 10 px on either side once the centre check holds.
    QVERIFY(label.width() >= status.width());
    QVERIFY(label.width() <= status.width() + 20);
    QCOMPARE(statusText(w.get()), QString());
    QCOMPARE(geometryOf(w.get(), "CheckGroup1"), passengers);
    QCOMPARE(geometryOf(w.get(), "RadioGroup1"), QRect(directions, QSize(118, 105)));
    QCOMPARE(geometryOf(w.get(), "Button1"), QRect(go, QSize(75, 25)));
    QCOMPARE(geometryOf(w.get(), "Button3"), QRect(again, QSize(75, 25)));
    QCOMPARE(w->findChild<QPushButton *>(QStringLiteral("Button1"))->text(), QStringLiteral("Перевезти"));
    QCOMPARE(w->findChild<QPushButton *>(QStringLiteral("Button3"))->text(), QStringLiteral("Заново"));

    auto *group = w->findChild<QGroupBox *>(QStringLiteral("CheckGroup1"));
    QCOMPARE(group->title(), passengersCaption);
    // The loop pairs boxes with puzzle items by index, so findChildren() has to return them in the
    // order of the items. The y comparison then shows that the order on screen, from top to
    // bottom, is the same one.
    const QList<QCheckBox *> boxes = group->findChildren<QCheckBox *>();
    QCOMPARE(boxes.size(), qsizetype(puzzle->items.size()));
    for (int i = 0; i < boxes.size(); ++i) {
        QCOMPARE(boxes[i]->text(), puzzle->items[std::size_t(i)].toString());
        QVERIFY(!boxes[i]->isChecked());
        if (i > 0)
            QVERIFY(boxes[i]->y() > boxes[i - 1]->y());
    }
    auto *radios = w->findChild<QGroupBox *>(QStringLiteral("RadioGroup1"));
    QCOMPARE(radios->title(), QStringLiteral("Направление"));
    const QList<QRadioButton *> buttons = radios->findChildren<QRadioButton *>();
    QCOMPARE(buttons.size(), 2);
    QCOMPARE(buttons[0]->text(), QStringLiteral("Направо"));
    QCOMPARE(buttons[1]->text(), QStringLiteral("Налево"));
    QVERIFY(buttons[0]->y() < buttons[1]->y());
    // An index of -1 means neither radio button is chosen; Left is index 1, as the restart test
    // shows, matching the order of the two buttons.
    QCOMPARE(directionIndex(w.get()), -1);

    // Image1 is the river, so the figure with index f is Image(f + 2): figure 0 is Image2. The
    // expected rectangle uses leftX, because in these five puzzles every figure opens on the left
    // bank. The numbers come from the window's own layout; independent coordinates are compared in
    // picturesStayApartOnTheirBanks().
    for (std::size_t f = 0; f < puzzle->figures.size(); ++f) {
        const Place &place = w->windowLayout().figures[f];
        QCOMPARE(geometryOf(w.get(), qPrintable(QStringLiteral("Image%1").arg(f + 2))),
            QRect(place.leftX, place.top, place.width, place.height));
    }
    // The boat's picture number is a data column of its own, Image6 or Image8, and is not computed
    // from the number of figures.
    QCOMPARE(geometryOf(w.get(), qPrintable(boat)),
        QRect(w->windowLayout().boat.leftX, w->windowLayout().boat.top, w->windowLayout().boat.width,
            w->windowLayout().boat.height));

    // Tab order: grid, "Перевезти", "Заново", passengers, direction, statement.
    QWidget *stop = nextTabStop(grid(w.get()));
    // The walk begins at the inner table, not at its StringGrid1 container, and follows the focus
    // chain. The third stop is a single passenger box, so it is recognised by its parent group and
    // not by its own name.
    QCOMPARE(stop->objectName(), QStringLiteral("Button1"));
    stop = nextTabStop(stop);
    QCOMPARE(stop->objectName(), QStringLiteral("Button3"));
    stop = nextTabStop(stop);
    QCOMPARE(stop->parentWidget()->objectName(), QStringLiteral("CheckGroup1"));
}

void TestCrossingWindow::picturesAndStatementAreShown_data()
{
    addPuzzleWindowRows();
}

// Drawings and the statement are prepared when the window is first shown; a second window
// shares the drawings and a second showing keeps the statement as it was.
void TestCrossingWindow::picturesAndStatementAreShown()
{
    QFETCH(QString, form);
    auto window = openWindow(form);
    // The twin stays open together with the first window, so its pictures are drawn while the
    // first window's are still in use.
    auto twin = openWindow(form);
    const QList<QWidget *> pictures
        = window->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^Image\\d$")));
    // The pattern is anchored and allows a single digit, so only the pictures themselves are
    // counted, not widgets whose names merely contain the word.
    QCOMPARE(pictures.size(), qsizetype(window->puzzle().figures.size() + 2)); // with the river and the boat
    for (QWidget *picture : pictures) {
        const QImage shown = picture->grab().toImage();
        QSet<QRgb> colours;
        // Every second pixel in both directions is enough to tell a drawing from a blank area: a
        // plain background gives one colour or very few, and more than three distinct ones are
        // demanded. The comparison with the twin below uses the whole image.
        for (int y = 0; y < shown.height(); y += 2)
            for (int x = 0; x < shown.width(); x += 2)
                colours.insert(shown.pixel(x, y));
        QVERIFY2(colours.size() > 3, qPrintable(picture->objectName() + QStringLiteral(" shows no drawing")));
        QCOMPARE(twin->findChild<QWidget *>(picture->objectName())->grab().toImage(), shown);
    }

    const QPlainTextEdit *memo = statementBox(window.get());
    const QString statement = memo->toPlainText();
    QVERIFY(statement.size() > 50);
    // The memo pointer is used again after close(), so closing may only hide the window and must
    // not delete its children. A second showing that appended the statement or cleared it would
    // change the compared text.
    window->close();
    window->show();
    QCOMPARE(memo->toPlainText(), statement);
}

void TestCrossingWindow::everyStatusTextFitsItsLabel_data()
{
    addPuzzleWindowRows();
}

// Every prompt, verdict and praise the window can show is drawn whole inside its label.
void TestCrossingWindow::everyStatusTextFitsItsLabel()
{
    QFETCH(QString, form);
    auto window = openWindow(form);
    const QLabel *label = statusLabel(window.get());
    const QFontMetrics metrics = label->fontMetrics();
    const QRect room = label->contentsRect();
    const QStringList texts = statusTexts(window->puzzle());
    // Guards the loop below: with an empty or incomplete list of texts it would pass without
    // measuring what matters. The praise serves as the witness that verdicts are included.
    QVERIFY(texts.contains(QStringLiteral("Молодец! Ты выполнил задание!")));
    for (const QString &text : texts) {
        // The measurement uses the label's own alignment and wrapping, so that lines break where
        // the label would break them.
        const int flags = int(label->alignment()) | (label->wordWrap() ? Qt::TextWordWrap : 0);
        // The text is laid out in the label's real width but with 1000 px of height. With wrapping
        // on, a text too long for the label therefore shows up as extra lines in the needed
        // height, and a single word that is too long shows up in the needed width.
        const QRect needed
            = metrics.boundingRect(QRect(room.topLeft(), QSize(room.width(), 1000)), flags, text);
        QVERIFY2(needed.width() <= room.width() && needed.height() <= room.height(),
            qPrintable(QStringLiteral("«%1» needs %2×%3 px in a label of %4×%5")
                           .arg(text)
                           .arg(needed.width())
                           .arg(needed.height())
                           .arg(room.width())
                           .arg(room.height())));
        // A text that is not wrapped has to fit by its advance as well, the distance the pen
        // travels, which can differ from the width of the bounding rectangle.
        QVERIFY2(label->wordWrap() || metrics.horizontalAdvance(text) <= room.width(), qPrintable(text));
    }
}

// Along a whole solution every figure and the boat stand at their places on the bank the protocol
// row names, and no two figures cover each other.
void TestCrossingWindow::picturesStayApartOnTheirBanks()
{
    QFETCH(QString, form);
    QFETCH(QString, script);
    auto window = openWindow(form);
    const Puzzle &puzzle = window->puzzle();
    // The expected places come from the test helper and not from the window's layout, so a wrong
    // coordinate in the layout cannot confirm itself.
    const WindowPlaces &expected = places(form);
    QCOMPARE(expected.figures.size(), qsizetype(puzzle.figures.size()));
    const auto placeOf
        = [&](int image) { return geometryOf(window.get(), qPrintable(QStringLiteral("Image%1").arg(image))); };
    const QStringList steps = script.split(u';');
    // Step 0 looks at the window before anything is played, so the loop runs once more than there
    // are steps. Each later pass plays one piece of the script and then checks the whole picture
    // again.
    for (int step = 0; step <= steps.size(); ++step) {
        if (step > 0)
            play(window.get(), steps[step - 1]);
        // Who stands where, read from the protocol as a pupil does.
        const QString row = step == 0 ? QString() : protocolRow(window.get(), step);
        // Rows have the form left|boat|direction|right, and section 3 takes what follows the third
        // bar: "волк кап |коза|->|коза " gives "коза ". For step 0 the row is empty, so every
        // figure and the boat are expected on the left; a solution row for a puzzle with a figure
        // starting on the right would fail here.
        const QString right = row.section(u'|', 3);
        const auto where = [step](const QString &who, const QRect &picture) {
            return QStringLiteral("%1 after step %2 at %3,%4").arg(who).arg(step).arg(picture.x()).arg(picture.y());
        };
        QList<QRect> shown;
        for (std::size_t f = 0; f < puzzle.figures.size(); ++f) {
            const QRect picture = placeOf(int(f) + 2);
            // Splitting at spaces compares whole labels, so one label cannot be found inside a
            // longer one. This needs each listing label to be a single word.
            const bool onRight = right.split(u' ').contains(puzzle.figures[f].listingLabel.toString());
            const BankPlaces &bank = expected.figures[qsizetype(f)];
            const QString who = puzzle.figures[f].name.toString();
            QVERIFY2(picture.topLeft() == (onRight ? bank.right : bank.left), qPrintable(where(who, picture)));
            // Only figures already placed in this step are compared, which covers each pair once.
            // The rectangles are compared, not the drawn pixels, so even transparent corners may
            // not overlap.
            for (const QRect &other : shown)
                QVERIFY2(!picture.intersects(other), qPrintable(where(who + QStringLiteral(" over another"), picture)));
            shown << picture;
        }
        const QRect boat = placeOf(expected.boatImage);
        // The boat ends on the bank its last crossing points to, so the direction field of the
        // newest row is enough to know where it must be.
        const bool boatOnRight = row.section(u'|', 2, 2) == QStringLiteral("->");
        QVERIFY2(boat.topLeft() == (boatOnRight ? expected.boat.right : expected.boat.left),
            qPrintable(where(QStringLiteral("the boat"), boat)));
    }
}

void TestCrossingWindow::controlsLieInsideTheWindowApart_data()
{
    addPuzzleWindowRows();
}

// Every control lies inside the window; the controls beside each other do not overlap, except the
// wolf, goat and cabbage window's direction group, given 7 px over its passenger group's right edge.
// Only the pictures stand on the river's drawing, which lies under them.
void TestCrossingWindow::controlsLieInsideTheWindowApart()
{
    QFETCH(QString, form);
    auto window = openWindow(form);
    // Child rectangles are relative to the window's content area, so the area to stay inside
    // starts at (0, 0) and not at the window's position on the screen.
    const QRect client(QPoint(0, 0), window->size());
    const QStringList controls {
        "Memo1", "StringGrid1", "Label1", "CheckGroup1", "RadioGroup1", "Button1", "Button3"};
    QList<QRect> placed;
    for (const QString &name : controls) {
        const QRect control = geometryOf(window.get(), qPrintable(name));
        QVERIFY2(client.contains(control), qPrintable(name));
        for (int other = 0; other < placed.size(); ++other) {
            // The order of the names matters: CheckGroup1 is placed before RadioGroup1, so the
            // exception is met with the direction group as the current control. In Form4 the
            // passenger group covers x 408 to 519 and the direction group starts at 513, which
            // makes the 7 px.
            const bool given = form == QLatin1String("Form4") && name == QLatin1String("RadioGroup1")
                && controls[other] == QLatin1String("CheckGroup1");
            // The condition demands an overlap for the one given pair and forbids it for all
            // others. Moving the Form4 groups apart would fail the test just as a new overlap
            // would.
            QVERIFY2(given != !control.intersects(placed[other]),
                qPrintable(name + QStringLiteral(" and ") + controls[other]));
        }
        placed << control;
    }
    // The river is among these pictures, so it too must keep clear of every control. Pictures are
    // not compared with each other here, since figures and boat may lie over the river.
    for (QWidget *picture :
        window->findChildren<QWidget *>(QRegularExpression(QStringLiteral("^Image\\d$")))) {
        QVERIFY2(client.contains(picture->geometry()), qPrintable(picture->objectName()));
        for (int other = 0; other < placed.size(); ++other)
            QVERIFY2(!picture->geometry().intersects(placed[other]),
                qPrintable(picture->objectName() + QStringLiteral(" overlaps ") + controls[other]));
    }
}

void TestCrossingWindow::protocolGrid_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QPoint>("place");
    QTest::addColumn<QString>("boatHeader");
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<QString>("solution"); // its first step writes the cell the pupil tries to edit

    // Widths are listed from the step number to the right bank. The ferry set belongs to the
    // longer header "На пароме": its third column is 74 instead of 64 and its second 82 instead of
    // 89, so the totals are 375 and 372.
    const QList<int> boat {34, 89, 64, 91, 94};
    const QList<int> ferry {34, 82, 74, 91, 94};
    QTest::newRow("tourists") << "Form1" << QPoint(8, 272) << "В лодке" << boat << solutions::kTourists;
    QTest::newRow("wolf, goat, cabbage")
        << "Form4" << QPoint(8, 288) << "В лодке" << boat << solutions::kWolfGoatCabbage;
    QTest::newRow("merchants") << "Form5" << QPoint(8, 336) << "В лодке" << boat
                               << solutions::kMerchantsInNine;
    QTest::newRow("ferry") << "Form6" << QPoint(8, 332) << "На пароме" << ferry
                           << solutions::kFerryRoostersFirst;
    // In Form7 the protocol header reads "На пароме" while the passenger group in layout_data() is
    // titled "В лодке"; the two texts are separate settings and are checked separately.
    QTest::newRow("wolves and dog") << "Form7" << QPoint(8, 316) << "На пароме" << ferry
                                    << solutions::kWolvesAndDog;
}

void TestCrossingWindow::protocolGrid()
{
    QFETCH(QString, form);
    QFETCH(QPoint, place);
    QFETCH(QString, boatHeader);
    QFETCH(QList<int>, widths);
    QFETCH(QString, solution);
    auto window = openWindow(form);
    QTableWidget *table = grid(window.get());

    // StringGrid1 is the container with the given geometry, and the Qt table is a child that fills
    // it. The headers are ordinary items in row 0, so the 25 rows are one header and 24 numbered
    // steps.
    const auto *protocol = window->findChild<QWidget *>(QStringLiteral("StringGrid1"));
    QCOMPARE(protocol->geometry(), QRect(place, QSize(395, 248)));
    QCOMPARE(table->parentWidget(), protocol);
    QCOMPARE(table->geometry(), protocol->rect());
    QCOMPARE(table->columnCount(), 5);
    QCOMPARE(table->rowCount(), 25);
    const QStringList headers {"Шаг", "Левый берег", boatHeader, "Направление", "Правый берег"};
    for (int column = 0; column < 5; ++column) {
        QCOMPARE(table->item(0, column)->text(), headers[column]);
        QCOMPARE(table->columnWidth(column), widths[column]);
    }
    for (int row = 1; row <= 24; ++row) {
        QCOMPARE(table->item(row, 0)->text(), QString::number(row));
        // protocolRow() leaves out the step number and joins the other four cells with bars, so an
        // unused row reads as three bars.
        QCOMPARE(protocolRow(window.get(), row), QStringLiteral("|||"));
    }

    // The pupil can select a cell but not edit it.
    play(window.get(), solution.section(u';', 0, 0));
    QTableWidgetItem *cell = table->item(1, 1);
    const QString written = cell->text();
    QVERIFY(!written.isEmpty());
    table->scrollToItem(cell);
    const QPoint centre = table->visualItemRect(cell).center();
    // A double click, F2 and plain typing are the usual ways into editing an item view. An editor
    // would appear as a line edit inside the viewport, so its absence is checked along with the
    // missing flag and the unchanged text.
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, centre);
    QTest::keyClick(table->viewport(), Qt::Key_F2);
    QTest::keyClicks(table->viewport(), QStringLiteral("x"));
    QVERIFY(table->viewport()->findChildren<QLineEdit *>().isEmpty());
    QVERIFY(!(cell->flags() & Qt::ItemIsEditable));
    QCOMPARE(cell->text(), written);
    QVERIFY(table->item(0, 1)->text() == headers[1]);
    // Shows that the clicks really reached the cell; without this the test would also pass if they
    // had landed elsewhere.
    QCOMPARE(table->currentItem(), cell);
}

void TestCrossingWindow::promptsAndTheirColours_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("colour");

    const QString noDirection = QStringLiteral("Выберите направление");
    const QString noPassenger = QStringLiteral("Выберите пассажира в лодке");
    // An empty script still makes play() attempt a crossing, with nothing ticked and no direction,
    // which is what brings up the prompt.
    QTest::newRow("nothing chosen") << "Form4"
                                    << "" << noDirection << kRed;
    QTest::newRow("a box but no direction: the direction is asked first") << "Form6"
                                                                          << "лиса" << noDirection << kRed;
    QTest::newRow("direction only in a fresh window: black") << "Form4"
                                                             << "->" << noPassenger << kBlack;
    QTest::newRow("direction only in a fresh tourists window: black") << "Form1"
                                                                      << "<-" << noPassenger << kBlack;
    // The first step sends a merchant leftwards from the left bank and is refused, which turns the
    // label red. The passenger prompt sets no colour of its own: it appears in whatever colour was
    // there before, so the same text is black, red or green in these rows.
    QTest::newRow("direction only after a refusal: red") << "Form5"
                                                         << "купец 1 <-; ->" << noPassenger << kRed;
    QTest::newRow("direction only after restarting a solved game: green")
        << "Form4" << solutions::kWolfGoatCabbage + "; заново; ->" << noPassenger << kGreen;
}

void TestCrossingWindow::promptsAndTheirColours()
{
    QFETCH(QString, form);
    QFETCH(QString, script);
    QFETCH(QString, text);
    QFETCH(QColor, colour);
    auto window = openWindow(form);
    play(window.get(), script);
    QCOMPARE(statusText(window.get()), text);
    QCOMPARE(statusColour(window.get()), colour);
    // An attempt that ends in a prompt clears the choice too: even the row that ticked "лиса" must
    // finish with no ticks, and the rows that chose a direction with none chosen.
    QVERIFY(tickedCaptions(window.get()).isEmpty());
    QCOMPARE(directionIndex(window.get()), -1);
}

void TestCrossingWindow::spaceOnABoxRunsTheSelectionRule()
{
    auto window = openWindow(QStringLiteral("Form4"));
    // The goat is ticked by mouse and the wolf by keyboard. Only the wolf may remain, so the rule
    // that replaces one passenger by another has to hang on the box being toggled by any means and
    // not on mouse events.
    clickBox(window.get(), QStringLiteral("коза"));
    QCheckBox *wolf = passengerBox(window.get(), QStringLiteral("волк"));
    wolf->setFocus();
    QTest::keyClick(wolf, Qt::Key_Space);
    QCOMPARE(tickedCaptions(window.get()), QStringList {QStringLiteral("волк")});
}

void TestCrossingWindow::acceptedStepEmptiesTheStatusButKeepsItsColour()
{
    auto window = openWindow(QStringLiteral("Form4"));
    // The boat and the wolf are both on the left, so a crossing to the left is refused and colours
    // the label red.
    play(window.get(), QStringLiteral("волк <-"));
    QCOMPARE(statusColour(window.get()), kRed);

    play(window.get(), QStringLiteral("коза ->"));
    QCOMPARE(statusText(window.get()), QString());
    QCOMPARE(statusColour(window.get()), kRed);
    // A row describes the state after the crossing, so the goat appears both in the boat and on
    // the right bank. It stands in row 1 because the refused attempt before it used up no row.
    QCOMPARE(protocolRow(window.get(), 1), QStringLiteral("волк кап |коза|->|коза "));
    QCOMPARE(pictureX(window.get(), 4), 530);
    QCOMPARE(pictureX(window.get(), 6), 500);

    play(window.get(), QStringLiteral("пусто <-"));
    QCOMPARE(protocolRow(window.get(), 2), QStringLiteral("волк кап |пусто|<-|коза "));
    QCOMPARE(protocolRow(window.get(), 3), QStringLiteral("|||"));
}

void TestCrossingWindow::restartAfterSuccess()
{
    auto window = openWindow(QStringLiteral("Form4"));
    // A second window that is never played supplies the starting positions, so no coordinates have
    // to be repeated here.
    const auto fresh = makeWindow(QStringLiteral("Form4"));
    play(window.get(), solutions::kWolfGoatCabbage);
    // Solving the puzzle locks both groups; only then does the later check that they are enabled
    // say something about the restart.
    QVERIFY(!groupsEnabled(window.get()));

    pressAgain(window.get());

    // Images 2 to 4 are the figures of this window and Image6 is its boat.
    for (int image : {2, 3, 4, 6})
        QCOMPARE(pictureX(window.get(), image), pictureX(fresh.get(), image));
    for (int row = 1; row <= 24; ++row)
        QCOMPARE(protocolRow(window.get(), row), QStringLiteral("|||"));
    QCOMPARE(statusText(window.get()), QString());
    QCOMPARE(statusColour(window.get()), kGreen);
    QVERIFY(groupsEnabled(window.get()));

    // Empty rows alone would not show that the step counter went back; the next accepted step has
    // to land in row 1.
    play(window.get(), QStringLiteral("коза ->"));
    QCOMPARE(protocolRow(window.get(), 1), QStringLiteral("волк кап |коза|->|коза "));
}

void TestCrossingWindow::restartKeepsTicksAndDirection()
{
    auto window = openWindow(QStringLiteral("Form1"));
    play(window.get(), QStringLiteral("Мать ->"));
    // This choice is made but not carried out, so it is still pending when the restart comes. The
    // restart puts back pictures and protocol and leaves the ticks and the direction alone.
    clickBox(window.get(), QStringLiteral("Отец"));
    chooseDirection(window.get(), Direction::Left);

    pressAgain(window.get());

    QCOMPARE(tickedCaptions(window.get()), QStringList {QStringLiteral("Отец")});
    QCOMPARE(directionIndex(window.get()), 1);
    QCOMPARE(pictureX(window.get(), 3), 144);
    QCOMPARE(protocolRow(window.get(), 1), QStringLiteral("|||"));
}

void TestCrossingWindow::reopeningKeepsTheGameAndWritesRowOneNext()
{
    auto window = openWindow(QStringLiteral("Form4"));
    // Two crossings bring the goat over and the boat back, so there is a position, a protocol and
    // then a pending tick to carry through closing.
    play(window.get(), QStringLiteral("коза ->; пусто <-"));
    clickBox(window.get(), QStringLiteral("волк"));

    window->close();
    QVERIFY(!window->isVisible());
    window->show();

    QCOMPARE(pictureX(window.get(), 4), 530);
    QCOMPARE(pictureX(window.get(), 6), 80);
    QCOMPARE(protocolRow(window.get(), 2), QStringLiteral("волк кап |пусто|<-|коза "));
    QCOMPARE(tickedCaptions(window.get()), QStringList {QStringLiteral("волк")});

    chooseDirection(window.get(), Direction::Right);
    pressGo(window.get());
    // Showing the window again sets only the step counter back. The game goes on, so the goat is
    // still listed on the right, yet the crossing is written over row 1 while row 2 keeps its text
    // from before closing.
    QCOMPARE(protocolRow(window.get(), 1), QStringLiteral("кап |волк|->|волк коза "));
    QCOMPARE(protocolRow(window.get(), 2), QStringLiteral("волк кап |пусто|<-|коза "));
}

void TestCrossingWindow::switchingWindowsDoesNotRestartTheCounter()
{
    auto window = openWindow(QStringLiteral("Form4"));
    play(window.get(), QStringLiteral("коза ->"));

    QWidget elsewhere;
    elsewhere.show();
    elsewhere.activateWindow();
    // Both waits are needed: the step below must be played after the window has truly lost and
    // regained activation. Only a new showing may reset the counter, so this step goes to row 2,
    // unlike in the reopening test.
    QVERIFY(QTest::qWaitForWindowActive(&elsewhere));
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));

    play(window.get(), QStringLiteral("пусто <-"));
    QCOMPARE(protocolRow(window.get(), 2), QStringLiteral("волк кап |пусто|<-|коза "));
}

void TestCrossingWindow::protocolGrowsPastTwentyFourSteps()
{
    auto window = openWindow(QStringLiteral("Form6"));
    QStringList steps {QStringLiteral("петух 1 + петух 2 ->")};
    // After the first crossing the boat is on the right, so even steps return to the left and odd
    // ones go to the right; a wrong parity would be refused and write no row. Together with the
    // first step this makes 30 crossings.
    for (int step = 2; step <= 30; ++step)
        steps << (step % 2 == 0 ? QStringLiteral("пусто <-") : QStringLiteral("пусто ->"));
    play(window.get(), steps.join(u';'));

    QCOMPARE(statusText(window.get()), QString());
    QTableWidget *table = grid(window.get());
    // One header and 30 steps make 31 rows. Rows past 24 are added with their own numbers, and a
    // restart cuts the table back to 25.
    QCOMPARE(table->rowCount(), 31);
    QCOMPARE(table->item(25, 0)->text(), QStringLiteral("25"));
    QCOMPARE(table->item(30, 0)->text(), QStringLiteral("30"));
    QCOMPARE(protocolRow(window.get(), 24), QStringLiteral("Л З1 З2 |пусто|<-|П1 П2 "));
    QCOMPARE(protocolRow(window.get(), 25), QStringLiteral("Л З1 З2 |пусто|->|П1 П2 "));
    QCOMPARE(protocolRow(window.get(), 30), QStringLiteral("Л З1 З2 |пусто|<-|П1 П2 "));

    pressAgain(window.get());
    QCOMPARE(table->rowCount(), 25);
    QCOMPARE(protocolRow(window.get(), 24), QStringLiteral("|||"));
    play(window.get(), QStringLiteral("петух 1 + петух 2 ->"));
    QCOMPARE(protocolRow(window.get(), 1), QStringLiteral("Л З1 З2 |П1 П2|->|П1 П2 "));
}

void TestCrossingWindow::protocolTableShowsWhatWasWrittenBeforeItWasBuilt()
{
    QWidget window;
    // The grid is declared after its parent window, so it is destroyed first and takes itself out
    // of the window's children. In the reverse order the window would try to delete an object on
    // the stack.
    ProtocolGrid protocol(u"На пароме", {40, 90, 80, 90, 90}, &window);
    protocol.setCell(2, 3, QStringLiteral("->"));
    // Writing to row 27 lies beyond the 24 prepared steps and happens before any table exists, so
    // the grid has to keep both the text and the larger row count by itself.
    protocol.setCell(27, 1, QStringLiteral("Л З1 З2 "));
    // Nothing of Qt's table is made until the protocol is shown or asked for it.
    QVERIFY(window.findChildren<QTableView *>().isEmpty());

    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // Showing built it.
    const QList<QTableView *> views = window.findChildren<QTableView *>();
    QCOMPARE(views.size(), 1);
    // The list of views is taken before this call on purpose: table() builds the table when asked,
    // so calling it first would hide whether showing alone had built it.
    QTableWidget *table = protocol.table();
    QCOMPARE(views.first(), table);
    QVERIFY(table->isVisible());
    // The row count is the highest written row plus the header: 27 + 1.
    QCOMPARE(table->rowCount(), 28);
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("На пароме"));
    QCOMPARE(table->item(27, 0)->text(), QStringLiteral("27"));
    QCOMPARE(table->item(27, 1)->text(), QStringLiteral("Л З1 З2 "));
    QCOMPARE(table->item(27, 1)->toolTip(), QStringLiteral("Л З1 З2 "));
    QCOMPARE(table->item(2, 3)->text(), QStringLiteral("->"));
    // Cells of the four content columns can be selected but not edited, while a step number is
    // only enabled. That keeps the number column out of every selection.
    QCOMPARE(table->item(2, 3)->flags(), Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    QCOMPARE(table->item(27, 0)->flags(), Qt::ItemIsEnabled);

    // Once built, the table follows every later change.
    protocol.setCell(29, 4, QStringLiteral("П1 П2 "));
    // Row 29 is written while the table ends at row 27, so the table grows by two; the skipped row
    // 28 still gets its step number.
    QCOMPARE(table->rowCount(), 30);
    QCOMPARE(table->item(28, 0)->text(), QStringLiteral("28"));
    QCOMPARE(table->item(29, 4)->text(), QStringLiteral("П1 П2 "));
    // Clearing goes back to the header and 24 empty steps in both the grid's own data and the
    // built table.
    protocol.clearSteps();
    QCOMPARE(table->rowCount(), 25);
    QCOMPARE(protocol.rowCount(), 25);
    QCOMPARE(table->item(2, 3)->text(), QString());
    QCOMPARE(protocol.cell(2, 3), QString());
}

void TestCrossingWindow::ctrlCCopiesTheWholeUsedProtocol_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QString>("copied");

    const QString boat = QStringLiteral("Шаг\tЛевый берег\tВ лодке\tНаправление\tПравый берег\n");
    const QString ferry = QStringLiteral("Шаг\tЛевый берег\tНа пароме\tНаправление\tПравый берег\n");
    QTest::newRow("nothing played yet: the header") << "Form4"
                                                    << "заново" << boat;
    QTest::newRow("tourists") << "Form1"
                              << "Брат 1 + Брат 2 ->" << boat + "1\tО М \tБ1, Б2\t->\tБ1 Б2 \n";
    // The middle step sends the wolf left while the boat is on the right, so it is refused. The
    // copied text therefore goes from step 1 straight to the empty return as step 2.
    QTest::newRow("wolf, goat, cabbage; a refusal writes no row")
        << "Form4"
        << "коза ->; волк <-; пусто <-"
        << boat + "1\tволк кап \tкоза\t->\tкоза \n2\tволк кап \tпусто\t<-\tкоза \n";
    QTest::newRow("merchants") << "Form5"
                               << "купец 1 + разбойник 1 ->" << boat + "1\tК2 К3 Р2 Р3 \tК1 Р1\t->\tК1 Р1 \n";
    QTest::newRow("ferry") << "Form6"
                           << "петух 1 + петух 2 ->" << ferry + "1\tЛ З1 З2 \tП1 П2\t->\tП1 П2 \n";
    QTest::newRow("wolves and dog") << "Form7"
                                    << "коза + собака ->" << ferry + "1\tВ1 В2 кап \tК С\t->\tК С \n";
}

void TestCrossingWindow::ctrlCCopiesTheWholeUsedProtocol()
{
    QFETCH(QString, form);
    QFETCH(QString, script);
    QFETCH(QString, copied);
    auto window = openWindow(form);
    play(window.get(), script);
    QTableWidget *table = grid(window.get());
    table->setFocus();
    // With no cell selected, Ctrl+C means the whole used protocol: the header and the rows written
    // so far, with step numbers and without the unused rows. A selection left over here would test
    // the other rule.
    QVERIFY(table->selectedItems().isEmpty());
    emptyClipboard();

    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);

    // The clipboard owns this object and may replace it with the next copy, so it is read right
    // away and not kept.
    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(data->text(), copied);
    QVERIFY(data->hasHtml());
    QVERIFY(data->html().contains(QStringLiteral("<th>Шаг</th>")));
    // The same copy carries plain text and HTML, and both are brought to a list of rows so that
    // they must agree cell by cell, header included.
    QCOMPARE(htmlTable(data->html()), tabTable(copied));
}

void TestCrossingWindow::copyingSelectedCells_data()
{
    QTest::addColumn<QString>(
        "clicks"); // "row,column" with an optional "shift " or "ctrl " before, or "Ctrl+A"
    QTest::addColumn<QString>("copied");
    QTest::addColumn<bool>("header");

    // The rows played below: "волк кап |коза|->|коза ", "волк кап |пусто|<-|коза ",
    // "кап |волк|->|волк коза ".
    QTest::newRow("one cell") << "1,3"
                              << "->\n"
                              << false;
    // The block spans columns 1 to 3 and misses the right bank, so the rows are not whole and come
    // without header and step numbers.
    QTest::newRow("a block") << "1,1; shift 2,3"
                             << "волк кап \tкоза\t->\nволк кап \tпусто\t<-\n"
                             << false;
    // Only rows and columns that hold a selected cell are copied: rows 1 and 3, columns 2 and 4.
    // The two corners that were not selected stay empty, so "коза" keeps the first column and
    // "волк коза " the second.
    QTest::newRow("cells apart keep their places") << "1,2; ctrl 3,4"
                                                   << "коза\t\n\tволк коза \n"
                                                   << false;
    // Selecting columns 1 to 4 counts as whole rows, since the step number cannot be selected; the
    // copy then adds that number and the header by itself.
    QTest::newRow("whole rows come with the header and the step numbers")
        << "2,1; shift 3,4"
        << "Шаг\tЛевый берег\tВ лодке\tНаправление\tПравый берег\n"
           "2\tволк кап \tпусто\t<-\tкоза \n3\tкап \tволк\t->\tволк коза \n"
        << true;
    QTest::newRow("Ctrl+A selects every used row")
        << "3,3; Ctrl+A"
        << "Шаг\tЛевый берег\tВ лодке\tНаправление\tПравый берег\n"
           "1\tволк кап \tкоза\t->\tкоза \n2\tволк кап \tпусто\t<-\tкоза \n3\tкап \tволк\t->\tволк коза \n"
        << true;
}

void TestCrossingWindow::copyingSelectedCells()
{
    QFETCH(QString, clicks);
    QFETCH(QString, copied);
    QFETCH(bool, header);
    auto window = openWindow(QStringLiteral("Form4"));
    play(window.get(), QStringLiteral("коза ->; пусто <-; волк ->"));
    QTableWidget *table = grid(window.get());
    for (QString click : clicks.split(u';')) {
        click = click.trimmed();
        if (click == QLatin1String("Ctrl+A")) {
            QTest::keyClick(table, Qt::Key_A, Qt::ControlModifier);
            continue;
        }
        Qt::KeyboardModifiers modifiers;
        if (click.startsWith(QLatin1String("shift ")))
            modifiers = Qt::ShiftModifier;
        if (click.startsWith(QLatin1String("ctrl ")))
            modifiers = Qt::ControlModifier;
        // The last word is the cell's address with or without a modifier before it: "shift 2,3"
        // and "2,3" both give row 2 and column 3.
        const QStringList place = click.section(u' ', -1).split(u',');
        clickCell(table, place[0].toInt(), place[1].toInt(), modifiers);
    }
    // The marker is set after all clicks and immediately before the copy, so whatever is read
    // afterwards comes from Ctrl+C alone.
    emptyClipboard();

    QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);

    const QMimeData *data = QGuiApplication::clipboard()->mimeData();
    QCOMPARE(data->text(), copied);
    QCOMPARE(htmlTable(data->html()), tabTable(copied));
    QCOMPARE(data->html().contains(QLatin1String("<th>")), header);
}

void TestCrossingWindow::contextMenuSelectsAllAndCopiesWithoutEditing()
{
    auto window = openWindow(QStringLiteral("Form6"));
    play(window.get(), QStringLiteral("петух 1 + петух 2 ->; петух 1 <-; лиса + петух 1 ->"));
    QTableWidget *table = grid(window.get());
    clickCell(table, 2, 2);
    QStringList before;
    for (int row = 0; row <= 24; ++row)
        for (int column = 0; column < 5; ++column)
            before << table->item(row, column)->text();

    // The real menu, opened by a right click through the window system.
    QStringList offered;
    // The timer is set before the click because a menu that runs its own event loop would keep the
    // click from returning. The callback then runs inside that loop, notes the entries, triggers
    // the second one, which selects everything, and closes the menu. If no popup is active it
    // returns and the list stays empty.
    QTimer::singleShot(0, table, [&offered] {
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return;
        for (QAction *action : menu->actions())
            offered << action->text() + u' ' + action->shortcut().toString();
        menu->actions().at(1)->trigger();
        menu->close();
    });
    const QRect cell = table->visualItemRect(table->item(2, 2));
    // The click is sent to the native window's handle and not to the viewport, so Qt has to find
    // the widget and raise the context menu event itself. The cell's centre is therefore
    // translated from viewport to window coordinates.
    QTest::mouseClick(
        window->windowHandle(), Qt::RightButton, {}, table->viewport()->mapTo(window.get(), cell.center()));
    // The comparison is retried because the callback may run only after the click has returned. An
    // entry with neither text nor shortcut contributes the lone space that was put between the
    // two.
    QTRY_COMPARE(offered, (QStringList {"Копировать Ctrl+C", "Выделить всё Ctrl+A", " ", "Карта задачи… F3"}));

    // Three crossings were accepted, so the selection is one block of rows 1 to 3 and columns 1 to
    // 4, without the header, the step numbers or the unused rows.
    const QList<QTableWidgetSelectionRange> ranges = table->selectedRanges();
    QCOMPARE(ranges.size(), 1);
    QCOMPARE(ranges[0].topRow(), 1);
    QCOMPARE(ranges[0].bottomRow(), 3);
    QCOMPARE(ranges[0].leftColumn(), 1);
    QCOMPARE(ranges[0].rightColumn(), 4);

    emptyClipboard();
    table->actions().at(0)->trigger();
    const QString copied = QGuiApplication::clipboard()->text();
    // One header line and three steps, each closed by a newline, give four.
    QCOMPARE(copied.count(u'\n'), 4);
    QVERIFY(copied.startsWith(QStringLiteral("Шаг\tЛевый берег\tНа пароме")));
    QVERIFY(copied.endsWith(QStringLiteral("3\tЗ1 З2 \tЛ П1\t->\tЛ П1 П2 \n")));

    // Copying is all the teacher's keys do: no cell can be edited and every text stays.
    QTest::keyClick(table, Qt::Key_F2);
    QTest::keyClicks(table, QStringLiteral("x"));
    QVERIFY(table->viewport()->findChildren<QLineEdit *>().isEmpty());
    QStringList after;
    for (int row = 0; row <= 24; ++row)
        for (int column = 0; column < 5; ++column)
            after << table->item(row, column)->text();
    QCOMPARE(after, before);
}

// A figure that starts on the right stands there when the window opens and again after «Заново»;
// a puzzle with a limit says it before the first crossing, and again after «Заново».
void TestCrossingWindow::eachFigureStartsOnItsOwnBank()
{
    // QT_TESTCASE_SOURCEDIR is a string literal set at build time, so the path is joined by the
    // compiler and does not depend on the directory the test is started from.
    auto window = openPuzzle(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../puzzles/swap-banks.toml"));
    // A reference into the window, valid as long as the window lives; the lambdas below capture it
    // and the window by reference.
    const WindowLayout &layout = window->windowLayout();
    const auto x = [&](int figure) { return window->findChild<QWidget *>(QStringLiteral("Image%1").arg(figure + 2))->x(); };
    const auto check = [&] {
        // The bank comes from the puzzle and the coordinate from the layout, so the check holds
        // for whichever two figures start on the right. The five indices are those of this puzzle
        // file.
        for (int f = 0; f < 5; ++f) {
            const bool right = window->puzzle().startRight.has(f);
            QCOMPARE(x(f), right ? layout.figures[std::size_t(f)].rightX : layout.figures[std::size_t(f)].leftX);
        }
    };
    QCOMPARE(window->puzzle().startRight.count(), 2);
    check();
    // Makes sure that the banks differ for figure 2; with equal coordinates the check would pass
    // wherever it stood.
    QVERIFY(layout.figures[2].rightX != layout.figures[2].leftX);
    window->findChild<QPushButton *>(QStringLiteral("Button3"))->click();
    check();
    // This puzzle announces nothing at the start, so its status is empty after a restart, in
    // contrast to the limited one below.
    QCOMPARE(statusLabel(window.get())->text(), QString());

    auto limited = openPuzzle(QStringLiteral(QT_TESTCASE_SOURCEDIR "/../puzzles/seven-crossings.toml"));
    // Before any crossing the full limit of 7 remains and 0 are made. The restart has to write the
    // same sentence again instead of emptying the label as it does for a puzzle without a limit.
    const QString said = QStringLiteral("Переправ осталось: 7. Переправ сделано: 0, цель — решить за 7.");
    QCOMPARE(statusLabel(limited.get())->text(), said);
    limited->findChild<QPushButton *>(QStringLiteral("Button3"))->click();
    QCOMPARE(statusLabel(limited.get())->text(), said);
}

// The class with Q_OBJECT is declared in this source file, so the moc output has to be included
// after it; without that its meta-object would be undefined at link time.
VELMIRY_TEST_MAIN(TestCrossingWindow)
#include "tst_crossingwindow.moc"
