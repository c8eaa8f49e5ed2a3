// Keyboard rules shared by the windows.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

#include <array>

namespace velmiry {

// In a puzzle window: speaks who stands on each bank and where the boat is.
inline constexpr QKeyCombination kPositionKey {Qt::Key_F2};

// In a puzzle window: the keys of the passenger boxes from the top down, one for each box a puzzle
// may have (16 figures and the empty crossing): Alt+1 to Alt+9, Alt+0, then Alt+Shift+1 to Alt+Shift+7.
inline constexpr std::array<QKeyCombination, 17> kBoxKeys = [] {
    std::array<QKeyCombination, 17> keys {};
    for (int i = 0; i < 9; ++i)
        keys[std::size_t(i)] = QKeyCombination(Qt::AltModifier, Qt::Key(Qt::Key_1 + i));
    keys[9] = QKeyCombination(Qt::AltModifier, Qt::Key_0);
    for (int i = 0; i < 7; ++i)
        keys[std::size_t(10 + i)] = QKeyCombination(Qt::AltModifier | Qt::ShiftModifier, Qt::Key(Qt::Key_1 + i));
    return keys;
}();

// Enter and Return press the focused push button and nothing else: no hidden default button.
// Returns whether the key was one of them.
inline bool enterPressesFocusedButton(QWidget *window, QKeyEvent *event)
{
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter)
        return false;
    auto *button = qobject_cast<QPushButton *>(window->focusWidget());
    if (button && button->isEnabled())
        button->click();
    return true;
}

} // namespace velmiry
