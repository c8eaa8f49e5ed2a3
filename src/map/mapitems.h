// The map's drawn items: positions, crossings, step numbers, and the legend that names their looks.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "mapshown.h"
#include "maplayout.h"

#include <QColor>
#include <QFont>
#include <QGraphicsItem>
#include <QString>

#include <vector>

class QGraphicsScene;
class QPainter;

namespace velmiry {

// Everything one drawing of the map is made from.
struct MapContent
{
    const Puzzle *puzzle = nullptr;
    const SearchSummary *counts = nullptr;
    const StateSpace *space = nullptr; // empty for a map too large to draw
    bool byKinds = false;
    const MapLayout *layout = nullptr;
    const ShownMap *shown = nullptr;
    bool shortest = false; // the shortest plans in green
    std::vector<int> oneShortestPlan; // when not empty, only this plan of the shortest is green
};

// The drawn items that carry words, told apart by their QGraphicsItem::type().
enum MapItemType { kCrossingLabelItem = QGraphicsItem::UserType + 1, kStepNumberItem };

// The map's font at a size in scene pixels.
QFont mapFont(int pixels, bool bold);
// The figures of a set as a position's bank shows them; by kinds without their numbers.
QString bankLabels(const Puzzle &puzzle, const StateSpace &space, Figures figures, const QString &separator);
// The scene size of a position's box, wide enough for every figure on one bank.
QSizeF positionSize(const Puzzle &puzzle, const StateSpace &space);
// The font the crossing labels are drawn in.
QFont crossingFont();

// Fills the scene with the map's items.
void drawMap(QGraphicsScene *scene, const MapContent &content);

// One line of the legend: what a look on the map means.
struct LegendEntry
{
    enum class Look { Start, Goal, Losing, Plan, Here, Line, Shortest };
    Look look;
    QString text;
};

// The legend of a drawing: every colour and mark it can show.
std::vector<LegendEntry> mapLegend(const MapContent &content);
// Draws the legend in rows inside `area`, `unit` pixels to a line; returns the height it took.
double paintLegend(QPainter *painter, const QRectF &area, const std::vector<LegendEntry> &entries, double unit);

} // namespace velmiry
