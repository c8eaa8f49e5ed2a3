// The window every crossing puzzle is played in: pictures, passengers, direction, protocol, verdicts.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crossing.h"

#include <QDialog>
#include <QRect>

#include <array>
#include <span>
#include <vector>

class QLabel;
class QPushButton;

namespace velmiry {

class CheckGroup;
class Picture;
class ProtocolGrid;
class RadioGroup;
class StatementBox;

// A figure's or the boat's picture: where it stands on each bank, its fixed top, its size, its drawing.
struct Place
{
    int leftX;
    int rightX;
    int top;
    int width;
    int height;
    QStringView picture; // name of the drawing in the resources

    constexpr int x(Bank bank) const { return bank == Bank::Left ? leftX : rightX; }
};

// Where a puzzle window puts its pictures and its common controls.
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
    std::span<const Place> figures; // in the puzzle's listing order
    Place boat;
    int boatImage; // number in the boat picture's object name
};

class CrossingWindow : public QDialog
{
    Q_OBJECT
public:
    CrossingWindow(const Puzzle &puzzle, const WindowLayout &layout, const QString &statement);

    const Puzzle &puzzle() const { return m_model.puzzle(); }
    const WindowLayout &windowLayout() const { return m_layout; }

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
    // Places every picture at its bank's x and tells assistive technology where each one stands.
    void showBanks();
    // Writes the left-bank listing into column 1 of protocol row `row`.
    void LEV(int row, const QString &text);
    // Writes the right-bank listing into column 4 of protocol row `row`.
    void PR(int row, const QString &text);
    void succeed();
    void fail(const QString &message);
    void setStatusColour(const QColor &colour);
    // Shows a status text and announces it to assistive technology, an emptied label too.
    void setStatusText(const QString &text);
    void setGroupsEnabled(bool enabled);

    CrossingModel m_model;
    const WindowLayout &m_layout;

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
};

} // namespace velmiry
