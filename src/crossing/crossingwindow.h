// The window every crossing puzzle is played in: pictures, passengers, direction, protocol, verdicts.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crossing.h"

#include <QDialog>
#include <QRect>
#include <QStringList>

#include <array>
#include <vector>

class QLabel;
class QPushButton;

namespace velmiry {

class Announcer;
class CheckGroup;
class Picture;
class ProtocolGrid;
class RadioGroup;
class StatementBox;

// Where a puzzle window puts its common controls.
struct WindowLayout
{
    QStringView caption;
    QRect geometry; // screen position and client size
    QRect river;
    QRect memo;
    QPoint grid;
    QStringView boatColumn; // header of the protocol's column 2
    std::array<int, 5> columnWidths;
    QRect status;
    bool statusBold; // bold and word-wrapped, or regular on one line
    QRect passengers;
    QStringView passengersCaption;
    QPoint directions;
    QPoint go;
    QPoint again;
    int boatImage; // number in the boat picture's object name
};

class CrossingWindow : public QDialog
{
    Q_OBJECT
public:
    CrossingWindow(const Puzzle &puzzle, const WindowLayout &layout, const QString &statement);

    void FormActivate();
    void Button1Click();
    void Button3Click();
    void CheckGroup1ItemClick(int Index);

signals:
    void solved();

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    Scene scene() const;
    void setScene(const Scene &scene);
    void LEV();
    void PR();
    void succeed();
    void fail(const QString &message);
    void setStatusColour(const QColor &colour);
    // Shows a status text and announces it to assistive technology, an emptied label too.
    void setStatusText(const QString &text);
    // Tells assistive technology on which bank every figure and the boat stand: the pictures, the
    // passenger boxes and the direction group.
    void describeBanks();
    // Speaks the step just carried out (if any) and every status text it showed, in one message.
    void announceStep(const QString &step);
    // Keys that a screen-reader user needs and that do nothing else: the position, Ctrl+Enter.
    void addSpokenKeys();
    void setGroupsEnabled(bool enabled);

    const Puzzle &m_puzzle;
    int I = 1;
    SelectionMemory m_memory;
    QStringList m_shownTexts; // status texts shown since the last press of a button


    Picture *Image1;
    std::vector<Picture *> m_figures;
    Picture *m_boat;
    ProtocolGrid *StringGrid1;
    CheckGroup *CheckGroup1;
    RadioGroup *RadioGroup1;
    QLabel *Label1;
    StatementBox *Memo1;
    QPushButton *Button1;
    QPushButton *Button3;
    Announcer *m_announcer;
};

} // namespace velmiry
