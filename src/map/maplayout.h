// Where the map's positions and crossings go: the layout Graphviz's dot computes, in scene pixels.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFontMetricsF>
#include <QLineF>
#include <QPainterPath>
#include <QRectF>
#include <QString>

#include <optional>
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
    // A losing position met again rows after its own is drawn again beside the position it is met
    // from, so that no line runs back across the map: the copy's index in MapLayout::copies, or -1.
    int copy = -1;
    QPainterPath path; // from the end on the earlier row to the other (a copy is on the later)
    std::vector<QLineF> heads; // each from the arrowhead's base to its tip
    QRectF labelBox; // null when no free place beside the line was left for it
    QString label;
};

// A losing position drawn once more, on the row after the positions it is met from.
struct MapCopy
{
    int position = -1;
    int row = 0;
    QRectF box;
};

struct MapLayout
{
    std::vector<QRectF> nodes; // by position; empty for a position not shown
    // By position, the row it stands on: its distance from the start, the goal after all others, a
    // loss reached only from rows far after its distance on the row after them.
    std::vector<int> rows;
    std::vector<MapCopy> copies;
    std::vector<MapLine> lines;
    QRectF bounds;
    // The rows run from left to right, each a column, when the map is too wide for a screen laid in
    // rows from top to bottom.
    bool leftToRight = false;
    // Too many positions and crossings to draw: nothing is laid out.
    bool tooLarge = false;

    // The copy of `to` that the line from `from` ends on, or -1 when it ends on the position's own box.
    int copyReached(int from, int to) const;
    // The copy step `step` of a plan of positions reaches, or -1 (always for its start).
    int copyReachedBy(const std::vector<int> &plan, std::size_t step) const;
    // A position's own box, or its copy `copy` where that is one.
    QRectF boxOf(int position, int copy) const;
};

// A box of the map: a position's own (`copy` -1) or one of its copies.
struct MapStop
{
    int position = 0;
    int copy = -1;
};

// The neighbour along a shown crossing from the box `from` that lies most nearly in the direction
// (dx, dy), as the arrow keys walk the map; nothing when no line leads that way.
std::optional<MapStop> neighbourToward(const MapLayout &layout, const StateSpace &space,
    const std::vector<bool> &shownCrossings, MapStop from, QPointF direction);

// The most positions and lines Graphviz lays out, in well under a second; a larger map is put in
// rows by distance from the start.
inline constexpr long kLargestForGraphviz = 400;
inline constexpr long kMostLinesForGraphviz = 1200;
// The most positions and crossings together that a map draws: beyond them the drawing alone would
// keep the program busy for seconds, and nobody could read it.
inline constexpr long kLargestDrawn = 6000;

// A step number of the pupil's plan, and the room each crossing's label keeps free for one on its left.
inline constexpr QSizeF kStepNumberSize(22, 18);
inline constexpr double kStepNumberGap = 2;

// Lays out the shown positions and crossings from the start at the top (or on the left) to the
// goal at the bottom (or on the right). `labels` gives each crossing's text, drawn in `labelFont`.
MapLayout layoutMap(const StateSpace &space, const std::vector<bool> &shownPositions,
    const std::vector<bool> &shownCrossings, const std::vector<QString> &labels, QSizeF nodeSize,
    const QFontMetricsF &labelFont);

// The box a crossing's label takes when drawn in `labelFont` around `centre`.
QRectF labelBoxAt(QPointF centre, const QString &text, const QFontMetricsF &labelFont);

} // namespace velmiry
