// Plays a crossing window as a pupil does: real clicks on its boxes, radio buttons and buttons.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crossing.h"

#include <QWidget>
#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QTableWidget;
class QWidget;

namespace velmiry::test {

// The top-level window of that object name; a name no window has fails the running test.
// The program's windows by their globals, task menu first; asking makes the ones not made yet.
QWidgetList programWindows();
// A window by its object name: one of the program's, or any other top-level window.
QWidget *topLevelWindow(const QString &name);
QCheckBox *passengerBox(QWidget *window, const QString &caption);
QStringList tickedCaptions(QWidget *window);
int directionIndex(QWidget *window);

// Clicks a check box inside its indicator, the way a mouse does.
void clickBox(QCheckBox *box);
void clickBox(QWidget *window, const QString &caption);
// Clicks boxes until exactly these are ticked, as a pupil would when the selection rule
// unticks one of them; the running test fails when that cannot be done.
void selectExactly(QWidget *window, const QStringList &captions);
void chooseDirection(QWidget *window, Direction direction);
void click(QAbstractButton *button);
// Clicks through the window system, which (unlike a click sent to the widget) honours modality.
void clickAsTheSystem(QWidget *widget);
// The widget that Tab moves the focus to from `widget`.
QWidget *nextTabStop(QWidget *widget);
void pressGo(QWidget *window);
void pressAgain(QWidget *window);

// Plays a script in the notation of script.h through the window's controls.
void play(QWidget *window, const QString &script);

// The table the protocol shows in, built if the window has not been shown yet.
QTableWidget *protocolTable(QWidget *window);
// The text box the statement shows in, made if the window has not been shown yet.
QPlainTextEdit *statementBox(QWidget *window);
// Cells 1 to 4 of a protocol row joined by '|', exactly as written (listings end with a blank).
QString protocolRow(QWidget *window, int row);
int protocolRowCount(QWidget *window);

QLabel *statusLabel(QWidget *window);
QString statusText(QWidget *window);
QColor statusColour(QWidget *window);
bool groupsEnabled(QWidget *window);
int pictureX(QWidget *window, int imageNumber);

// Opens a window with the task menu's button (a modal exec) and runs `whileOpen` inside it;
// the window is then closed with its close command. False when the button opened no modal
// `window`; `whileOpen` has then run nowhere.
bool whileOpenedBy(QAbstractButton *opener, QWidget *window, const std::function<void()> &whileOpen);

} // namespace velmiry::test
