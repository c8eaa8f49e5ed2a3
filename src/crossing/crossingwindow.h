// The window every crossing puzzle is played in: pictures, passengers, direction, protocol, verdicts.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crossing.h"

#include <QDialog>
#include <QRect>

#include <array>
#include <vector>

class QLabel;
class QPushButton;

namespace velmiry {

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

    const Puzzle &puzzle() const { return m_puzzle; }
    // The positions of the current protocol: where its first row starts, then one per accepted step.
    const std::vector<Banks> &plan() const { return m_plan; }

signals:
    void solved();
    // After an accepted step, «Заново» and each opening of the window.
    void planChanged();
    // F3 or «Карта задачи…» in the protocol's menu.
    void mapRequested();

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
    // Tells assistive technology on which bank every figure and the boat stand.
    void describeBanks();
    void setGroupsEnabled(bool enabled);

    const Puzzle &m_puzzle;
    int I = 1;
    SelectionMemory m_memory;
    std::vector<Banks> m_plan;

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
