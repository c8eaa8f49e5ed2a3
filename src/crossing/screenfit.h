// Windows of a fixed layout on any screen: kept inside the screen, scrolled when too large for it.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QScrollArea>

namespace velmiry {

// The client area of a window with a fixed layout: a frameless scroll area at the window's
// origin holding content(), a widget of the layout's size that the controls are placed on.
// Where the window is as large as its layout nothing scrolls and every control keeps its place
// measured in the window; where it is smaller, it opens showing the layout's top left part, a
// control that takes the focus inside the window scrolls into view, and Ctrl with the arrow
// keys scrolls.
class FixedLayoutArea : public QScrollArea
{
public:
    FixedLayoutArea(QSize layoutSize, QWidget *parent);

    // The room kept between a control brought into view and the visible part's edge.
    static constexpr int kMargin = 8;

    QWidget *content() const { return widget(); }
    // Scrolls so that a control on the content shows.
    void bringIntoView(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};

// Fills a window without its own layout with a FixedLayoutArea and returns the area's content.
QWidget *fixedLayoutClient(QWidget *window, QSize layoutSize);

// Each time `window` is shown, puts it back at the place and size it was built with (not
// maximised), and keeps its frame, as the window manager draws it, inside the work area of its
// screen: a window that reaches outside is centred in the work area and made smaller only as
// far as it must. A window that fits keeps exactly its position and size. The fit is redone
// when the frame becomes known or changes and when the window goes to another screen.
void keepOnScreen(QWidget *window);

} // namespace velmiry
