// The window made for a puzzle file that brings no layout of its own.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "bandlayout.h"
#include "puzzlefile.h"

#include <vector>

class QLayout;
class QWidget;

namespace velmiry {

// A made window's layout and what only a made window has.
// How the passengers, the direction and the buttons stand under the status.
enum class ControlGroups {
    Row, // the passengers beside the direction, the buttons in a row under both
    Stacked, // the passengers beside the direction with the buttons under it
    Column, // the passengers over the direction, the buttons beside it: for long names on a narrow screen
};

struct MadeLayout
{
    WindowLayout window;
    int boxColumns = 1; // the passenger boxes fill this many columns, each from the top
    bool statementScrolls = false; // whether the statement's box is lower than its text
    bool whole = false; // whether the window fits the room it was made for without scrolling
    BandCells cells; // of the pictures' band
    QSize band; // the pictures' part, at the window's top left: the banks and the river between them
    bool statementBeside = false; // else under the pictures
    ControlGroups groups = ControlGroups::Row;
};

// The client size a made window can have in a screen's work area: the area less a window manager's frame.
QSize madeRoom(const QRect &area);

// A window for the puzzle laid out to be whole within `room` with pictures as large as that leaves,
// centred in `area`: the pictures of both banks either side of the river with the boat on its water,
// the statement under or beside them, then the protocol beside the status, the passengers in
// columns, the direction and the buttons. Where nothing fits, the smallest layout, to be scrolled.
MadeLayout madeLayout(const PuzzleDefinition &definition, QSize room, const QRect &area);

// The controls under a made window's pictures.
struct BottomControls
{
    QWidget *protocol;
    QWidget *status;
    QWidget *passengers;
    QWidget *directions;
    QWidget *go;
    QWidget *again;
};

// Between the protocol and the controls beside it.
inline constexpr int kBottomSpacing = 10;

// The protocol as wide as it is, beside it the status over the passengers, the direction and the
// buttons as `groups` arranges them, centred in the room the status leaves.
QLayout *madeBottomLayout(const BottomControls &controls, ControlGroups groups);

// The layout that keeps a made window's client as `made` arranged it: the band of pictures at the
// top left, the statement under or beside it, the controls under both.
QLayout *madeClientLayout(const MadeLayout &made, BandLayout *band, QWidget *statement, const BottomControls &controls);

// Per figure in listing order, the number its picture's badge shows: figures whose drawings differ
// only in their number, or share one, are numbered 1, 2… in listing order; 0 hides the number of a
// numbered drawing no other figure shares; -1 leaves the drawing as it is.
std::vector<int> figureBadges(const PuzzleDefinition &definition);

} // namespace velmiry
