// Plays the windows as a pupil with a keyboard alone: every key goes to the widget with the focus.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QList>
#include <QString>

#include <functional>

class QWidget;

namespace velmiry::test::keys {

// The widget that has the keyboard focus; null when no window has it.
QWidget *focused();
// One key press and release sent to the focused widget, as the keyboard does.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
// Presses Tab until a widget for which `wanted` holds has the focus; false when a whole round of
// the window's tab order passes without one.
bool tabTo(const std::function<bool(QWidget *)> &wanted);
bool tabTo(QWidget *wanted);
// The widgets that Tab (or Shift+Tab) visits from the focused one until the focus comes back
// to it, that one last; stops after `limit` presses when it does not come back.
QList<QWidget *> tabRound(bool backwards = false, int limit = 60);
// Plays a script in the notation of the driver's play() with Tab, Space, the arrows and Enter only.
// Returns false, with the reason in `failure`, when a control could not be reached or did not react.
bool play(QWidget *window, const QString &script, QString *failure);
// Plays a script of crossings with the puzzle window's own keys alone, the focus left where it is:
// Alt+digit for each box to change, Alt+Right or Alt+Left to carry out. `mostKeys` gets the most
// keys one crossing took. Returns false, with the reason in `failure`, when a selection could not be made.
bool playByAltKeys(QWidget *window, const QString &script, int *mostKeys, QString *failure);

} // namespace velmiry::test::keys
