// The task menu's rows of the built-in puzzles, read from their files when the program was built.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QStringView>

#include <span>

namespace velmiry {

// What the task menu shows of a built-in puzzle: its file's title and [menu] section.
struct BuiltInMenuRow
{
    QStringView key;
    QStringView title;
    QStringView objectName;
    int button;
    int top;
    int mark;
    int markTop;
};

// The task menu's rows, in the order of the buttons' numbers, read from the files when the program
// was built: start-up parses no puzzle file.
std::span<const BuiltInMenuRow> builtInMenu();

} // namespace velmiry
