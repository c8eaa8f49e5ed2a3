// The puzzle windows the task menu offers, one row each: start-up, the menu and the tests are made from it.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

#include <span>

class QLabel;
class QPushButton;

namespace velmiry {

class CrossingWindow;
class TForm3;

struct PuzzleWindowEntry
{
    const char *key; // a short English name, for test rows and messages
    const char *name; // the window's object name
    CrossingWindow *&window; // its one instance while the program runs
    CrossingWindow *(*make)();
    // Its menu button, object name Button<buttonNumber>; the tab order follows the numbers.
    QPushButton *TForm3::*button;
    int buttonNumber;
    QStringView caption;
    int top; // the button's top in the menu
    // Its solved mark beside the button, object name Label<markNumber>.
    QLabel *TForm3::*mark;
    int markNumber;
    int markTop;
};

// In the order of the buttons' numbers.
std::span<const PuzzleWindowEntry> puzzleWindows();

// A new window of the entry, hidden, with its object name.
CrossingWindow *makePuzzleWindow(const PuzzleWindowEntry &entry);

} // namespace velmiry
