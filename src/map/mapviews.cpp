// The map's view: the wheel zooms with Ctrl, the keys walk the positions, a ring shows the keyboard's box.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapviews.h"

#include "mapwindow.h"

#include <QKeyEvent>
#include <QWheelEvent>

namespace velmiry {

// Turns wheel, key, focus and size events into calls on the map window, and draws the keyboard's
// ring over the scene. Moves and zooming go straight to `m_map`; speech, plan turning and
// refitting go through the std::function members. Those are called without a check, so the owner
// must set them before events arrive.
MapView::MapView(QGraphicsScene *scene, MapWindow *map) : QGraphicsView(scene, map), m_map(map)
{
    setRenderHints(QPainter::Antialiasing | QPainter::TextAntialiasing);
    setDragMode(QGraphicsView::ScrollHandDrag);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setFocusPolicy(Qt::StrongFocus);
    setBackgroundBrush(Qt::white);
    setMinimumSize(160, 60);
}

void MapView::resizeEvent(QResizeEvent *event)
{
    QGraphicsView::resizeEvent(event);
    resized();
}

void MapView::wheelEvent(QWheelEvent *event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // Steps multiply: a usual notch of 120 zooms by about 1.2, and -120 undoes it. Finer wheel
        // steps add up to the same zoom.
        m_map->zoomBy(std::pow(1.0015, event->angleDelta().y()));
        event->accept();
        return;
    }
    QGraphicsView::wheelEvent(event);
}

void MapView::keyPressEvent(QKeyEvent *event)
{
    // Arrow keys may carry the keypad modifier, so it alone does not count as a modified key.
    if (event->modifiers() & ~Qt::KeypadModifier) {
        QGraphicsView::keyPressEvent(event);
        return;
    }
    switch (event->key()) {
    case Qt::Key_Up:
        m_map->focusNeighbour({0, -1});
        break;
    case Qt::Key_Down:
        m_map->focusNeighbour({0, 1});
        break;
    case Qt::Key_Left:
        m_map->focusNeighbour({-1, 0});
        break;
    case Qt::Key_Right:
        m_map->focusNeighbour({1, 0});
        break;
    case Qt::Key_Home:
        m_map->focusPosition(0);
        break;
    case Qt::Key_End:
        // The sign is tested first because a negative goal cannot index the flags.
        if (m_map->space().goal >= 0 && m_map->shownPositions()[m_map->space().goal])
            m_map->focusPosition(m_map->space().goal);
        else
            goalNotOpen();
        break;
    case Qt::Key_Space:
        sayCrossings();
        break;
    case Qt::Key_PageDown:
        turnPlan(1);
        break;
    case Qt::Key_PageUp:
        turnPlan(-1);
        break;
    default:
        QGraphicsView::keyPressEvent(event);
        // Returning here skips accept(), so keys not used by the map, such as Esc, can still reach
        // the window.
        return;
    }
    event->accept();
}

void MapView::drawForeground(QPainter *painter, const QRectF &)
{
    // The keyboard's place: a dashed ring, only while the map has the focus.
    if (!hasFocus())
        return;
    const QRectF box = m_map->focusedBox();
    if (box.isEmpty())
        return;
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(QPen(Qt::black, 2, Qt::DashLine));
    painter->setBrush(Qt::NoBrush);
    // The painter works in scene coordinates, so the ring scales with the map: a 100 by 60 box
    // gets a ring of 122 by 82.
    painter->drawRoundedRect(box.adjusted(-11, -11, 11, 11), 14, 14);
}

void MapView::focusInEvent(QFocusEvent *event)
{
    QGraphicsView::focusInEvent(event);
    // The ring depends on the focus and is painted on the viewport, so that is what must be
    // repainted.
    viewport()->update();
}
void MapView::focusOutEvent(QFocusEvent *event)
{
    QGraphicsView::focusOutEvent(event);
    viewport()->update();
}

} // namespace velmiry
