// Plays a crossing window as a pupil does: real clicks on its boxes, radio buttons and buttons.
#pragma once

#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

class QAbstractButton;
class QCheckBox;
class QLabel;
class QWidget;

namespace velmiry::test {

QCheckBox *passengerBox(QWidget *window, const QString &caption);
QStringList tickedCaptions(QWidget *window);
int directionIndex(QWidget *window);

// Clicks a check box inside its indicator, the way a mouse does.
void clickBox(QCheckBox *box);
void clickBox(QWidget *window, const QString &caption);
// Clicks boxes until exactly these are ticked, as a pupil would when the selection rule
// unticks one of them.
void selectExactly(QWidget *window, const QStringList &captions);
void chooseDirection(QWidget *window, const QString &arrow);
void click(QAbstractButton *button);
// Clicks through the window system, which (unlike a click sent to the widget) honours modality.
void clickAsTheSystem(QWidget *widget);
// The widget that Tab moves the focus to from `widget`.
QWidget *nextTabStop(QWidget *widget);
void pressGo(QWidget *window);
void pressAgain(QWidget *window);

// A script is a list of actions separated by ';':
//   "коза ->", "купец 1 + разбойник 1 <-"  tick exactly these, choose the direction, press "Перевезти";
//   "->"                                  choose the direction only and press "Перевезти";
//   "коза"                                tick only and press "Перевезти";
//   ""                                    press "Перевезти" with nothing chosen;
//   "заново"                              press "Заново".
void play(QWidget *window, const QString &script);

// Cells 1 to 4 of a protocol row joined by '|', exactly as written (listings end with a blank).
QString protocolRow(QWidget *window, int row);
int protocolRowCount(QWidget *window);

QLabel *statusLabel(QWidget *window);
QString statusText(QWidget *window);
QColor statusColour(QWidget *window);
bool groupsEnabled(QWidget *window);
int pictureX(QWidget *window, int imageNumber);

// Opens a window with the task menu's button (a modal exec) and runs `whileOpen` inside it;
// the window is then closed with its close command.
void whileOpenedBy(QAbstractButton *opener, QWidget *window, const std::function<void()> &whileOpen);

} // namespace velmiry::test
