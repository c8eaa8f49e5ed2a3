// The map laid out by Graphviz's dot in this process, read back as Qt geometry.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "maplayout.h"

#include "statespace.h"

#include <QLibrary>

#include <gvc.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>

namespace velmiry {

namespace {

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

// Where Graphviz has no dot layout to offer: the positions in rows by their distance from the
// start, joined by straight lines.
void placeInRows(MapLayout &layout, const StateSpace &space, QSizeF nodeSize)
{
    std::map<int, int> taken;
    for (std::size_t p = 0; p < space.positions.size(); ++p)
        if (!layout.nodes[p].isNull() || p == 0) {
            const int depth = space.positions[p].depth;
            const QPointF corner(taken[depth]++ * (nodeSize.width() + 40), depth * (nodeSize.height() + 60));
            layout.nodes[p] = QRectF(corner, nodeSize);
            layout.bounds |= layout.nodes[p];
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
        line.labelCentre = (from + to) / 2;
    }
}

} // namespace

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

    // Beyond some hundreds of positions dot would take seconds: such a map is laid out in rows at once.
    const auto shownCount = std::count(shownPositions.begin(), shownPositions.end(), true);
    const Graphviz *gv = shownCount > kLargestForGraphviz ? nullptr : graphviz();
    if (!gv) {
        for (std::size_t p = 0; p < space.positions.size(); ++p)
            if (shownPositions[p])
                layout.nodes[p] = QRectF(QPointF(), nodeSize);
        placeInRows(layout, space, nodeSize);
        return layout;
    }
    Agraph_t *graph = gv->open(const_cast<char *>("map"), gv->directed, nullptr);
    set(graph, "rankdir", "TB");
    set(graph, "nodesep", "0.35");
    set(graph, "ranksep", "0.45");
    set(graph, "splines", "true");
    // A large map gets fewer rounds of untangling, so that it still opens at once.
    // A large map gets straight lines with their labels at the middle and fewer rounds of
    // untangling, so that it still opens at once.
    const bool large = std::count(shownPositions.begin(), shownPositions.end(), true) > 60;
    if (large) {
        set(graph, "splines", "line");
        set(graph, "mclimit", "0.05");
        set(graph, "remincross", "false");
        set(graph, "nslimit", "0.2");
        set(graph, "nslimit1", "0.2");
    }

    std::vector<Agnode_t *> nodes(space.positions.size(), nullptr);
    for (std::size_t p = 0; p < space.positions.size(); ++p) {
        if (!shownPositions[p])
            continue;
        layout.nodes[p] = QRectF(QPointF(), nodeSize);
        nodes[p] = gv->node(graph, QByteArray("p" + QByteArray::number(qulonglong(p))).data(), 1);
        set(nodes[p], "shape", "box");
        set(nodes[p], "fixedsize", "true");
        set(nodes[p], "label", "");
        set(nodes[p], "width", number(nodeSize.width() / 72.0));
        set(nodes[p], "height", number(nodeSize.height() / 72.0));
    }
    // Each row holds the positions the same number of crossings away from the start, as a class
    // counts them on the board; the goal is on the last row. Fixed rows also spare dot its ranking.
    std::map<int, Agraph_t *> rows;
    for (std::size_t p = 0; p < nodes.size(); ++p) {
        if (!nodes[p])
            continue;
        const bool goal = int(p) == space.goal;
        const int depth = goal ? -1 : space.positions[p].depth;
        Agraph_t *&row = rows[depth];
        if (!row) {
            row = gv->subgraph(graph, QByteArray("row" + QByteArray::number(depth)).data(), 1);
            set(row, "rank", goal ? "sink" : "same");
        }
        gv->subnode(row, nodes[p], 1);
    }

    std::vector<Agedge_t *> edges;
    const double fontPoints = labelFont.height() / 1.2;
    for (const MapLine &line : layout.lines) {
        Agedge_t *edge = gv->edge(graph, nodes[line.upper], nodes[line.lower], nullptr, 1);
        set(edge, "dir", line.down >= 0 && line.up >= 0 ? "both" : line.down >= 0 ? "forward" : "back");
        // Graphviz measures text by its own tables; a run of letters n, each half the font size
        // wide, reserves the room the label takes when Qt draws it.
        const int letters = int(std::ceil((labelFont.horizontalAdvance(line.label) + 6) / (fontPoints / 2)));
        if (!large) {
            set(edge, "label", QByteArray(letters, 'n'));
            set(edge, "fontsize", number(fontPoints));
        }
        edges.push_back(edge);
    }

    GVC_t *gvc = gv->context();
    if (!gvc || gv->layout(gvc, graph, "dot") != 0) {
        gv->close(graph);
        if (gvc)
            gv->freeContext(gvc);
        placeInRows(layout, space, nodeSize);
        return layout;
    }
    const boxf box = GD_bb(graph);
    const double top = box.UR.y;
    layout.bounds = QRectF(QPointF(box.LL.x, 0), QPointF(box.UR.x, box.UR.y - box.LL.y));
    for (std::size_t p = 0; p < nodes.size(); ++p)
        if (nodes[p]) {
            const QPointF centre = toScene(ND_coord(nodes[p]), top);
            layout.nodes[p] = QRectF(centre - QPointF(nodeSize.width() / 2, nodeSize.height() / 2), nodeSize);
        }
    for (std::size_t l = 0; l < edges.size(); ++l) {
        MapLine &line = layout.lines[l];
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
        if (const textlabel_t *label = ED_label(edges[l]))
            line.labelCentre = toScene(label->pos, top);
        else
            line.labelCentre = line.path.pointAtPercent(0.5);
    }

    gv->freeLayout(gvc, graph);
    gv->close(graph);
    gv->freeContext(gvc);
    return layout;
}

} // namespace velmiry
