// Playing with the keyboard alone: Tab order and its way out of the protocol, keys on every control,
// Enter without a hidden default button, Escape, F1, F10, and whole puzzles solved by keys.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver.h"
#include "forms.h"
#include "keyboard.h"
#include "catalogue.h"
#include "crossingwindow.h"
#include "solutions.h"
#include "testmain.h"
#include "unit2.h"
#include "unit3.h"
#include "windows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>

#include <memory>

using namespace velmiry;
using namespace velmiry::test;

namespace {

// The search goes through all descendants and gives null when the name is absent or belongs to
// another type, so T has to fit the widget: "Button3" can be asked for as a QPushButton or as a
// plain QWidget.
template <class T> T *child(QWidget *window, const char *name)
{
    return window->findChild<T *>(QString::fromLatin1(name));
}

// Builds the Tab order the test expects, starting at the protocol. The direction buttons are left
// out, as which of them Tab stops at depends on the state of the group; isDirection picks them out
// of a round instead.
QList<QWidget *> controlsOf(QWidget *window)
{
    QList<QWidget *> controls {protocolTable(window), child<QPushButton>(window, "Button1"),
        child<QPushButton>(window, "Button3")};
    // The boxes come in the order findChildren gives, so the comparison with a Tab round also
    // demands that Tab visits them in that order.
    for (QCheckBox *box : child<QGroupBox>(window, "CheckGroup1")->findChildren<QCheckBox *>())
        controls << box;
    controls << statementBox(window);
    return controls;
}

// Takes nothing but the widget, so that it can serve as the condition for keys::tabTo, removeIf
// and count_if. It finds the group through the widget's own window, and null, as when nothing has
// the focus, gives false.
bool isDirection(QWidget *widget)
{
    auto *group = widget ? widget->window()->findChild<QGroupBox *>(QStringLiteral("RadioGroup1")) : nullptr;
    return qobject_cast<QRadioButton *>(widget) && group && group->isAncestorOf(widget);
}

// Opens a window from the task menu with a key on its focused button; `whileOpen` runs inside.
void openByKey(QPushButton *opener, int key, QWidget *window, const std::function<void()> &whileOpen)
{
    // Queued before the key is pressed: the window opens modally and keys::press does not return
    // until it closes, so the callback has to run from the window's own event loop.
    QTimer::singleShot(0, window, [window, whileOpen] {
        if (QTest::qWaitForWindowActive(window))
            whileOpen();
        // Ends the modal loop even if the window never became active or the callback left it open;
        // otherwise the key press below would never return.
        if (window->isVisible())
            window->close();
    });
    // When Tab cannot reach the opener no key is pressed, and the caller sees it from the results
    // its callback did not fill in.
    if (keys::tabTo(opener))
        keys::press(key);
}

} // namespace

// The slots share one set of forms, and the task menu, Form3, stays open under them all. Tests of
// a single puzzle window get one of their own from openWindow, so a half-played puzzle does not
// pass from one test to the next.
class TestKeyboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void puzzleSolvedByKeysFromTheTaskMenu_data();
    void puzzleSolvedByKeysFromTheTaskMenu();
    void tabGoesRoundEveryControlAndOutOfTheProtocol_data();
    void tabGoesRoundEveryControlAndOutOfTheProtocol();
    void arrowsMoveInTheProtocolAndChooseTheDirection();
    void enterPressesOnlyTheFocusedButton();
    void aboutWindowFromTheKeyboard_data();
    void aboutWindowFromTheKeyboard();
    void tabLeavesTheAboutText();
    void escapeFromTheMenuBarGivesTheFocusBack_data();
    void escapeFromTheMenuBarGivesTheFocusBack();
    void ctrlEnterCarriesOutFromAnyControl_data();
    void ctrlEnterCarriesOutFromAnyControl();
    void ctrlEnterInTheSolvedState();
    void focusedControlIsMarked_data();
    void focusedControlIsMarked();
    void crossingTakesAtMostFourKeysFromAnyControl_data();
    void crossingTakesAtMostFourKeysFromAnyControl();
    void contextMenuFromTheKeyboard_data();
    void contextMenuFromTheKeyboard();

private:
    // Owned here so that the forms last as long as the test object: Form2 and Form3 are used in
    // slots long after initTestCase.
    std::unique_ptr<Forms> m_forms;
};

void TestKeyboard::initTestCase()
{
    // The forms have to exist before Form3 is used on the next line.
    m_forms = std::make_unique<Forms>();
    Form3->show();
    // Key presses go to the focused widget, and there is none to rely on until the window is
    // active.
    QVERIFY(QTest::qWaitForWindowActive(Form3));
}

// The window system gives the task menu the focus back when a window over it closes.
void TestKeyboard::init()
{
    Form3->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(Form3));
}

// Each row pairs a button of the task menu with the window it opens and the label there that has
// to report the solution. The opening keys vary over Space, Return and the keypad's Enter, so all
// three are tried on a focused button.
void TestKeyboard::puzzleSolvedByKeysFromTheTaskMenu_data()
{
    QTest::addColumn<QString>("opener");
    QTest::addColumn<int>("openKey");
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("solution");
    QTest::addColumn<QString>("mark");

    QTest::newRow("tourists, selection table") << "Button1" << int(Qt::Key_Space) << "Form1"
                                               << solutions::kTourists << "Label3";
    QTest::newRow("wolf, goat, cabbage") << "Button2" << int(Qt::Key_Return) << "Form4"
                                         << solutions::kWolfGoatCabbage << "Label2";
    QTest::newRow("merchants, selection memory") << "Button3" << int(Qt::Key_Return) << "Form5"
                                                 << solutions::kMerchantsInNine << "Label4";
    QTest::newRow("ferry") << "Button4" << int(Qt::Key_Space) << "Form6" << solutions::kFerryRoostersFirst
                           << "Label5";
    QTest::newRow("wolves and dog") << "Button5" << int(Qt::Key_Enter) << "Form7" << solutions::kWolvesAndDog
                                    << "Label6";
}

// Plays inside the modal window but checks after it has closed: a failing QVERIFY in the lambda
// would return from the lambda alone and the test would go on. The lambda therefore just records
// what it sees.
void TestKeyboard::puzzleSolvedByKeysFromTheTaskMenu()
{
    QFETCH(QString, opener);
    QFETCH(int, openKey);
    QFETCH(QString, form);
    QFETCH(QString, solution);
    QFETCH(QString, mark);
    QWidget *window = topLevelWindow(form);
    QVERIFY(window);

    // The starting values are those of a failure, so if the lambda never runs the first check
    // below stops the test.
    bool opened = false;
    QWidget *focusOnOpening = nullptr;
    bool played = false;
    QString failure;
    QString verdict;
    bool closedByEscape = false;
    openByKey(Form3->findChild<QPushButton *>(opener), openKey, window, [&] {
        // Being visible is not enough: the window has to be the modal one, which keeps the task
        // menu from taking input meanwhile.
        opened = QApplication::activeModalWidget() == window;
        focusOnOpening = keys::focused();
        played = keys::play(window, solution, &failure);
        // Read before Escape, while the window still shows the result of the last crossing.
        verdict = statusText(window);
        keys::press(Qt::Key_Escape);
        closedByEscape = !window->isVisible();
    });

    QVERIFY(opened);
    QCOMPARE(focusOnOpening, protocolTable(window));
    QVERIFY2(played, qPrintable(failure));
    QCOMPARE(verdict, QStringLiteral("Молодец! Ты выполнил задание!"));
    QVERIFY(closedByEscape);
    // The mark is read on the task menu after the puzzle window has closed, so the result must
    // have been carried over to Form3.
    QCOMPARE(Form3->findChild<QLabel *>(mark)->text(), QStringLiteral("Задача решена"));
    QVERIFY(QApplication::activeModalWidget() == nullptr);
}

// An empty script leaves the window as it opened. The others bring it to a state that can change
// the Tab order: a crossing made, a puzzle failed or a puzzle solved.
void TestKeyboard::tabGoesRoundEveryControlAndOutOfTheProtocol_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("script");
    QTest::newRow("tourists, fresh") << "Form1" << QString();
    QTest::newRow("wolf, goat, cabbage, after a choice of direction") << "Form4" << "коза ->";
    QTest::newRow("merchants, failed: groups disabled") << "Form5" << "купец 1 + купец 2 ->";
    QTest::newRow("ferry, fresh") << "Form6" << QString();
    QTest::newRow("wolves and dog, solved") << "Form7" << solutions::kWolvesAndDog;
}

// Takes a full round of Tab from the protocol and compares it with controlsOf, then takes the
// Shift+Tab round and demands the same stops in reverse.
void TestKeyboard::tabGoesRoundEveryControlAndOutOfTheProtocol()
{
    QFETCH(QString, form);
    QFETCH(QString, script);
    auto window = openWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QWidget *grid = protocolTable(window.get());
    QCOMPARE(keys::focused(), grid);
    if (!script.isEmpty()) {
        QString failure;
        QVERIFY2(keys::play(window.get(), script, &failure), qPrintable(failure));
        // Playing leaves the focus on some other control, while the comparisons below need a round
        // that starts and ends at the protocol.
        QVERIFY(keys::tabTo(grid));
    }

    const QList<QWidget *> forward = keys::tabRound();
    // A table can use Tab to go from cell to cell; coming back to it at the end of the round shows
    // that Tab got out.
    QCOMPARE(forward.last(), grid);
    QList<QWidget *> expected = controlsOf(window.get());
    const bool groupsOn = groupsEnabled(window.get());
    // Disabled boxes take no focus, so they drop out of the expected order. The test asks the
    // window whether the groups are on instead of naming the rows where they are off.
    if (!groupsOn)
        expected.erase(std::remove_if(expected.begin(), expected.end(),
                           [](QWidget *w) { return qobject_cast<QCheckBox *>(w); }),
            expected.end());
    // In the tab order: grid, "Перевезти", "Заново", the boxes, the direction, the statement.
    QList<QWidget *> withoutDirection = forward;
    // The direction is checked apart, below, so the lists can be compared without knowing which
    // radio button Tab stopped at.
    withoutDirection.removeIf(isDirection);
    // The round ends with its starting point, while controlsOf begins with it: "Перевезти",
    // "Заново", boxes, statement, grid becomes grid, "Перевезти", "Заново", boxes, statement.
    withoutDirection.prepend(withoutDirection.takeLast());
    QCOMPARE(withoutDirection, expected);
    // Compares two yes-or-no answers: the direction has to be met in the round when the groups are
    // on, and must not be when they are off.
    QCOMPARE(std::count_if(forward.begin(), forward.end(), isDirection) > 0, groupsOn);

    const QList<QWidget *> backward = keys::tabRound(true);
    QCOMPARE(backward.size(), forward.size());
    // Skips the grid at the end of the forward round, then puts it back last, because both rounds
    // end where they start: A, B, C, grid forward has to be C, B, A, grid backward.
    QList<QWidget *> reversed(forward.rbegin() + 1, forward.rend());
    reversed << grid;
    QCOMPARE(backward, reversed);

    // Each opening starts at the protocol again.
    QVERIFY(keys::tabTo(child<QWidget>(window.get(), "Button3")));
    // The same window object is shown again with its focus last on "Заново", so a window that kept
    // its old focus would fail here.
    window->close();
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QCOMPARE(keys::focused(), grid);
}

void TestKeyboard::arrowsMoveInTheProtocolAndChooseTheDirection()
{
    auto window = openWindow(QStringLiteral("Form4"));
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QTableWidget *grid = protocolTable(window.get());
    QCOMPARE(keys::focused(), grid);
    // Starts inside the table, so that Down and Right both have a cell to go to: 1,1 becomes 2,2.
    grid->setCurrentCell(1, 1);
    keys::press(Qt::Key_Down);
    keys::press(Qt::Key_Right);
    QCOMPARE(keys::focused(), grid);
    QCOMPARE(grid->currentRow(), 2);
    QCOMPARE(grid->currentColumn(), 2);

    const QList<QRadioButton *> directions
        = child<QGroupBox>(window.get(), "RadioGroup1")->findChildren<QRadioButton *>();
    // Reaching the group with Tab must not choose anything; the index stays -1 until an arrow is
    // pressed.
    QVERIFY(keys::tabTo(isDirection));
    QCOMPARE(directionIndex(window.get()), -1);
    // The focus starts on the first button, so Down chooses index 1. The next Down goes round from
    // the last button to 0, and Left goes round the other way, back to 1.
    keys::press(Qt::Key_Down);
    QCOMPARE(directionIndex(window.get()), 1);
    QCOMPARE(keys::focused(), directions[1]);
    keys::press(Qt::Key_Down);
    QCOMPARE(directionIndex(window.get()), 0);
    keys::press(Qt::Key_Left);
    QCOMPARE(directionIndex(window.get()), 1);

    // From nothing chosen, the arrows choose at once.
    pressGo(window.get());
    // Pressing "Перевезти" clears the direction, which gives the unchosen state needed for the
    // second half.
    QCOMPARE(directionIndex(window.get()), -1);
    QVERIFY(keys::tabTo(isDirection));
    // Which button Up chooses is left open; what matters is that one is chosen and that the focus
    // is on that same one.
    keys::press(Qt::Key_Up);
    QVERIFY(directionIndex(window.get()) != -1);
    QCOMPARE(keys::focused(), directions[directionIndex(window.get())]);
}

// Makes one crossing first, so that a stray restart would empty row 1, a stray crossing would fill
// row 2, and the real restart at the end has something to clear.
void TestKeyboard::enterPressesOnlyTheFocusedButton()
{
    auto window = openWindow(QStringLiteral("Form4"));
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QString failure;
    QVERIFY2(keys::play(window.get(), QStringLiteral("коза ->"), &failure), qPrintable(failure));
    // The cells of a row are joined by "|": who stays behind, who is in the boat, which way it
    // goes, and who is on the far bank afterwards. A row not yet used therefore reads "|||".
    QCOMPARE(protocolRow(window.get(), 1), QStringLiteral("волк кап |коза|->|коза "));

    // Enter on a box, the direction or the protocol presses nothing: "Перевезти" would say
    // "Выберите направление".
    for (QWidget *control : {static_cast<QWidget *>(passengerBox(window.get(), QStringLiteral("волк"))),
             static_cast<QWidget *>(protocolTable(window.get()))}) {
        QVERIFY(keys::tabTo(control));
        // Return is the main key and Enter the keypad's; Qt reports them as different keys, so
        // both are tried.
        keys::press(Qt::Key_Return);
        keys::press(Qt::Key_Enter);
        // The crossing has cleared the direction, so a hidden press of "Перевезти" would leave its
        // message here instead of an empty status.
        QCOMPARE(statusText(window.get()), QString());
    }
    QVERIFY(keys::tabTo(isDirection));
    keys::press(Qt::Key_Return);
    QCOMPARE(statusText(window.get()), QString());
    QCOMPARE(protocolRow(window.get(), 2), QStringLiteral("|||"));

    // Enter on "Заново" restarts and does not carry anybody across.
    QVERIFY(keys::tabTo(child<QWidget>(window.get(), "Button3")));
    keys::press(Qt::Key_Return);
    QCOMPARE(protocolRow(window.get(), 1), QStringLiteral("|||"));
    QCOMPARE(statusText(window.get()), QString());
    QCOMPARE(pictureX(window.get(), 4), 96);
    // Enter must not have closed the window either, as an accepted dialog would.
    QVERIFY(window->isVisible());
}

void TestKeyboard::aboutWindowFromTheKeyboard_data()
{
    // The keys are pressed in turn on the task menu: the last one opens the window, and one before
    // it moves to the menu bar.
    QTest::addColumn<QList<int>>("keysToOpen");
    QTest::newRow("F1") << QList<int> {Qt::Key_F1};
    QTest::newRow("F10 to the menu bar, then Enter") << QList<int> {Qt::Key_F10, Qt::Key_Return};
    QTest::newRow("Alt to the menu bar, then Space") << QList<int> {Qt::Key_Alt, Qt::Key_Space};
}

void TestKeyboard::aboutWindowFromTheKeyboard()
{
    QFETCH(QList<int>, keysToOpen);
    bool opened = false;
    bool memoFocused = false;
    bool closedByEscape = false;
    // Set before the keys, since the key that opens Form2 does not return until Form2 closes.
    QTimer::singleShot(0, Form2, [&] {
        opened = QApplication::activeModalWidget() == Form2 && QTest::qWaitForWindowActive(Form2);
        memoFocused = keys::focused() == Form2->Memo1;
        keys::press(Qt::Key_Escape);
        closedByEscape = !Form2->isVisible();
        // By now the answer to Escape is recorded; this close just makes sure that a window which
        // ignored Escape does not hold up the test.
        Form2->close();
    });
    // Alt is sent together with its own modifier, as a real press of that key is reported.
    for (int key : keysToOpen)
        keys::press(key, key == Qt::Key_Alt ? Qt::AltModifier : Qt::NoModifier);
    QVERIFY(opened);
    QVERIFY(memoFocused);
    QVERIFY(closedByEscape);
    // The menu bar must not keep an item highlighted after the window closes, or it would go on
    // taking the keys.
    QVERIFY(Form3->menuBar()->activeAction() == nullptr);
}

// A text box that takes Tab as input would put a tab character into the text, so comparing the
// text before and after shows whether it did.
void TestKeyboard::tabLeavesTheAboutText()
{
    const QString purpose = Form2->Memo1->toPlainText();
    bool focused = false;
    QTimer::singleShot(0, Form2, [&] {
        focused = QTest::qWaitForWindowActive(Form2) && keys::focused() == Form2->Memo1;
        keys::press(Qt::Key_Tab);
        keys::press(Qt::Key_Backtab);
        Form2->close();
    });
    keys::press(Qt::Key_F1);
    QVERIFY(focused);
    QCOMPARE(Form2->Memo1->toPlainText(), purpose);
}

void TestKeyboard::escapeFromTheMenuBarGivesTheFocusBack_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("F10") << int(Qt::Key_F10);
    QTest::newRow("Alt") << int(Qt::Key_Alt);
}

void TestKeyboard::escapeFromTheMenuBarGivesTheFocusBack()
{
    QFETCH(int, key);
    // Puts the focus on a chosen button, so that getting it back can be told from a return to some
    // default control.
    Form3->Button3->setFocus();
    keys::press(key, key == Qt::Key_Alt ? Qt::AltModifier : Qt::NoModifier);
    QCOMPARE(Form3->menuBar()->activeAction(), Form3->MenuItem1);
    keys::press(Qt::Key_Escape);
    QCOMPARE(keys::focused(), Form3->Button3);
    QVERIFY(Form3->menuBar()->activeAction() == nullptr);
}

// "protocol", "box", "direction" and "statement" are words the test turns into widgets; anything
// else is taken as an object name. On "Заново" the keys have to carry out the crossing, not
// restart.
void TestKeyboard::ctrlEnterCarriesOutFromAnyControl_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::newRow("protocol") << "protocol" << int(Qt::Key_Return);
    QTest::newRow("passenger box") << "box" << int(Qt::Key_Return);
    QTest::newRow("direction") << "direction" << int(Qt::Key_Enter);
    QTest::newRow("statement") << "statement" << int(Qt::Key_Return);
    QTest::newRow("Заново") << "Button3" << int(Qt::Key_Return);
}

void TestKeyboard::ctrlEnterCarriesOutFromAnyControl()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    auto window = openWindow(QStringLiteral("Form4"));
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // The cast in the first branch gives the whole chain the type QWidget *; the branches
    // otherwise have different pointer types that do not convert to one another.
    QWidget *widget = control == QLatin1String("box")
        ? static_cast<QWidget *>(passengerBox(window.get(), QStringLiteral("волк")))
        : control == QLatin1String("protocol")  ? protocolTable(window.get())
        : control == QLatin1String("statement") ? statementBox(window.get())
        : control == QLatin1String("direction")
        ? child<QGroupBox>(window.get(), "RadioGroup1")->findChildren<QRadioButton *>().first()
        : child<QWidget>(window.get(), qPrintable(control));
    // Shows that keys can reach the control; the focus is set again after the choices below, which
    // may move it.
    QVERIFY(keys::tabTo(widget));
    selectExactly(window.get(), {QStringLiteral("коза")});
    chooseDirection(window.get(), Direction::Right);
    widget->setFocus();

    keys::press(key, Qt::ControlModifier);
    // The goat has crossed once, the ticks are gone and the focus has not moved, so the pupil can
    // go on from the same control.
    QCOMPARE(protocolRow(window.get(), 1), QStringLiteral("волк кап |коза|->|коза "));
    QCOMPARE(tickedCaptions(window.get()), QStringList());
    QCOMPARE(keys::focused(), widget);
    // Again, with nothing chosen now: what "Перевезти" says.
    keys::press(key, Qt::ControlModifier);
    QCOMPARE(statusText(window.get()), QStringLiteral("Выберите направление"));
}

// With the puzzle solved and nothing chosen, the shortcut still has to act like "Перевезти": its
// message takes the place of the praise.
void TestKeyboard::ctrlEnterInTheSolvedState()
{
    auto window = openWindow(QStringLiteral("Form5"));
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    play(window.get(), solutions::kMerchantsInNine);
    QCOMPARE(statusText(window.get()), QStringLiteral("Молодец! Ты выполнил задание!"));
    protocolTable(window.get())->setFocus();
    keys::press(Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(statusText(window.get()), QStringLiteral("Выберите направление"));
}

void TestKeyboard::focusedControlIsMarked_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("protocol") << "protocol";
    QTest::newRow("button") << "Button1";
    QTest::newRow("box") << "box";
    QTest::newRow("direction") << "direction";
}

// The least width and height of the area a focus mark changes: about the height of a line of text.
constexpr int kFocusMarkSpan = 10;

// Draws the same control twice, without and with the focus, and measures the rectangle that holds
// all the pixels that differ.
void TestKeyboard::focusedControlIsMarked()
{
    QFETCH(QString, control);
    auto window = openWindow(QStringLiteral("Form5"));
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QWidget *widget = control == QLatin1String("box")
        ? static_cast<QWidget *>(passengerBox(window.get(), QStringLiteral("купец 1")))
        : control == QLatin1String("protocol")
        ? protocolTable(window.get())
        : control == QLatin1String("direction")
        ? child<QGroupBox>(window.get(), "RadioGroup1")->findChildren<QRadioButton *>().first()
        : child<QWidget>(window.get(), qPrintable(control));

    // The statement is not among the controls tested, so going there takes the focus off the one
    // being drawn.
    QVERIFY(keys::tabTo(statementBox(window.get())));
    const QImage unfocused = widget->grab().toImage();
    QVERIFY(keys::tabTo(widget));
    const QImage focused = widget->grab().toImage();
    // A mark the pupil can see: the changed pixels reach round a part of the control, not a speck.
    QCOMPARE(focused.size(), unfocused.size());
    // Starts empty and grows by union: changes at 3,2 and 40,20 give a rectangle of 38 by 19. An
    // outline counts by its full extent however thin it is, and no change at all gives 0 by 0.
    QRect changed;
    for (int y = 0; y < focused.height(); ++y)
        for (int x = 0; x < focused.width(); ++x)
            if (focused.pixel(x, y) != unfocused.pixel(x, y))
                changed |= QRect(x, y, 1, 1);
    // Both sides have to be long enough: a text cursor 1 pixel wide and 15 high would not count as
    // a mark.
    QVERIFY2(changed.width() >= kFocusMarkSpan && changed.height() >= kFocusMarkSpan,
        qPrintable(QStringLiteral("the focus changes only %1x%2 pixels").arg(changed.width()).arg(changed.height())));
}

// The rows pair each puzzle with a different starting control, so the limit of keys is tried from
// every kind of control across the five windows.
void TestKeyboard::crossingTakesAtMostFourKeysFromAnyControl_data()
{
    QTest::addColumn<QString>("form");
    QTest::addColumn<QString>("solution");
    QTest::addColumn<QString>("control");
    QTest::newRow("tourists, from the protocol") << "Form1" << solutions::kTourists << "protocol";
    QTest::newRow("wolf, goat, cabbage, from a box") << "Form4" << solutions::kWolfGoatCabbage << "box";
    QTest::newRow("merchants, from the statement") << "Form5" << solutions::kMerchantsInEleven << "statement";
    QTest::newRow("ferry, from the direction") << "Form6" << solutions::kFerryEmptyBackFirst << "direction";
    QTest::newRow("wolves and dog, from «Заново»") << "Form7" << solutions::kWolvesAndDog << "Button3";
}

void TestKeyboard::crossingTakesAtMostFourKeysFromAnyControl()
{
    QFETCH(QString, form);
    QFETCH(QString, solution);
    QFETCH(QString, control);
    auto window = openWindow(form);
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    // The last box is the one farthest along the group, so the shortcuts cannot depend on starting
    // at its beginning.
    QWidget *start = control == QLatin1String("box")
        ? static_cast<QWidget *>(window->findChild<QGroupBox *>(QStringLiteral("CheckGroup1"))
                                     ->findChildren<QCheckBox *>()
                                     .last())
        : control == QLatin1String("protocol")  ? protocolTable(window.get())
        : control == QLatin1String("statement") ? statementBox(window.get())
        : control == QLatin1String("direction")
        ? child<QGroupBox>(window.get(), "RadioGroup1")->findChildren<QRadioButton *>().first()
        : child<QWidget>(window.get(), qPrintable(control));
    QVERIFY(keys::tabTo(start));

    // The last crossing disables the groups, and with them a box or direction that had the focus.
    const qsizetype last = solution.lastIndexOf(u';');
    int mostKeys = 0;
    int lastKeys = 0;
    QString failure;
    // The crossings are parted by ";": of "A;B;C" this plays "A;B", and "C" is left for the second
    // call, after the focus has been checked.
    QVERIFY2(keys::playByAltKeys(window.get(), solution.left(last), &mostKeys, &failure), qPrintable(failure));
    // The keys leave the focus where it was, and the window as clicks leave it.
    QCOMPARE(keys::focused(), start);
    QCOMPARE(tickedCaptions(window.get()), QStringList());
    QCOMPARE(directionIndex(window.get()), -1);
    QVERIFY2(keys::playByAltKeys(window.get(), solution.mid(last + 1), &lastKeys, &failure), qPrintable(failure));
    QCOMPARE(statusText(window.get()), QStringLiteral("Молодец! Ты выполнил задание!"));
    // The limit holds for the solution as a whole, so the final crossing counts along with those
    // before it.
    mostKeys = std::max(mostKeys, lastKeys);
    QVERIFY2(mostKeys <= 4, qPrintable(QStringLiteral("a crossing took %1 keys").arg(mostKeys)));
}

// The modifiers travel as an int column and are turned back into Qt flags when the key is pressed.
// Shift matters here: F10 alone goes to the menu bar.
void TestKeyboard::contextMenuFromTheKeyboard_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("protocol, Shift+F10") << "protocol" << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    QTest::newRow("protocol, Menu") << "protocol" << int(Qt::Key_Menu) << int(Qt::NoModifier);
    QTest::newRow("statement, Shift+F10") << "statement" << int(Qt::Key_F10) << int(Qt::ShiftModifier);
    QTest::newRow("statement, Menu") << "statement" << int(Qt::Key_Menu) << int(Qt::NoModifier);
}

// Follows the window's accessible description as well as the menu: it is filled when the window
// opens, empty after the menu closes, and filled again when the window is next shown.
void TestKeyboard::contextMenuFromTheKeyboard()
{
    QFETCH(QString, control);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    auto window = openWindow(QStringLiteral("Form4"));
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    QWidget *widget = control == QLatin1String("protocol") ? static_cast<QWidget *>(protocolTable(window.get()))
                                                           : statementBox(window.get());
    QVERIFY(keys::tabTo(widget));
    QVERIFY(!window->accessibleDescription().isEmpty());

    QString opened;
    QString firstItem;
    // Set before the key, because the protocol's menu runs its own event loop inside keys::press
    // and has to be looked at and closed from there.
    QTimer::singleShot(0, window.get(), [&] {
        // With no popup, or one that is not a menu, this is null and the names stay empty, which
        // the checks below report.
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (menu) {
            opened = menu->accessibleName();
            // Finds the item a keyboard user should land on: separators and disabled items are
            // passed over.
            for (QAction *action : menu->actions())
                if (!action->isSeparator() && action->isEnabled()) {
                    firstItem = action->text();
                    break;
                }
            // The name is kept if the highlighted item is that first usable one. A different
            // highlight, or none at all, clears it, so an empty firstItem means a wrong start.
            if (menu->activeAction() != nullptr && menu->activeAction()->text() != firstItem)
                firstItem.clear();
            if (!menu->activeAction())
                firstItem.clear();
        }
        // Sent straight to the popup, which takes the keys while it is open; without it the
        // protocol's menu would go on blocking.
        if (QWidget *popup = QApplication::activePopupWidget())
            QTest::keyClick(popup, Qt::Key_Escape);
    });
    keys::press(key, Qt::KeyboardModifiers(modifiers));
    // The statement's menu does not block as the protocol's does; the timer looks at it a moment later.
    QTRY_COMPARE(opened, QStringLiteral("Контекстное меню"));
    QVERIFY2(!firstItem.isEmpty(), "the menu did not open on its first item");
    // Escape closes the menu and nothing else; coming back reads no statement again.
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(window->isVisible());
    // Asks the window for its own focus widget, which is known even if the window is not active
    // again yet.
    QCOMPARE(window->focusWidget(), widget);
    QCOMPARE(window->accessibleDescription(), QString());
    // The next opening of the window is heard with its statement again.
    window->close();
    // A plain hide and show of the same window is enough to bring the description back, equal to
    // the text in the statement box.
    window->show();
    QCOMPARE(window->accessibleDescription(), statementBox(window.get())->toPlainText());
}

VELMIRY_TEST_MAIN(TestKeyboard)
#include "tst_keyboard.moc"
