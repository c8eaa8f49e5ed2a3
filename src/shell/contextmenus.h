// Context menus from the keyboard: Shift+F10 and the Menu key, heard as menus by a screen reader.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QWidget;

namespace velmiry {

// Opens the context menu of `control` as the keyboard does: at its current cell or caret.
void openContextMenu(QWidget *control);

// Shift+F10 opens the context menu of the focused control, as the Menu key does; a menu opened
// from the keyboard starts on its first item, which a screen reader then speaks; coming back from
// any context menu does not read the window's statement again.
void installContextMenuKeys();

} // namespace velmiry
