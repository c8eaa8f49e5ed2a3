// Choosing the map window's room on the screen beside its puzzle, and its size there.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "mapplacement.h"

#include "mapviews.h"
#include "mapwindow.h"

#include <QGraphicsScene>
#include <QLabel>
#include <QScreen>

#include <algorithm>
#include <cmath>
#include <vector>

namespace velmiry {

namespace {

// The margins and gaps of the map window's rows on a narrow screen.
constexpr int kTightMargins = 4;

} // namespace

double fittingZoom(QSizeF size, QSizeF room, bool leftToRight)
{
    const double whole = std::min(room.width() / size.width(), room.height() / size.height());
    const double rowLong = leftToRight ? room.height() / size.height() : room.width() / size.width();
    return 0.98 * std::min(kLargestFit, whole >= kReadableZoom ? whole : std::max(rowLong, kReadableZoom / 0.98));
}

QRect mapFrame(const MapPlacing &placing)
{
    const QRect &work = placing.work;
    const QRect &frame = placing.puzzle;
    // Each candidate: a free part of the work area, and the side of it the map leans against.
    struct Room
    {
        QRect area;
        Qt::Edge lean;
    };
    // A window scrolled to fit the screen may have its controls beyond the work area: every room
    // stays inside it.
    const auto roomsAround = [&work](const QRect &keepClear) {
        return std::vector<Room> {
            {QRect(QPoint(keepClear.right() + 1, work.top()), work.bottomRight()) & work, Qt::LeftEdge},
            {QRect(work.topLeft(), QPoint(keepClear.left() - 1, work.bottom())) & work, Qt::RightEdge},
            {QRect(QPoint(work.left(), keepClear.bottom() + 1), work.bottomRight()) & work, Qt::TopEdge},
            {QRect(work.topLeft(), QPoint(work.right(), keepClear.top() - 1)) & work, Qt::BottomEdge},
        };
    };
    const QSize wantedWithin = placing.scene.toSize();
    // How large the map comes out in a room: the share of its wanted size, 0 for a room smaller
    // than `smallest` or than what the map needs there.
    QSize smallest = kSmallestMap;
    const auto worth = [&](const QRect &area) {
        if (area.width() < smallest.width() || area.height() < smallest.height() || area.isEmpty())
            return 0.0;
        const QSize least = placing.leastIn(area.width(), area.height());
        if (area.width() < least.width() || area.height() < least.height())
            return 0.0;
        const QSize wanted = wantedWithin + least - placing.viewMinimum;
        return std::min({1.0, double(area.width()) / wanted.width(), double(area.height()) / wanted.height()})
            * std::min(area.width(), wanted.width()) * std::min(area.height(), wanted.height());
    };
    std::vector<Room> rooms = roomsAround(frame);
    // Without room beside the puzzle, the map may cover its picture but not its controls, kept clear
    // by a little more for the rounding of a fractional scale.
    if (placing.controls.isValid())
        for (const Room &room : roomsAround(placing.controls.adjusted(-2, -2, 2, 2)))
            rooms.push_back(room);
    const Room *best = nullptr;
    double bestWorth = 0;
    // A small map beside the controls is still better than one over them. Each room is weighed once
    // a round: weighing lays the window's rows out anew.
    for (const QSize least : {kSmallestMap, QSize()}) {
        smallest = least;
        std::vector<double> worths;
        for (const Room &room : rooms)
            worths.push_back(worth(room.area));
        std::size_t chosen = best ? std::size_t(best - rooms.data()) : 0;
        for (std::size_t r = 0; r < rooms.size(); ++r)
            if (worths[r] > worths[chosen])
                chosen = r;
        best = &rooms[chosen];
        bestWorth = worths[chosen];
        if (bestWorth > 0)
            break;
    }
    const bool roomFound = best && bestWorth > 0;
    const QRect area = roomFound ? best->area : work;
    const QSize least = placing.leastIn(area.width(), area.height());
    // The map's zoom in that room decides the height: a wide map scaled down needs less of it.
    const QSizeF scene = placing.scene;
    // What surrounds the view; room is kept for the counts and the legend to wrap once more, as
    // they do for the shortest plans.
    const QSize fixed(least.width() - placing.viewMinimum.width(), least.height() - placing.viewMinimum.height() + 60);
    const double zoom = std::min({kLargestFit, double(area.width() - fixed.width()) / scene.width(),
        double(area.height() - fixed.height()) / scene.height()});
    const QSize fitted = (scene * std::min(1.0, zoom)).toSize() + fixed;
    const QSize size(std::clamp(fitted.width(), std::min(std::max(kSmallestMap.width(), least.width()), area.width()), area.width()),
        std::clamp(fitted.height(), std::min(std::max(kSmallestMap.height(), least.height()), area.height()), area.height()));
    // A narrower window wraps the legend into more lines.
    QRect placed(QPoint(), size.expandedTo(QSize(0, std::min(placing.leastIn(size.width(), area.height()).height(), area.height()))));
    const Qt::Edge lean = roomFound ? best->lean : Qt::LeftEdge;
    const int x = std::clamp(frame.left(), area.left(), area.right() + 1 - placed.width());
    const int y = std::clamp(frame.top(), area.top(), area.bottom() + 1 - placed.height());
    switch (lean) {
    case Qt::LeftEdge:
        placed.moveTopLeft({area.left(), y});
        break;
    case Qt::RightEdge:
        placed.moveTopLeft({area.right() + 1 - placed.width(), y});
        break;
    case Qt::TopEdge:
        placed.moveTopLeft({x, area.top()});
        break;
    case Qt::BottomEdge:
        placed.moveTopLeft({x, area.bottom() + 1 - placed.height()});
        break;
    }
    return placed;
}

void MapWindow::placeBeside(QWidget *puzzle)
{
    const QRect frame = puzzle->frameGeometry();
    const QRect inside = puzzle->geometry();
    // The map's frame is taken to be as wide as the puzzle's, which the same window manager drew.
    QMargins chrome(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
        frame.bottom() - inside.bottom());
    // At a fractional scale Qt rounds the frame's pixels down to whole logical ones.
    if (const qreal scale = puzzle->devicePixelRatioF(); scale != std::floor(scale))
        chrome += QMargins(1, 1, 1, 1);
    // The least the map needs in a room of that outer size: its switches in one row where they fit,
    // else the file buttons under them; the summary and the legend wrap to the width. In a room too
    // small for that (a small screen) the rows close up, to leave the map its height.
    const auto leastIn = [this, &chrome](int outerWidth, int outerHeight) {
        QLayout *column = QDialog::layout();
        const int width = outerWidth - chrome.left() - chrome.right();
        const auto least = [&](bool tight) {
            const int gap = tight ? kTightMargins : -1;
            m_legend->setCompact(tight);
            column->setContentsMargins(tight ? QMargins(gap, gap, gap, gap) : m_roomyMargins);
            column->setSpacing(gap);
            // One row; the file buttons under the switches; the switches under each other too. A
            // turned row leaves the window's own measure stale until it is told.
            const auto leastNow = [column] {
                column->invalidate();
                return column->totalMinimumSize();
            };
            m_switchRows->setDirection(QBoxLayout::LeftToRight);
            m_boxRows->setDirection(QBoxLayout::LeftToRight);
            if (leastNow().width() > width)
                m_switchRows->setDirection(QBoxLayout::TopToBottom);
            if (leastNow().width() > width)
                m_boxRows->setDirection(QBoxLayout::TopToBottom);
            const QSize least = leastNow();
            const QMargins margins = column->contentsMargins();
            const int inner = std::max(width, least.width()) - margins.left() - margins.right();
            // The summary and the legend wrap: at this width they need their height for it.
            int height = least.height();
            for (QWidget *wrapping : {static_cast<QWidget *>(m_summary), static_cast<QWidget *>(m_legend)})
                height += std::max(
                    0, wrapping->heightForWidth(inner) - std::max(0, wrapping->minimumSizeHint().height()));
            return QSize(least.width(), height).grownBy(chrome);
        };
        const QSize roomy = least(false);
        return roomy.width() <= outerWidth && roomy.height() <= outerHeight ? roomy : least(true);
    };

    MapPlacing placing {puzzle->screen()->availableGeometry(), frame, QRect(), m_scene->sceneRect().size(),
        m_view->minimumSize(), leastIn};
    // Without room beside the puzzle, the map may cover its picture but not its controls.
    for (const char *name : {"CheckGroup1", "RadioGroup1", "Button1", "Button3"})
        if (const auto *control = puzzle->findChild<QWidget *>(QLatin1String(name)); control && control->isVisible())
            placing.controls |= QRect(control->mapToGlobal(QPoint(0, 0)), control->size());
    setGeometry(mapFrame(placing).marginsRemoved(chrome));
    // A map still being built is placed again for its own size once it is drawn.
    m_besidePuzzle = m_drawnOnce ? nullptr : puzzle;
}

} // namespace velmiry
