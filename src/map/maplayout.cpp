// The map laid out by Graphviz's dot in this process, read back as Qt geometry.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "maplayout.h"

#include "statespace.h"

#include <QLibrary>

#include <gvc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <unordered_map>

namespace velmiry {

namespace {

// The most positions dot untangles with all its rounds; a larger map gets fewer, to open at once.
constexpr long kLargestUntangled = 60;
// The map's share of a small landscape screen, 1366 × 768, beside the window's counts, switches and
// legend: a map wider than it is turned to run from left to right when that makes it larger there.
constexpr QSizeF kLandscapeMapArea(1340, 540);

// The address of a data symbol: QLibrary hands every symbol out as a function's address.
void *dataSymbol(QLibrary &library, const char *name)
{
    const QFunctionPointer symbol = library.resolve(name);
    void *data = nullptr;
    static_assert(sizeof symbol == sizeof data);
    std::memcpy(&data, &symbol, sizeof data);
    return data;
}

// Graphviz, loaded at the first map so that the program starts without it, with the dot layout
// alone. Graphviz's own context would read its plugin list and measure every label through Pango,
// which is slow and, in Graphviz 2.42, reads freed memory once a second context has come and gone;
// its estimate of text widths is all the layout needs.
struct Graphviz
{
    decltype(&agopen) open;
    decltype(&agnode) node;
    decltype(&agedge) edge;
    decltype(&agsubg) subgraph;
    decltype(&agsubnode) subnode;
    decltype(&agsafeset) safeset;
    decltype(&agclose) close;
    decltype(&gvContextPlugins) contextPlugins;
    decltype(&gvLayout) layout;
    decltype(&gvFreeLayout) freeLayout;
    decltype(&gvFreeContext) freeContext;
    Agdesc_t directed;
    lt_symlist_t plugins[2];

    GVC_t *context() const { return contextPlugins(plugins, 0); }
};

// Null when Graphviz or its dot layout cannot be loaded.
const Graphviz *graphviz()
{
    static const std::optional<Graphviz> loaded = []() -> std::optional<Graphviz> {
        QLibrary cgraph(QStringLiteral("cgraph"), 6);
        QLibrary gvc(QStringLiteral("gvc"), 6);
        QLibrary dot(QStringLiteral(VELMIRY_GRAPHVIZ_PLUGINS "/gvplugin_dot_layout"), 6);
        const auto *directed = static_cast<const Agdesc_t *>(dataSymbol(cgraph, "Agdirected"));
        auto *layout = static_cast<gvplugin_library_t *>(dataSymbol(dot, "gvplugin_dot_layout_LTX_library"));
        if (!directed || !layout)
            return std::nullopt;
        Graphviz g {reinterpret_cast<decltype(&agopen)>(cgraph.resolve("agopen")),
            reinterpret_cast<decltype(&agnode)>(cgraph.resolve("agnode")),
            reinterpret_cast<decltype(&agedge)>(cgraph.resolve("agedge")),
            reinterpret_cast<decltype(&agsubg)>(cgraph.resolve("agsubg")),
            reinterpret_cast<decltype(&agsubnode)>(cgraph.resolve("agsubnode")),
            reinterpret_cast<decltype(&agsafeset)>(cgraph.resolve("agsafeset")),
            reinterpret_cast<decltype(&agclose)>(cgraph.resolve("agclose")),
            reinterpret_cast<decltype(&gvContextPlugins)>(gvc.resolve("gvContextPlugins")),
            reinterpret_cast<decltype(&gvLayout)>(gvc.resolve("gvLayout")),
            reinterpret_cast<decltype(&gvFreeLayout)>(gvc.resolve("gvFreeLayout")),
            reinterpret_cast<decltype(&gvFreeContext)>(gvc.resolve("gvFreeContext")), *directed,
            {{"gvplugin_dot_layout_LTX_library", layout}, {nullptr, nullptr}}};
        if (!g.open || !g.node || !g.edge || !g.subgraph || !g.subnode || !g.safeset || !g.close
            || !g.contextPlugins || !g.layout || !g.freeLayout || !g.freeContext)
            return std::nullopt;
        return g;
    }();
    return loaded ? &*loaded : nullptr;
}

// Graphviz takes its attribute names and values as writable C strings; it copies them.
void set(void *object, const char *name, QByteArray value)
{
    char none[] = "";
    graphviz()->safeset(object, const_cast<char *>(name), value.data(), none);
}

QByteArray number(double value)
{
    return QByteArray::number(value, 'f', 3);
}

// Graphviz points have y upwards; the scene has y downwards.
QPointF toScene(pointf p, double top)
{
    return {p.x, top - p.y};
}

// The boxes taken on the scene so far, found through a coarse grid, so that thousands of labels
// find their places at once.
class TakenPlaces
{
public:
    bool isFree(const QRectF &box) const
    {
        bool free = true;
        forCells(box, [&](long long cell) {
            const auto found = m_cells.find(cell);
            if (found != m_cells.end())
                for (const QRectF &taken : found->second)
                    free = free && !taken.intersects(box);
        });
        return free;
    }
    void take(const QRectF &box)
    {
        forCells(box, [&](long long cell) { m_cells[cell].push_back(box); });
    }

private:
    static constexpr double kCell = 80;
    template <typename Visit> void forCells(const QRectF &box, Visit visit) const
    {
        for (long long x = std::floor(box.left() / kCell); x <= std::floor(box.right() / kCell); ++x)
            for (long long y = std::floor(box.top() / kCell); y <= std::floor(box.bottom() / kCell); ++y)
                visit(x * 1'000'003 + y);
    }
    std::unordered_map<long long, std::vector<QRectF>> m_cells;
};

// Each label on its line where it covers no position and no other label: where dot put it or just
// beside that, else at the middle of the line, else nearer one of its ends. A label with no such
// place is left out; the window gives its line the text as a tooltip.
void placeLabels(
    MapLayout &layout, const std::vector<std::optional<QPointF>> &suggested, const QFontMetricsF &labelFont)
{
    TakenPlaces taken;
    for (const QRectF &node : layout.nodes)
        if (!node.isNull())
            taken.take(node);
    for (const MapCopy &copy : layout.copies)
        taken.take(copy.box);
    for (std::size_t l = 0; l < layout.lines.size(); ++l) {
        MapLine &line = layout.lines[l];
        const auto placedAt = [&](QPointF centre) {
            const QRectF box = labelBoxAt(centre, line.label, labelFont);
            if (!taken.isFree(box))
                return false;
            line.labelBox = box;
            taken.take(box);
            return true;
        };
        if (suggested[l]) {
            const QSizeF size = labelBoxAt({}, line.label, labelFont).size() + QSizeF(2, 2);
            const QPointF nudges[] = {{0, 0}, {0, -size.height()}, {0, size.height()}, {-size.width() / 2, 0},
                {size.width() / 2, 0}};
            if (std::any_of(std::begin(nudges), std::end(nudges),
                    [&](QPointF nudge) { return placedAt(*suggested[l] + nudge); }))
                continue;
        }
        for (const double at : {0.5, 0.4, 0.6, 0.3, 0.7, 0.2, 0.8})
            if (placedAt(line.path.pointAtPercent(at)))
                break;
    }
}

// The row of a position: its distance from the start, the goal on a row of its own after all others.
int rowOf(const StateSpace &space, std::size_t position)
{
    return int(position) == space.goal ? std::numeric_limits<int>::max() : space.positions[position].depth;
}

// How large a map's bounds come out on a small landscape screen.
double landscapeFit(const QRectF &bounds)
{
    return std::min(kLandscapeMapArea.width() / bounds.width(), kLandscapeMapArea.height() / bounds.height());
}

// Whether a map of that size is wider for its height than the screen's map area.
bool widerThanLandscape(QSizeF size)
{
    return size.width() * kLandscapeMapArea.height() > size.height() * kLandscapeMapArea.width();
}

// A loss met again two rows or more after its own is drawn there again, one copy for each row it
// is met from: the line from there then ends on the next row, not back near the start. A loss with
// no line on its own row (a pupil met it only late) moves its own box to where the first copy would be.
void markCopies(MapLayout &layout, const StateSpace &space)
{
    const auto far = [&](const MapLine &line) {
        return !space.positions[line.upper].failure.isEmpty() && line.down < 0 && line.up >= 0
            && line.lower != space.goal && space.positions[line.lower].depth - layout.rows[line.upper] >= 2;
    };
    std::set<int> ownLine; // positions with a line that stays on their own box
    std::map<int, std::map<int, std::vector<MapLine *>>> farLines; // by loss, then by the row met from
    for (MapLine &line : layout.lines) {
        if (far(line)) {
            farLines[line.upper][space.positions[line.lower].depth].push_back(&line);
        } else {
            ownLine.insert(line.upper);
            ownLine.insert(line.lower);
        }
    }
    for (auto &[loss, byRow] : farLines) {
        if (!ownLine.count(loss))
            layout.rows[loss] = byRow.begin()->first + 1;
        for (auto &[row, lines] : byRow) {
            // Rows next to the loss's own (the first of them, where it moved) reach its own box.
            if (row - layout.rows[loss] <= 1)
                continue;
            layout.copies.push_back({loss, row + 1, QRectF()});
            for (MapLine *line : lines)
                line->copy = int(layout.copies.size()) - 1;
        }
    }
}

// Where Graphviz has no dot layout to offer: the positions in rows by their distance from the
// start, joined by straight lines.
void placeInRows(MapLayout &layout, const StateSpace &space, QSizeF nodeSize)
{
    std::map<int, std::vector<int>> rows;
    for (std::size_t p = 0; p < layout.nodes.size(); ++p)
        if (!layout.nodes[p].isNull())
            rows[rowOf(space, p)].push_back(int(p));
    std::vector<std::vector<int>> neighbours(layout.nodes.size());
    for (const MapLine &line : layout.lines) {
        neighbours[line.lower].push_back(line.upper);
        neighbours[line.upper].push_back(line.lower);
    }
    // Each row in the order of its neighbours in the rows above, so that most lines stay short.
    std::vector<double> order(layout.nodes.size(), 0);
    std::vector<bool> ordered(layout.nodes.size(), false);
    std::size_t widest = 0;
    for (auto &[row, positions] : rows) {
        std::vector<std::pair<double, int>> keyed;
        for (const int p : positions) {
            double sum = 0;
            int count = 0;
            for (const int q : neighbours[p])
                if (ordered[q]) {
                    sum += order[q];
                    ++count;
                }
            keyed.emplace_back(count > 0 ? sum / count : 0, p);
        }
        std::stable_sort(
            keyed.begin(), keyed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
        for (std::size_t i = 0; i < keyed.size(); ++i) {
            positions[i] = keyed[i].second;
            order[positions[i]] = double(i) - (positions.size() - 1) / 2.0;
            ordered[positions[i]] = true;
        }
        widest = std::max(widest, positions.size());
    }
    // A long row is wrapped into lines of as many boxes as give the map the shape that shows it
    // largest on a screen; rows are further apart than the lines of one row.
    const QSizeF step(nodeSize.width() + 40, nodeSize.height() + 70);
    constexpr double kRowGap = 40;
    std::size_t perLine = widest;
    double largest = 0;
    for (std::size_t boxes = 1; boxes <= widest; ++boxes) {
        std::size_t lines = 0;
        for (const auto &[row, positions] : rows)
            lines += (positions.size() + boxes - 1) / boxes;
        const double fit
            = landscapeFit(QRectF(0, 0, boxes * step.width(), lines * step.height() + rows.size() * kRowGap));
        if (fit > largest) {
            largest = fit;
            perLine = boxes;
        }
    }
    double y = 0;
    for (const auto &[row, positions] : rows) {
        for (std::size_t first = 0; first < positions.size(); first += perLine) {
            const std::size_t count = std::min(perLine, positions.size() - first);
            for (std::size_t i = 0; i < count; ++i) {
                const double x = (double(i) - (count - 1) / 2.0) * step.width();
                layout.nodes[positions[first + i]] = QRectF(QPointF(x - nodeSize.width() / 2, y), nodeSize);
                layout.bounds |= layout.nodes[positions[first + i]];
            }
            y += step.height();
        }
        y += kRowGap;
    }
    for (MapLine &line : layout.lines) {
        const QRectF upper = layout.nodes[line.upper];
        const QRectF lower = layout.nodes[line.lower];
        const QPointF from(upper.center().x(), upper.bottom());
        const QPointF to(lower.center().x(), lower.top());
        line.path.moveTo(from);
        line.path.lineTo(to);
        if (line.down >= 0)
            line.heads.emplace_back(
                QLineF(from, to).pointAt(std::max(0.0, 1 - 10 / QLineF(from, to).length())), to);
        if (line.up >= 0)
            line.heads.emplace_back(
                QLineF(to, from).pointAt(std::max(0.0, 1 - 10 / QLineF(from, to).length())), from);
    }
}

// The room each box takes besides itself in rows from the top: the gap beside it, and below it the
// gaps around the row of labels under it.
constexpr QSizeF kRowGaps(22, 70);

// Whether the map in rows from the top would come out wider than the screen's map area: its widest
// row of boxes against its rows, each with a row of labels under it.
bool wideInRows(const MapLayout &layout, const StateSpace &space)
{
    std::map<int, int> rows;
    QSizeF box;
    for (std::size_t p = 0; p < layout.nodes.size(); ++p)
        if (!layout.nodes[p].isNull()) {
            ++rows[rowOf(space, p)];
            box = layout.nodes[p].size();
        }
    int widest = 0;
    for (const auto &[row, count] : rows)
        widest = std::max(widest, count);
    const QSizeF across(
        widest * (box.width() + kRowGaps.width()), rows.size() * (box.height() + kRowGaps.height()));
    return widerThanLandscape(across);
}

// One way of asking dot for the map. Dot's untangling lands quite differently for small changes of
// its weights, so that a map too wide for the screen is tried in more than one way.
struct DotStyle
{
    bool leftToRight = false;
    bool untangleHarder = false; // more rounds of crossing reduction
    bool looseLongLines = false; // a line over several rows pulls nothing into place
};

// Lays the map out with dot and returns where dot put each label; nothing when Graphviz failed.
std::optional<std::vector<std::optional<QPointF>>> layOutWithDot(const Graphviz &gv, MapLayout &layout,
    const StateSpace &space, QSizeF nodeSize, const QFontMetricsF &labelFont, DotStyle style)
{
    // Graphviz keeps a layout's state in globals: one layout at a time, whichever map asks for it.
    static std::mutex dotInUse;
    const std::lock_guard one(dotInUse);
    const bool leftToRight = style.leftToRight;
    const long shownCount = std::count_if(
        layout.nodes.begin(), layout.nodes.end(), [](const QRectF &node) { return !node.isNull(); });
    Agraph_t *graph = gv.open(const_cast<char *>("map"), gv.directed, nullptr);
    set(graph, "rankdir", leftToRight ? "LR" : "TB");
    // Stacked in a column, the flat boxes need little room between them; side by side in a row they
    // leave room for the labels of the lines that pass between them.
    set(graph, "nodesep", leftToRight ? "0.06" : "0.3");
    set(graph, "ranksep", leftToRight ? "0.2" : "0.25");
    set(graph, "splines", "true");
    if (style.untangleHarder)
        set(graph, "mclimit", "4");
    // A large map gets fewer rounds of untangling, so that it still opens at once.
    if (shownCount > kLargestUntangled) {
        set(graph, "mclimit", "0.05");
        set(graph, "remincross", "false");
    }

    // A position's box, of the size the window draws it.
    const auto positionBox = [&](const QByteArray &name) {
        Agnode_t *node = gv.node(graph, const_cast<char *>(name.data()), 1);
        set(node, "shape", "box");
        set(node, "fixedsize", "true");
        set(node, "label", "");
        set(node, "width", number(nodeSize.width() / 72.0));
        set(node, "height", number(nodeSize.height() / 72.0));
        return node;
    };
    std::vector<Agnode_t *> nodes(space.positions.size(), nullptr);
    for (std::size_t p = 0; p < space.positions.size(); ++p)
        if (!layout.nodes[p].isNull())
            nodes[p] = positionBox("p" + QByteArray::number(qulonglong(p)));
    // Each row holds the positions the same number of crossings away from the start, as a class
    // counts them on the board; the goal is on the last row. Fixed rows also spare dot its ranking.
    std::map<int, Agraph_t *> rows;
    const auto putOnRow = [&](Agnode_t *node, int row, bool last) {
        Agraph_t *&subgraph = rows[row];
        if (!subgraph) {
            subgraph = gv.subgraph(graph, QByteArray("row" + QByteArray::number(row)).data(), 1);
            set(subgraph, "rank", last ? "sink" : "same");
        }
        gv.subnode(subgraph, node, 1);
    };
    for (std::size_t p = 0; p < nodes.size(); ++p)
        if (nodes[p])
            putOnRow(nodes[p], layout.rows[p], int(p) == space.goal);
    std::vector<Agnode_t *> copies;
    for (std::size_t c = 0; c < layout.copies.size(); ++c) {
        copies.push_back(positionBox("c" + QByteArray::number(qulonglong(c))));
        putOnRow(copies.back(), layout.copies[c].row, false);
    }

    std::vector<Agedge_t *> edges;
    // Graphviz gives a label 1.2 times its font size in height: a little more than the label's box or
    // a step number, whichever is higher.
    const double fontPoints
        = (std::max(labelBoxAt({}, QString(), labelFont).height(), kStepNumberSize.height()) + 2) / 1.2;
    for (const MapLine &line : layout.lines) {
        // Dot ranks a line's tail before its head: each line runs from its earlier row. That is the
        // upper position's, but for a loss moved or copied after the rows it is met from.
        const bool fromLower = line.copy >= 0 || layout.rows[line.upper] > layout.rows[line.lower];
        Agedge_t *edge = gv.edge(graph, nodes[fromLower ? line.lower : line.upper],
            line.copy >= 0 ? copies[line.copy] : nodes[fromLower ? line.upper : line.lower], nullptr, 1);
        const bool forward = fromLower ? line.up >= 0 : line.down >= 0;
        const bool back = fromLower ? line.down >= 0 : line.up >= 0;
        set(edge, "dir", forward && back ? "both" : forward ? "forward" : "back");
        // Crossings into a losing position first met rows before need not bend the rows towards it.
        if (style.looseLongLines && space.positions[line.lower].depth - space.positions[line.upper].depth > 1)
            set(edge, "weight", "0");
        // Graphviz measures text by its own tables; a run of letters n, each half the font size
        // wide, reserves the room the label takes when Qt draws it, and a step number on its left.
        const double room
            = labelBoxAt({}, line.label, labelFont).width() + kStepNumberGap + kStepNumberSize.width();
        set(edge, "label", QByteArray(int(std::ceil(room / (fontPoints / 2))), 'n'));
        set(edge, "fontsize", number(fontPoints));
        edges.push_back(edge);
    }

    GVC_t *gvc = gv.context();
    if (!gvc || gv.layout(gvc, graph, "dot") != 0) {
        gv.close(graph);
        if (gvc)
            gv.freeContext(gvc);
        return std::nullopt;
    }
    const boxf box = GD_bb(graph);
    const double top = box.UR.y;
    layout.bounds = QRectF(QPointF(box.LL.x, 0), QPointF(box.UR.x, box.UR.y - box.LL.y));
    for (std::size_t p = 0; p < nodes.size(); ++p)
        if (nodes[p]) {
            const QPointF centre = toScene(ND_coord(nodes[p]), top);
            layout.nodes[p] = QRectF(centre - QPointF(nodeSize.width() / 2, nodeSize.height() / 2), nodeSize);
        }
    for (std::size_t c = 0; c < copies.size(); ++c) {
        const QPointF centre = toScene(ND_coord(copies[c]), top);
        layout.copies[c].box = QRectF(centre - QPointF(nodeSize.width() / 2, nodeSize.height() / 2), nodeSize);
    }
    std::vector<std::optional<QPointF>> labels(edges.size());
    for (std::size_t l = 0; l < edges.size(); ++l) {
        MapLine &line = layout.lines[l];
        line.path = {};
        line.heads.clear();
        const splines *spline = ED_spl(edges[l]);
        if (spline && spline->size > 0) {
            const bezier &curve = spline->list[0];
            line.path.moveTo(toScene(curve.list[0], top));
            for (int i = 1; i + 2 < curve.size; i += 3)
                line.path.cubicTo(toScene(curve.list[i], top), toScene(curve.list[i + 1], top),
                    toScene(curve.list[i + 2], top));
            if (curve.sflag)
                line.heads.emplace_back(toScene(curve.list[0], top), toScene(curve.sp, top));
            if (curve.eflag)
                line.heads.emplace_back(toScene(curve.list[curve.size - 1], top), toScene(curve.ep, top));
        }
        // The label's own box takes the right of its room.
        if (const textlabel_t *label = ED_label(edges[l]))
            labels[l] = toScene(label->pos, top) + QPointF((kStepNumberGap + kStepNumberSize.width()) / 2, 0);
    }

    gv.freeLayout(gvc, graph);
    gv.close(graph);
    gv.freeContext(gvc);
    layout.leftToRight = leftToRight;
    return labels;
}

} // namespace

int MapLayout::copyReached(int from, int to) const
{
    for (const MapLine &line : lines)
        if (line.copy >= 0 && line.upper == to && line.lower == from)
            return line.copy;
    return -1;
}

int MapLayout::copyReachedBy(const std::vector<int> &plan, std::size_t step) const
{
    return step == 0 ? -1 : copyReached(plan[step - 1], plan[step]);
}

QRectF MapLayout::boxOf(int position, int copy) const
{
    return copy >= 0 && copy < int(copies.size()) ? copies[copy].box : nodes[position];
}

std::optional<MapStop> neighbourToward(const MapLayout &layout, const StateSpace &space,
    const std::vector<bool> &shownCrossings, MapStop from, QPointF direction)
{
    const QPointF centre = layout.boxOf(from.position, from.copy).center();
    std::optional<MapStop> best;
    double bestScore = 0.25;
    for (std::size_t c = 0; c < space.crossings.size(); ++c) {
        const StateCrossing &crossing = space.crossings[c];
        if (!shownCrossings[c] || (crossing.from != from.position && crossing.to != from.position))
            continue;
        const int other = crossing.from == from.position ? crossing.to : crossing.from;
        // Only the lines that end on the box the keyboard is on lead on from it.
        if (layout.copyReached(other, from.position) != from.copy)
            continue;
        const int otherCopy = layout.copyReached(from.position, other);
        const QPointF towards = layout.boxOf(other, otherCopy).center() - centre;
        const double length = std::hypot(towards.x(), towards.y());
        if (length <= 0)
            continue;
        const double score = (towards.x() * direction.x() + towards.y() * direction.y()) / length;
        if (score > bestScore) {
            bestScore = score;
            best = MapStop {other, otherCopy};
        }
    }
    return best;
}

QRectF labelBoxAt(QPointF centre, const QString &text, const QFontMetricsF &labelFont)
{
    const QSizeF size(labelFont.horizontalAdvance(text) + 6, labelFont.height() + 2);
    return {centre - QPointF(size.width() / 2, size.height() / 2), size};
}

MapLayout layoutMap(const StateSpace &space, const std::vector<bool> &shownPositions,
    const std::vector<bool> &shownCrossings, const std::vector<QString> &labels, QSizeF nodeSize,
    const QFontMetricsF &labelFont)
{
    MapLayout layout;
    layout.nodes.resize(space.positions.size());

    // One line per pair of positions, drawn from the one nearer the start.
    std::map<std::pair<int, int>, std::size_t> lineOf;
    for (std::size_t c = 0; c < space.crossings.size(); ++c) {
        const StateCrossing &crossing = space.crossings[c];
        if (!shownCrossings[c] || !shownPositions[crossing.from] || !shownPositions[crossing.to])
            continue;
        const bool down = space.positions[crossing.from].depth <= space.positions[crossing.to].depth;
        const int upper = down ? crossing.from : crossing.to;
        const int lower = down ? crossing.to : crossing.from;
        auto [found, added] = lineOf.emplace(std::pair {upper, lower}, layout.lines.size());
        if (added) {
            MapLine line;
            line.upper = upper;
            line.lower = lower;
            layout.lines.push_back(line);
        }
        MapLine &line = layout.lines[found->second];
        (down ? line.down : line.up) = int(c);
        line.label = labels[c];
    }

    const auto shownCount = std::count(shownPositions.begin(), shownPositions.end(), true);
    if (shownCount + long(layout.lines.size()) > kLargestDrawn) {
        layout.lines.clear();
        layout.tooLarge = true;
        return layout;
    }
    for (std::size_t p = 0; p < space.positions.size(); ++p) {
        if (shownPositions[p])
            layout.nodes[p] = QRectF(QPointF(), nodeSize);
        layout.rows.push_back(rowOf(space, p));
    }

    // Beyond some hundreds of positions or a thousand lines dot would take seconds: such a map is laid
    // out in rows at once.
    const Graphviz *gv = shownCount > kLargestForGraphviz || long(layout.lines.size()) > kMostLinesForGraphviz
        ? nullptr
        : graphviz();
    // Without dot's layout the rows stay by distance and nothing is copied.
    const MapLayout plain = layout;
    if (gv)
        markCopies(layout, space);
    std::optional<std::vector<std::optional<QPointF>>> suggested;
    if (gv && shownCount > kLargestUntangled) {
        // A large map is laid out once, in the way its rows' sizes promise to show it larger.
        suggested = layOutWithDot(
            *gv, layout, space, nodeSize, labelFont, {wideInRows(layout, space), false, false});
    } else if (gv) {
        const MapLayout unplaced = layout;
        suggested = layOutWithDot(*gv, layout, space, nodeSize, labelFont, {});
        // Rows wider than the screen's are turned into columns, when that shows the map larger.
        const bool wide = suggested && widerThanLandscape(layout.bounds.size());
        for (const DotStyle style : wide ? std::vector<DotStyle> {{true, false, false}, {true, true, true}}
                                         : std::vector<DotStyle>()) {
            MapLayout turned = unplaced;
            auto turnedLabels = layOutWithDot(*gv, turned, space, nodeSize, labelFont, style);
            if (turnedLabels && landscapeFit(turned.bounds) > landscapeFit(layout.bounds)) {
                layout = std::move(turned);
                suggested = std::move(turnedLabels);
            }
        }
    }
    if (!suggested) {
        layout = plain;
        placeInRows(layout, space, nodeSize);
        suggested.emplace(layout.lines.size());
    }
    placeLabels(layout, *suggested, labelFont);
    return layout;
}

} // namespace velmiry
