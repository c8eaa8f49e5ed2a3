// Where the map's positions and crossings go: the layout Graphviz's dot computes, in scene pixels.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFontMetricsF>
#include <QLineF>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <vector>

namespace velmiry {

struct StateSpace;

// One line between two positions; it carries the crossing each way that exists.
struct MapLine
{
    int upper = -1; // the position nearer the start
    int lower = -1;
    int down = -1; // crossing from upper to lower, -1 when there is none
    int up = -1; // crossing from lower to upper
    QPainterPath path; // from upper to lower
    std::vector<QLineF> heads; // each from the arrowhead's base to its tip
    QPointF labelCentre;
    QString label;
};

struct MapLayout
{
    std::vector<QRectF> nodes; // by position; empty for a position not shown
    std::vector<MapLine> lines;
    QRectF bounds;
};

// The most positions Graphviz lays out; a larger map is put in rows by distance from the start.
inline constexpr long kLargestForGraphviz = 400;

// Lays out the shown positions and crossings from the start at the top to the goal at the
// bottom. `labels` gives each crossing's text, drawn in `labelFont`.
MapLayout layoutMap(const StateSpace &space, const std::vector<bool> &shownPositions,
    const std::vector<bool> &shownCrossings, const std::vector<QString> &labels, QSizeF nodeSize,
    const QFontMetricsF &labelFont);

} // namespace velmiry
