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
    // Each time `boat` moves, scrolls `river` and `boat` into view, the boat first where both do
    // not fit: a pupil whose focus is on a control far from the pictures still sees each crossing.
    void showCrossings(QWidget *boat, QWidget *river);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // Scrolls so that as much of `place`, in the content's coordinates, shows as fits, from its top left.
    void bringIntoView(const QRect &place);

    QWidget *m_boat = nullptr;
    QWidget *m_river = nullptr;
};

// Fills a window without its own layout with a FixedLayoutArea and returns the area's content.
QWidget *fixedLayoutClient(QWidget *window, QSize layoutSize);
// The FixedLayoutArea that `content` came from.
FixedLayoutArea *fixedLayoutArea(QWidget *content);

// Each time `window` is shown, puts it back at the place and size it was built with (not
// maximised), and keeps its frame, as the window manager draws it, inside the work area of its
// screen: a window that reaches outside is centred in the work area and made smaller only as
// far as it must. A window that fits keeps exactly its position and size. The fit is redone
// while the opening settles, when the frame becomes known and when the window is not where it
// was put, and later when the window goes to another screen or a larger frame or a new work area
// leaves it reaching outside; a window the pupil moved or maximised stays as the pupil left it.
void keepOnScreen(QWidget *window);
// A window kept on screen that was laid out again at `geometry`: it is fitted there now and at
// each later opening, as if it had been built so.
void fitAgain(QWidget *window, const QRect &geometry);

} // namespace velmiry
