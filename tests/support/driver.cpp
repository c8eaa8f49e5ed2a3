// Pupil-like driving of the crossing windows for the GUI tests.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "driver.h"

#include "crossingwindow.h"
#include "forms.h"
#include "unit2.h"
#include "unit3.h"

#include "protocolgrid.h"
#include "script.h"
#include "statementbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QStyleOptionButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace velmiry::test {

namespace {

// Looked up afresh on each call and given in child order, so the window must already have its
// CheckGroup1. The selection helpers below all go through this list.
QList<QCheckBox *> boxes(QWidget *window)
{
    return window->findChild<QGroupBox *>(QStringLiteral("CheckGroup1"))->findChildren<QCheckBox *>();
}

// The order matters here: directionIndex() returns a position in this list, and chooseDirection()
// uses the Direction value as one.
QList<QRadioButton *> radios(QWidget *window)
{
    return window->findChild<QGroupBox *>(QStringLiteral("RadioGroup1"))->findChildren<QRadioButton *>();
}

// Asks the button's own style where it draws the indicator, in the button's coordinates. The
// middle of the whole widget would not do: a box stretched wider than its caption ignores clicks
// beyond the text.
QPoint indicatorCentre(QAbstractButton *button, QStyle::SubElement indicator)
{
    QStyleOptionButton option;
    option.initFrom(button);
    return button->style()->subElementRect(indicator, &option, button).center();
}

} // namespace

QCheckBox *passengerBox(QWidget *window, const QString &caption)
{
    for (QCheckBox *box : boxes(window))
        if (box->text() == caption)
            return box;
    // qFatal ends the process, so callers never get a null box and need no check.
    qFatal("no passenger box \"%s\"", qPrintable(caption));
}

QStringList tickedCaptions(QWidget *window)
{
    QStringList ticked;
    for (QCheckBox *box : boxes(window))
        if (box->isChecked())
            ticked << box->text();
    return ticked;
}

QWidgetList programWindows()
{
    return {Form3, Form1, Form2, Form4, Form5, Form6, Form7};
}

QWidget *topLevelWindow(const QString &name)
{
    // The program's own windows are tried before Qt's list, and an entry that is null is passed
    // over.
    for (QWidget *window : programWindows())
        if (window && window->objectName() == name)
            return window;
    for (QWidget *top : QApplication::topLevelWidgets())
        if (top->objectName() == name)
            return top;
    // qFail only records the failure and comes back, so the caller still gets null and has to stop
    // by itself.
    QTest::qFail(qPrintable(QStringLiteral("no window is called \"%1\"").arg(name)), __FILE__, __LINE__);
    return nullptr;
}

// The position in radios() of the checked button, or -1 while none is checked.
int directionIndex(QWidget *window)
{
    const QList<QRadioButton *> buttons = radios(window);
    for (int i = 0; i < buttons.size(); ++i)
        if (buttons[i]->isChecked())
            return i;
    return -1;
}

void clickBox(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, indicatorCentre(box, QStyle::SE_CheckBoxIndicator));
}

void clickBox(QWidget *window, const QString &caption)
{
    clickBox(passengerBox(window, caption));
}

void selectExactly(QWidget *window, const QStringList &captions)
{
    // One click can make the selection rule untick another box, so a single pass may not be
    // enough. If ticking B unticks A, the next round finds A wrong and clicks it again. Each box's
    // state is read just before its click, so changes made earlier in the round count.
    for (int round = 0; round < 4; ++round) {
        for (QCheckBox *box : boxes(window))
            if (box->isChecked() != captions.contains(box->text()))
                clickBox(box);
        const QStringList ticked = tickedCaptions(window);
        // Compared as sets, so neither the order of the captions nor a repeated one matters.
        if (QSet<QString>(ticked.begin(), ticked.end()) == QSet<QString>(captions.begin(), captions.end()))
            return;
    }
    // A script that asks for a selection the window cannot take is a fault of the test or of the rule.
    QTest::qFail(qPrintable(QStringLiteral("cannot tick exactly \"%1\"; ticked: \"%2\"")
                                .arg(captions.join(QStringLiteral(" + ")),
                                    tickedCaptions(window).join(QStringLiteral(" + ")))),
        __FILE__, __LINE__);
}

// The direction must be a real bank, since its value indexes the buttons; play() leaves the call
// out for Direction::None.
void chooseDirection(QWidget *window, Direction direction)
{
    QRadioButton *button = radios(window).at(int(direction));
    QTest::mouseClick(button, Qt::LeftButton, {}, indicatorCentre(button, QStyle::SE_RadioButtonIndicator));
}

QWidget *nextTabStop(QWidget *widget)
{
    // The focus chain is a ring, so the walk ends at the widget itself when no other one takes
    // Tab.
    QWidget *next = widget->nextInFocusChain();
    while (next != widget && !(next->focusPolicy() & Qt::TabFocus))
        next = next->nextInFocusChain();
    return next;
}

void click(QAbstractButton *button)
{
    QTest::mouseClick(button, Qt::LeftButton);
}

void clickAsTheSystem(QWidget *widget)
{
    // The click goes to the native window, in its coordinates, hence the mapping of the widget's
    // centre. The top-level window must have been shown before, or it has no window handle.
    QWidget *top = widget->window();
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, widget->mapTo(top, widget->rect().center()));
}

void pressGo(QWidget *window)
{
    click(window->findChild<QPushButton *>(QStringLiteral("Button1")));
}

void pressAgain(QWidget *window)
{
    click(window->findChild<QPushButton *>(QStringLiteral("Button3")));
}

void play(QWidget *window, const QString &script)
{
    // Again, Click and Reopen are finished inside their own branches; what gets past them is a
    // crossing, played as selection, direction, then go.
    for (const Action &action : parseScript(script)) {
        if (action.kind == Action::Again) {
            pressAgain(window);
            continue;
        }
        if (action.kind == Action::Click) {
            clickBox(window, action.captions.first());
            continue;
        }
        // The same window object is shown again, so it must outlive its closing.
        if (action.kind == Action::Reopen) {
            window->close();
            window->show();
            continue;
        }
        // With keepTicks the boxes stay as the earlier actions left them, and the captions are not
        // looked at.
        if (!action.keepTicks)
            selectExactly(window, action.captions);
        // Without a direction the radio buttons keep their earlier state, and go is pressed with
        // that.
        if (action.direction != Direction::None)
            chooseDirection(window, action.direction);
        pressGo(window);
    }
}

QTableWidget *protocolTable(QWidget *window)
{
    auto *grid = window->findChild<ProtocolGrid *>(QStringLiteral("StringGrid1"));
    return grid ? grid->table() : nullptr;
}

QPlainTextEdit *statementBox(QWidget *window)
{
    auto *statement = window->findChild<StatementBox *>(QStringLiteral("Memo1"));
    return statement ? statement->textBox() : nullptr;
}

QString protocolRow(QWidget *window, int row)
{
    // Column 0 is left out. A cell without an item counts as empty text, so the result has its
    // three bars even for a blank row: "|||".
    const QTableWidget *grid = protocolTable(window);
    QStringList cells;
    for (int column = 1; column < 5; ++column)
        cells << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
    return cells.join(u'|');
}

int protocolRowCount(QWidget *window)
{
    return protocolTable(window)->rowCount();
}

QLabel *statusLabel(QWidget *window)
{
    return window->findChild<QLabel *>(QStringLiteral("Label1"));
}

QString statusText(QWidget *window)
{
    return statusLabel(window)->text();
}

QColor statusColour(QWidget *window)
{
    return statusLabel(window)->palette().color(QPalette::WindowText);
}

// True only when both groups are enabled; one disabled group is enough for false.
bool groupsEnabled(QWidget *window)
{
    const bool passengers = window->findChild<QGroupBox *>(QStringLiteral("CheckGroup1"))->isEnabled();
    const bool direction = window->findChild<QGroupBox *>(QStringLiteral("RadioGroup1"))->isEnabled();
    return passengers && direction;
}

int pictureX(QWidget *window, int imageNumber)
{
    return window->findChild<QWidget *>(QStringLiteral("Image%1").arg(imageNumber))->x();
}

bool whileOpenedBy(QAbstractButton *opener, QWidget *window, const std::function<void()> &whileOpen)
{
    // The locals are captured by reference, which holds because this function is still running
    // while the modal window is open.
    bool opened = false;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, window, [&] {
        // Another modal window, or none, leaves `opened` false and the callback is not run.
        opened = QApplication::activeModalWidget() == window;
        if (!opened)
            return;
        whileOpen();
        // Closing ends the modal loop, and only then does the click below return.
        window->close();
    });
    // Started before the click, because the click does not return while the modal window is open;
    // the timer then fires from that window's own event loop.
    timer.start(0);
    clickAsTheSystem(opener);
    return opened;
}

} // namespace velmiry::test
