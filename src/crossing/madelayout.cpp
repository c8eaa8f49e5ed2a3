// The window made for a puzzle file without a layout: every size follows from the figures, the texts and the screen.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "madelayout.h"

#include "checkgroup.h"
#include "look.h"
#include "protocolgrid.h"
#include "statementbox.h"

#include <QBoxLayout>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>
#include <QLabel>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <vector>

namespace velmiry {

namespace {

constexpr int kMargin = 8;
constexpr int kGap = 8; // between the banks and the river, the pictures and the statement
// Room a window manager's frame takes around the client area (a title bar and thin borders).
constexpr QSize kFrame(12, 40);
// The largest and smallest scales the pictures are tried at, in steps of kScaleStep.
constexpr double kLargest = 1.75;
constexpr double kSmallest = 0.6;
constexpr double kScaleStep = 0.05;
constexpr int kGridRows = 248; // the protocol's height when there is room
constexpr int kFewestRows = 140; // the header and five rows
constexpr int kFewestStatus = 230; // the status's width, however narrow the groups
// The passengers' frame and the protocol's boat column of a boat that names no place of its own.
constexpr QStringView kInBoat = u"В лодке";
constexpr int kFewestLines = 3; // of a statement that scrolls
// The statement is laid out at widths in these steps: each layout shapes the whole text again.
constexpr int kStatementStep = 32;

// One way of arranging the window: how large the pictures are, how many figures stand in a row on
// a bank, where the statement goes, how many columns the boxes take and how wide the protocol is.
struct Arrangement
{
    double scale;
    int columns;
    bool statementBeside;
    int boxColumns;
    bool narrowProtocol;
    ControlGroups groups;
};

// The controls under a made window's pictures as Qt's layouts place them, measured on stand-ins:
// the passengers and the status are the window's own kinds with its texts, the rest of their fixed
// sizes. Each arrangement's layout is built on them, asked for its least size, and for the chosen
// one laid out to give each control its place.
class Bottom
{
public:
    Bottom(const PuzzleDefinition &definition, const QString &caption, const QStringList &statusTexts)
        : m_passengers(new CheckGroup(caption, definition.puzzle.items, &m_root)), m_statusTexts(statusTexts)
    {
        m_status->setFont(arial16(true));
        m_status->setWordWrap(true);
        // Shown, though their window never is: a layout leaves out a hidden widget.
        for (QWidget *control : m_root.findChildren<QWidget *>(Qt::FindDirectChildrenOnly))
            control->show();
    }

    // The least size of the protocol `protocolWidth` wide beside the controls as `a` arranges them.
    QSize leastSize(const Arrangement &a, int protocolWidth)
    {
        const auto key = std::make_tuple(a.boxColumns, a.groups, protocolWidth);
        const auto known = m_sizes.find(key);
        if (known != m_sizes.end())
            return known->second;
        const QSize size = build(a, protocolWidth)->minimumSize();
        m_sizes.emplace(key, size);
        return size;
    }

    // Lays the controls out as `a` arranges them in `place`, and writes where each one stands.
    void place(const Arrangement &a, int protocolWidth, const QRect &place, WindowLayout &layout)
    {
        build(a, protocolWidth)->setGeometry(place);
        layout.grid = m_protocol->pos();
        layout.gridSize = m_protocol->size();
        layout.status = m_status->geometry();
        layout.passengers = m_passengers->geometry();
        layout.directions = m_directions->pos();
        layout.go = m_go->pos();
        layout.again = m_again->pos();
    }

private:
    // The layout of `a`, its status as high as its longest text needs at the least width it has.
    QLayout *build(const Arrangement &a, int protocolWidth)
    {
        if (a.boxColumns != m_passengers->columns())
            m_passengers->setColumns(a.boxColumns);
        m_protocol->setFixedWidth(protocolWidth);
        delete m_root.layout();
        m_status->setMinimumHeight(0);
        m_status->setMaximumHeight(QWIDGETSIZE_MAX);
        QLayout *bottom = madeBottomLayout({m_protocol, m_status, m_passengers, m_directions, m_go, m_again},
            a.groups);
        m_root.setLayout(bottom);
        m_status->setFixedHeight(statusHeight(bottom->minimumSize().width() - protocolWidth - kBottomSpacing));
        // Activating the layout forgets every size its nested layouts knew before the status grew.
        bottom->invalidate();
        bottom->activate();
        return bottom;
    }

    // The status's height at `width`: two lines, or as many as its longest text needs.
    int statusHeight(int width)
    {
        const auto known = m_statusHeights.find(width);
        if (known != m_statusHeights.end())
            return known->second;
        int height = 2 * QFontMetrics(m_status->font()).lineSpacing();
        for (const QString &text : m_statusTexts) {
            m_status->setText(text);
            height = std::max(height, m_status->heightForWidth(width));
        }
        m_statusHeights.emplace(width, height + 4);
        return height + 4;
    }

    QWidget m_root;
    QWidget *m_protocol = new QWidget(&m_root);
    QLabel *m_status = new QLabel(&m_root);
    CheckGroup *m_passengers;
    QWidget *m_directions = new QWidget(&m_root);
    QWidget *m_go = new QWidget(&m_root);
    QWidget *m_again = new QWidget(&m_root);
    QStringList m_statusTexts;
    std::map<std::tuple<int, ControlGroups, int>, QSize> m_sizes;
    std::map<int, int> m_statusHeights; // by width
};

// What does not depend on the arrangement: texts measured once.
struct Measures
{
    int figures = 0;
    bool weights = false;
    int listing = 0; // the protocol's bank columns, wide enough for everyone
    int boat = 0; // its boat column, for the fullest boat
    int boatHeader = 0; // the narrowest boat column that shows its heading whole
    int directionHeader = 0; // the same for the direction column
    int bankHeader = 0; // and for the bank columns
    std::unique_ptr<StatementHeights> statement;
    std::unique_ptr<Bottom> bottom;
    int lineHeight = 0; // of the statement
    mutable QHash<int, int> statementHeights; // by width

    // The height the statement's box needs at `boxWidth` to show every line.
    int statementHeight(int boxWidth) const
    {
        // Measured at a width a little narrower, of fewer kinds: the text never needs more lines.
        return laidOut(boxWidth / kStatementStep * kStatementStep);
    }
    // The statement's height at `width`, laid out once.
    int laidOut(int width) const
    {
        const auto known = statementHeights.constFind(width);
        if (known != statementHeights.cend())
            return *known;
        const int height = statement->at(width);
        statementHeights.insert(width, height);
        return height;
    }
};

// Lays the window out as `a` says within `room`, the statement whole or, where it must, a few lines
// that scroll; `sizeOnly` stops once the window's size and whether it is whole are known.
MadeLayout arrange(const PuzzleDefinition &definition, const Measures &m, const Arrangement &a, QSize room,
    bool statementWhole, bool sizeOnly = false)
{
    MadeLayout made;
    made.boxColumns = a.boxColumns;
    made.statementBeside = a.statementBeside;
    made.groups = a.groups;
    WindowLayout &layout = made.window;

    // The pictures: each bank's figures in rows, the river between, the boat on its water.
    made.cells = {m.figures, a.columns, a.scale, m.weights};
    const QSize least = BandLayout::leastSize(made.cells);
    const int bandWidth = least.width();
    int band = least.height();

    // The bottom: the protocol, then the status over the passengers and the direction, the buttons under them.
    // A narrow protocol cuts long listings rather than the window.
    const int listing = a.narrowProtocol ? m.bankHeader : m.listing;
    const std::array<int, 5> columnWidths = {34, listing, a.narrowProtocol ? m.boatHeader : m.boat,
        a.narrowProtocol ? m.directionHeader : std::max(91, m.directionHeader), listing};
    int gridWidth = 4 + 20; // the frame and the scroll bar
    for (const int width : columnWidths)
        gridWidth += width;
    const QSize bottom = m.bottom->leastSize(a, gridWidth);
    const int bottomWidth = kMargin + bottom.width() + kMargin;
    const int bottomHeight = bottom.height();

    // The statement under the pictures across the window, or beside them as high as they are.
    int width = std::max(bandWidth, bottomWidth);
    QRect memo;
    if (a.statementBeside) {
        width = std::max(bandWidth + 260, bottomWidth);
        memo = QRect(bandWidth, kMargin, width - bandWidth - kMargin, 0);
    } else {
        memo = QRect(kMargin, band + kGap, width - 2 * kMargin, 0);
    }
    // The layout chosen is laid out at its statement's very width, as the shown statement asks.
    const int needed = sizeOnly ? m.statementHeight(memo.width()) : m.statement->at(memo.width());
    const int fewest = statementWhole ? needed : std::min(needed, kFewestLines * m.lineHeight + 2 * StatementBox::textInset());
    const int fixedHeight = a.statementBeside ? kMargin + bottomHeight + kMargin
                                              : band + kGap + kGap + bottomHeight + kMargin;
    const int statementRoom = room.height() - fixedHeight - (a.statementBeside ? kMargin : 0);
    int statement = std::max(fewest, std::min(needed, statementRoom));
    if (a.statementBeside) {
        statement = std::max(statement, band - kMargin);
        band = std::max(band, statement + kMargin);
    }
    memo.setHeight(statement);
    made.statementScrolls = statement < needed;
    const int top = a.statementBeside ? band + kGap : memo.bottom() + 1 + kGap;
    const int gridHeight = std::max(bottomHeight, std::min(kGridRows, room.height() - top - kMargin));
    const int height = top + gridHeight + kMargin;
    made.whole = width <= room.width() && height <= room.height();
    made.window.geometry = QRect(0, 0, width, height);
    made.band = QSize(bandWidth, band);
    if (sizeOnly)
        return made;
    layout = definition.layout;
    layout.columnWidths = columnWidths;
    layout.statusBold = true;

    BandLayout::place(made.cells, made.band, layout.river, layout.figures, layout.boat);
    layout.boatImage = m.figures + 2;
    layout.memo = memo;

    m.bottom->place(a, gridWidth, QRect(kMargin, top, width - 2 * kMargin, gridHeight), layout);
    if (layout.boatColumn.isEmpty())
        layout.boatColumn = kInBoat.toString();
    if (layout.passengersCaption.isEmpty())
        layout.passengersCaption = kInBoat.toString();
    layout.geometry = QRect(0, 0, width, height);
    return made;
}

// The drawing a figure's picture shares with others, and whether the drawing carries a number.
std::pair<QString, bool> drawingStem(const QString &picture)
{
    static const QString builtIn = QStringLiteral(":/pictures/");
    if (!picture.startsWith(builtIn))
        return {picture, false};
    QString stem = picture.chopped(4); // ".svg"
    const qsizetype named = stem.size();
    while (!stem.isEmpty() && stem.back().isDigit())
        stem.chop(1);
    return {stem, stem.size() < named};
}

} // namespace

QLayout *madeBottomLayout(const BottomControls &c, ControlGroups arrangement)
{
    c.protocol->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
    c.protocol->setMinimumHeight(kFewestRows);
    c.status->setMinimumWidth(kFewestStatus);
    c.directions->setFixedSize(kDirectionsSize);
    c.go->setFixedSize(kButtonSize);
    c.again->setFixedSize(kButtonSize);
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(0, 0, 0, 0);
    bottom->setSpacing(kBottomSpacing);
    bottom->addWidget(c.protocol);
    auto *controls = new QVBoxLayout;
    controls->setSpacing(0);
    controls->addWidget(c.status);
    controls->addSpacing(8);
    auto *groups = new QHBoxLayout;
    groups->setSpacing(10);
    groups->addStretch(1);
    groups->addWidget(c.passengers, 0, Qt::AlignTop);
    if (arrangement == ControlGroups::Stacked) {
        auto *column = new QVBoxLayout;
        column->setSpacing(10);
        column->addWidget(c.directions);
        column->addWidget(c.go, 0, Qt::AlignHCenter);
        column->addWidget(c.again, 0, Qt::AlignHCenter);
        column->addStretch(1);
        groups->addLayout(column);
    } else if (arrangement == ControlGroups::Row) {
        groups->addWidget(c.directions, 0, Qt::AlignTop);
    }
    groups->addStretch(1);
    controls->addLayout(groups);
    if (arrangement == ControlGroups::Row) {
        auto *buttons = new QHBoxLayout;
        buttons->setSpacing(20);
        buttons->addStretch(1);
        buttons->addWidget(c.go);
        buttons->addWidget(c.again);
        buttons->addStretch(1);
        controls->addSpacing(10);
        controls->addLayout(buttons);
    } else if (arrangement == ControlGroups::Column) {
        auto *under = new QHBoxLayout;
        under->setSpacing(10);
        under->addStretch(1);
        under->addWidget(c.directions, 0, Qt::AlignTop);
        auto *buttons = new QVBoxLayout;
        buttons->setSpacing(10);
        buttons->addWidget(c.go);
        buttons->addWidget(c.again);
        buttons->addStretch(1);
        under->addLayout(buttons);
        under->addStretch(1);
        controls->addSpacing(10);
        controls->addLayout(under);
    }
    controls->addStretch(1);
    bottom->addLayout(controls, 1);
    return bottom;
}

QLayout *madeClientLayout(const MadeLayout &made, BandLayout *band, QWidget *statement, const BottomControls &controls)
{
    const WindowLayout &w = made.window;
    // A statement shown whole under the pictures is as high as its lines at its width; one that
    // scrolls, or fills the height beside the pictures, is as high as the made layout left it.
    if (made.statementBeside || made.statementScrolls) {
        statement->setFixedHeight(w.memo.height());
    } else {
        statement->setMinimumHeight(0);
        statement->setMaximumHeight(QWIDGETSIZE_MAX);
    }
    controls.status->setFixedHeight(w.status.height());
    auto *client = new QVBoxLayout;
    client->setContentsMargins(0, 0, 0, 0);
    client->setSpacing(0);
    if (made.statementBeside) {
        auto *top = new QHBoxLayout;
        top->setSpacing(0);
        top->addLayout(band);
        auto *beside = new QVBoxLayout;
        beside->setContentsMargins(0, kMargin, kMargin, 0);
        beside->addWidget(statement);
        beside->addStretch(1);
        top->addLayout(beside, 1);
        client->addLayout(top);
    } else {
        auto *top = new QHBoxLayout;
        top->addLayout(band);
        top->addStretch(1);
        client->addLayout(top);
        client->addSpacing(kGap);
        auto *under = new QHBoxLayout;
        under->setContentsMargins(kMargin, 0, kMargin, 0);
        under->addWidget(statement);
        client->addLayout(under);
    }
    client->addSpacing(kGap);
    auto *bottom = new QHBoxLayout;
    bottom->setContentsMargins(kMargin, 0, kMargin, kMargin);
    controls.protocol->setFixedWidth(w.gridSize.width());
    bottom->addLayout(madeBottomLayout(controls, made.groups));
    client->addLayout(bottom, 1);
    return client;
}

QSize madeRoom(const QRect &area)
{
    return area.size() - kFrame;
}

MadeLayout madeLayout(const PuzzleDefinition &definition, QSize room, const QRect &area)
{
    const Puzzle &puzzle = definition.puzzle;
    Measures m;
    m.figures = int(puzzle.figures.size());
    m.weights = definition.puzzle.maxWeight > 0;
    m.statement = std::make_unique<StatementHeights>(definition.statement);
    m.lineHeight = int(std::ceil(QFontMetricsF(arial16()).lineSpacing()));
    m.bottom = std::make_unique<Bottom>(definition,
        definition.layout.passengersCaption.isEmpty() ? kInBoat.toString() : definition.layout.passengersCaption,
        statusTexts(puzzle));
    // The protocol's columns fit the longest listing and the fullest boat.
    const QFontMetrics metrics(QGuiApplication::font());
    QString everyone;
    int widestBoat = 0;
    for (const Figure &figure : puzzle.figures) {
        everyone += figure.listingLabel.toString() + u' ';
        widestBoat = std::max(widestBoat, metrics.horizontalAdvance(figure.boatLabel.toString()));
    }
    // Even a narrow protocol heads its columns whole: «На пароме», not «На пар…».
    const QStringList headings = ProtocolGrid::headings(
        definition.layout.boatColumn.isEmpty() ? kInBoat : QStringView(definition.layout.boatColumn));
    const auto heading = [&](int column) { return metrics.horizontalAdvance(headings[column]) + 16; };
    m.bankHeader = std::max({89, heading(1), heading(4)});
    m.boatHeader = std::max(64, heading(2));
    m.directionHeader = std::max(80, heading(3));
    m.listing = std::max(m.bankHeader, metrics.horizontalAdvance(everyone) + 16);
    m.boat = std::max(m.boatHeader,
        puzzle.capacity * (widestBoat + metrics.horizontalAdvance(puzzle.pairSeparator.toString())) + 16);

    // The largest pictures that leave the window whole, its statement first shown whole, then
    // scrolling, and a protocol that cuts its listings only where a whole one leaves less room.
    // Among the arrangements of those pictures the smallest window, a river drawn taller than its
    // own proportions counted as that much larger.
    const int steps = int(std::lround((kLargest - kSmallest) / kScaleStep));
    const auto atStep = [](Arrangement a, int step) {
        a.scale = kLargest - step * kScaleStep;
        return a;
    };
    // The fewest steps down from the largest scale at which an arrangement is whole, or -1: a
    // window only grows with its pictures.
    const auto wholeFrom = [&](const Arrangement &a, bool statementWhole) {
        const auto whole = [&](int step) {
            return arrange(definition, m, atStep(a, step), room, statementWhole, true).whole;
        };
        if (!whole(steps))
            return -1;
        int low = 0;
        int high = steps;
        while (low < high) {
            const int middle = (low + high) / 2;
            if (whole(middle))
                high = middle;
            else
                low = middle + 1;
        }
        return high;
    };
    std::optional<MadeLayout> best;
    for (const bool statementWhole : {true, false}) {
        std::vector<std::pair<Arrangement, int>> found;
        int fewest[2] = {steps + 1, steps + 1}; // for a whole protocol and a narrow one
        for (const bool narrow : {false, true})
            for (int columns = 1; columns <= m.figures; ++columns)
                for (const bool beside : {false, true})
                    for (int boxColumns = 1; boxColumns <= 3; ++boxColumns)
                        for (const ControlGroups groups :
                            {ControlGroups::Row, ControlGroups::Stacked, ControlGroups::Column}) {
                            const Arrangement a {kLargest, columns, beside, boxColumns, narrow, groups};
                            const int step = wholeFrom(a, statementWhole);
                            if (step >= 0) {
                                found.emplace_back(a, step);
                                fewest[narrow] = std::min(fewest[narrow], step);
                            }
                        }
        if (found.empty())
            continue;
        const bool narrow = fewest[1] < fewest[0];
        const int step = fewest[narrow];
        // Sized only: the one chosen is laid out in full.
        std::optional<Arrangement> chosen;
        qint64 bestArea = 0;
        for (const auto &[a, from] : found) {
            if (a.narrowProtocol != narrow || from != step)
                continue;
            const MadeLayout made = arrange(definition, m, atStep(a, step), room, statementWhole, true);
            const QSize river(BandLayout::riverWidth(made.cells), made.band.height());
            const qint64 size = qint64(made.window.geometry.width()) * made.window.geometry.height()
                * river.height() / std::max(1, river.width() * kRiverPicture.height() / kRiverPicture.width());
            if (!chosen || size < bestArea) {
                chosen = atStep(a, step);
                bestArea = size;
            }
        }
        best = arrange(definition, m, *chosen, room, statementWhole);
        break;
    }
    if (!best) {
        // Nothing is whole: the smallest pictures, as square a block of figures as they make.
        const int columns = std::max(1, int(std::ceil(std::sqrt(m.figures * 2.0))));
        best = arrange(definition, m, {kSmallest, std::min(columns, m.figures), false, 3, true, ControlGroups::Stacked}, room, false);
    }
    // Centred in the work area, its frame below the area's top.
    QRect &geometry = best->window.geometry;
    geometry.moveCenter(area.center());
    geometry.moveTop(std::max(area.top() + kFrame.height() - 4, geometry.top()));
    geometry.moveLeft(std::max(area.left() + kFrame.width() / 2, geometry.left()));
    return *best;
}

std::vector<int> figureBadges(const PuzzleDefinition &definition)
{
    const std::vector<Place> &figures = definition.layout.figures;
    std::map<QString, int> sharing;
    for (const Place &place : figures)
        if (!place.picture.isEmpty())
            ++sharing[drawingStem(place.picture).first];
    std::map<QString, int> counted;
    std::vector<int> badges;
    for (const Place &place : figures) {
        const auto [stem, numbered] = drawingStem(place.picture);
        if (place.picture.isEmpty())
            badges.push_back(-1);
        else if (sharing[stem] > 1)
            badges.push_back(++counted[stem]);
        else
            badges.push_back(numbered ? 0 : -1);
    }
    return badges;
}

} // namespace velmiry
