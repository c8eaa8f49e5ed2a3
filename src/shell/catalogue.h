// The puzzle windows the task menu offers, one row each: start-up, the menu and the tests are made from it.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

#include <span>

class QLabel;
class QPushButton;

namespace velmiry {

class CrossingWindow;

struct PuzzleWindowEntry
{
    QString key; // the puzzle file's name, for test rows and messages
    QString name; // the window's object name
    CrossingWindow *window = nullptr; // its one instance while the program runs
    // Its menu button, object name Button<buttonNumber>, and its solved mark, Label<markNumber>.
    QPushButton *button = nullptr;
    QLabel *mark = nullptr;
    int buttonNumber = 0;
    QString caption;
    int top = 0; // the button's top in the menu
    int markNumber = 0;
    int markTop = 0;
};

// The built-in puzzles, in the order of the buttons' numbers.
std::span<PuzzleWindowEntry> puzzleWindows();

// The puzzle a --map argument names: its key («merchants», also with dashes for blanks), its window's
// object name or its menu caption, in any case; null when none does.
const PuzzleWindowEntry *puzzleNamed(const QString &name);

} // namespace velmiry
