// Keyboard rules shared by the windows.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QKeyEvent>
#include <QPushButton>
#include <QWidget>

namespace velmiry {

// In a puzzle window: speaks who stands on each bank and where the boat is.
inline constexpr QKeyCombination kPositionKey {Qt::Key_F2};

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
