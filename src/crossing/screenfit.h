// Windows of a fixed layout on any screen: kept inside the screen, scrolled when too large for it.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QScrollArea>

namespace velmiry {

// The client area of a window with a fixed layout: a frameless scroll area at the window's
// origin holding content(), a widget of the layout's size that the controls are placed on.
// Where the window is as large as its layout nothing scrolls and every control keeps its place
// measured in the window; where it is smaller, a control that takes the focus scrolls into view.
class FixedLayoutArea : public QScrollArea
{
public:
    FixedLayoutArea(QSize layoutSize, QWidget *parent);

    QWidget *content() const { return widget(); }
    // Scrolls so that a control on the content shows.
    void bringIntoView(QWidget *control);
};

// Fills a window without its own layout with a FixedLayoutArea and returns the area's content.
QWidget *fixedLayoutClient(QWidget *window, QSize layoutSize);

// Each time `window` is shown, keeps its frame inside the available area of its screen: the
// window is moved in when it reaches outside, and made smaller only when it is still too large.
// A window that fits keeps exactly its position and size.
void keepOnScreen(QWidget *window);

} // namespace velmiry
