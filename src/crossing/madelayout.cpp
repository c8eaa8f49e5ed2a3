// The window made for a puzzle file without a layout: every size follows from the figures, the texts and the screen.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "madelayout.h"

#include "look.h"
#include "protocolgrid.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QHash>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <optional>
#include <vector>

namespace velmiry {

namespace {

constexpr int kMargin = 8;
constexpr int kGap = 8; // between the banks and the river, the pictures and the statement
// Room a window manager's frame takes around the client area (a title bar and thin borders).
constexpr QSize kFrame(12, 40);
// The pictures at scale 1: a figure's cell on a bank and its drawing, the river, the boat.
constexpr QSize kCell(56, 80);
constexpr QSize kFigure(48, 72);
constexpr QSize kRiver(208, 184);
constexpr QSize kBoat(90, 72);
constexpr int kWeightLine = 16; // the figure's weight under its drawing
// The largest and smallest scales the pictures are tried at, in steps of kScaleStep.
constexpr double kLargest = 1.75;
constexpr double kSmallest = 0.6;
constexpr double kScaleStep = 0.05;
constexpr QSize kDirections(118, 105);
constexpr QSize kButton(75, 25);
constexpr int kBoxHeight = 20; // one passenger box
constexpr int kBoxCaption = 25; // the passengers' caption and frame
constexpr int kGridRows = 248; // the protocol's height when there is room
constexpr int kFewestRows = 140; // the header and five rows
// The passengers' frame and the protocol's boat column of a boat that names no place of its own.
constexpr QStringView kInBoat = u"В лодке";
constexpr int kFewestLines = 3; // of a statement that scrolls

// What does not depend on the arrangement: texts measured once.
struct Measures
{
    int figures = 0;
    int boxes = 0;
    bool weights = false;
    int boxWidth = 0; // the widest passenger box
    int listing = 0; // the protocol's bank columns, wide enough for everyone
    int boat = 0; // its boat column, for the fullest boat
    int boatHeader = 0; // the narrowest boat column that shows its heading whole
    int directionHeader = 0; // the same for the direction column
    int bankHeader = 0; // and for the bank columns
    QString statement;
    QStringList statusTexts;
    QFontMetricsF statementMetrics {arial16()};
    mutable QHash<int, int> statementHeights; // by width
    mutable std::vector<std::vector<qreal>> paragraphs; // of the statement: its words' widths
    mutable QHash<int, int> statusHeights; // by width in steps of 32 px

    // The height the statement's box needs at `boxWidth` to show every line.
    int statementHeight(int boxWidth) const
    {
        // Measured at a width a little narrower, of fewer kinds: the text never needs more lines.
        const int width = boxWidth / 8 * 8;
        const auto known = statementHeights.constFind(width);
        if (known != statementHeights.cend())
            return *known;
        // The text box's frame and margins and a scroll bar's width are kept free of text; the
        // text wraps as the box wraps it, from word to word, a word longer than a line anywhere.
        // Each word is measured once, the lines are filled again at each width.
        if (paragraphs.empty()) {
            for (const QString &paragraph : statement.split(u'\n')) {
                std::vector<qreal> words;
                for (const QString &word : paragraph.split(u' ', Qt::SkipEmptyParts))
                    words.push_back(statementMetrics.horizontalAdvance(word));
                paragraphs.push_back(std::move(words));
            }
        }
        const qreal line = std::max(1, width - 2 * 2 - 2 * 2 - 20);
        const qreal space = statementMetrics.horizontalAdvance(u' ');
        int lines = 0;
        for (const std::vector<qreal> &words : paragraphs) {
            ++lines;
            qreal filled = 0;
            for (const qreal word : words) {
                if (filled > 0 && filled + space + word <= line) {
                    filled += space + word;
                    continue;
                }
                if (filled > 0)
                    ++lines;
                // A word longer than a line takes whole lines of its own and ends a part of one.
                const int whole = int(word / line);
                lines += whole;
                filled = word - whole * line;
            }
        }
        const int height = int(std::ceil(lines * statementMetrics.lineSpacing())) + 2 * 2 + 2 * 2 + 4;
        statementHeights.insert(width, height);
        return height;
    }
    int lineHeight() const { return int(std::ceil(statementMetrics.lineSpacing())); }
    // The status's height at `width`: two lines, or as many as its longest text needs.
    int statusHeight(int width) const
    {
        const auto known = statusHeights.constFind(width / 32);
        if (known != statusHeights.cend())
            return *known;
        const QFontMetrics bold(arial16(true));
        int height = 2 * bold.lineSpacing();
        for (const QString &text : statusTexts)
            height = std::max(height, bold.boundingRect(QRect(0, 0, width / 32 * 32, 10000), Qt::TextWordWrap, text).height());
        statusHeights.insert(width / 32, height + 4);
        return height + 4;
    }
};

// One way of arranging the window: how large the pictures are, how many figures stand in a row on
// a bank, where the statement goes, how many columns the boxes take and how wide the protocol is.
struct Arrangement
{
    double scale;
    int columns;
    bool statementBeside;
    int boxColumns;
    bool narrowProtocol;
    bool buttonsUnderDirections; // else in a row under the passengers and the direction
};

int scaled(int length, double scale)
{
    return int(std::lround(length * scale));
}

// Lays the window out as `a` says within `room`, the statement whole or, where it must, a few lines
// that scroll; `sizeOnly` stops once the window's size and whether it is whole are known.
MadeLayout arrange(const PuzzleDefinition &definition, const Measures &m, const Arrangement &a, QSize room,
    bool statementWhole, bool sizeOnly = false)
{
    MadeLayout made;
    made.scale = a.scale;
    made.boxColumns = a.boxColumns;
    WindowLayout &layout = made.window;

    // The pictures: each bank's figures in rows, the river between, the boat on its water.
    const QSize cell(scaled(kCell.width(), a.scale), scaled(kCell.height(), a.scale) + (m.weights ? kWeightLine : 0));
    const QSize figure(scaled(kFigure.width(), a.scale), scaled(kFigure.height(), a.scale) + (m.weights ? kWeightLine : 0));
    const int rows = (m.figures + a.columns - 1) / a.columns;
    const int bank = a.columns * cell.width();
    const QSize boat(scaled(kBoat.width(), a.scale), scaled(kBoat.height(), a.scale));
    const int riverWidth = std::max(scaled(kRiver.width(), a.scale), 2 * boat.width() + 3 * kMargin);
    int band = std::max(rows * cell.height() + kMargin, scaled(kRiver.height(), a.scale));
    const int bandWidth = kMargin + bank + kGap + riverWidth + kGap + bank + kMargin;

    // The bottom: the protocol, then the status over the passengers and the direction, the buttons under them.
    // A narrow protocol cuts long listings rather than the window.
    const int listing = a.narrowProtocol ? m.bankHeader : m.listing;
    const std::array<int, 5> columnWidths = {34, listing, a.narrowProtocol ? m.boatHeader : m.boat,
        a.narrowProtocol ? m.directionHeader : std::max(91, m.directionHeader), listing};
    int gridWidth = 4 + 20; // the frame and the scroll bar
    for (const int width : columnWidths)
        gridWidth += width;
    const int boxRows = (m.boxes + a.boxColumns - 1) / a.boxColumns;
    const QSize passengers(a.boxColumns * m.boxWidth + 12, kBoxCaption + kBoxHeight * boxRows);
    const QSize buttons = a.buttonsUnderDirections ? QSize(kButton.width(), 2 * kButton.height() + 10)
                                                   : QSize(2 * kButton.width() + 20, kButton.height());
    const int groupsWidth = passengers.width() + 10 + kDirections.width();
    const int controlsWidth = std::max({groupsWidth, buttons.width() + 36, 230});
    const int status = m.statusHeight(controlsWidth);
    const int groupsHeight = a.buttonsUnderDirections
        ? std::max(passengers.height(), kDirections.height() + 10 + buttons.height())
        : std::max(passengers.height(), kDirections.height()) + 10 + buttons.height();
    const int controlsHeight = status + 8 + groupsHeight;
    const int bottomWidth = kMargin + gridWidth + 10 + controlsWidth + kMargin;
    const int bottomHeight = std::max(controlsHeight, kFewestRows);

    // The statement under the pictures across the window, or beside them as high as they are.
    int width = std::max(bandWidth, bottomWidth);
    QRect memo;
    if (a.statementBeside) {
        width = std::max(bandWidth + 260, bottomWidth);
        memo = QRect(bandWidth, kMargin, width - bandWidth - kMargin, 0);
    } else {
        memo = QRect(kMargin, band + kGap, width - 2 * kMargin, 0);
    }
    const int needed = m.statementHeight(memo.width());
    const int fewest = statementWhole ? needed : std::min(needed, kFewestLines * m.lineHeight() + 12);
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
    if (sizeOnly)
        return made;
    layout = definition.layout;
    layout.columnWidths = columnWidths;

    // The banks hug the river: the left one's last column and the right one's first stand beside it.
    const int leftBank = kMargin;
    layout.river = QRect(leftBank + bank + kGap, 0, riverWidth, band);
    const int rightBank = layout.river.right() + 1 + kGap;
    const int boatTop = band - boat.height() - kMargin;
    layout.boat = {layout.river.left() + kMargin, layout.river.right() + 1 - kMargin - boat.width(), boatTop,
        boat.width(), boat.height(), layout.boat.picture};
    const int figuresTop = (band - rows * cell.height()) / 2;
    for (int f = 0; f < m.figures; ++f) {
        const int row = f / a.columns;
        const int column = f % a.columns;
        const int inset = (cell.width() - figure.width()) / 2;
        layout.figures[std::size_t(f)] = {leftBank + column * cell.width() + inset,
            rightBank + column * cell.width() + inset, figuresTop + row * cell.height() + (cell.height() - figure.height()) / 2,
            figure.width(), figure.height(), layout.figures[std::size_t(f)].picture};
    }
    layout.boatImage = m.figures + 2;
    layout.memo = memo;

    layout.grid = QPoint(kMargin, top);
    layout.gridSize = QSize(gridWidth, gridHeight);
    const int controls = layout.grid.x() + gridWidth + 10;
    const int controlsRoom = width - kMargin - controls;
    layout.status = QRect(controls, top, controlsRoom, status);
    layout.statusBold = true;
    const int groups = controls + (controlsRoom - groupsWidth) / 2;
    layout.passengers = QRect(QPoint(groups, layout.status.bottom() + 1 + 8), passengers);
    layout.directions = QPoint(layout.passengers.right() + 1 + 10, layout.passengers.top());
    if (a.buttonsUnderDirections) {
        layout.go = QPoint(layout.directions.x() + (kDirections.width() - kButton.width()) / 2,
            layout.directions.y() + kDirections.height() + 10);
        layout.again = layout.go + QPoint(0, kButton.height() + 10);
    } else {
        const int row = std::max(layout.passengers.bottom() + 1, layout.directions.y() + kDirections.height()) + 10;
        layout.go = QPoint(controls + (controlsRoom - buttons.width()) / 2, row);
        layout.again = layout.go + QPoint(kButton.width() + 20, 0);
    }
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

QSize madeRoom(const QRect &area)
{
    return area.size() - kFrame;
}

MadeLayout madeLayout(const PuzzleDefinition &definition, QSize room, const QRect &area)
{
    const Puzzle &puzzle = definition.puzzle;
    Measures m;
    m.figures = int(puzzle.figures.size());
    m.boxes = int(puzzle.items.size());
    m.weights = definition.puzzle.maxWeight > 0;
    m.statement = definition.statement;
    m.statusTexts = statusTexts(puzzle);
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
    for (const QStringView box : puzzle.items)
        m.boxWidth = std::max(m.boxWidth, metrics.horizontalAdvance(box.toString()) + 34);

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
                        for (const bool stacked : {false, true}) {
                            const Arrangement a {kLargest, columns, beside, boxColumns, narrow, stacked};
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
        qint64 bestArea = 0;
        for (const auto &[a, from] : found) {
            if (a.narrowProtocol != narrow || from != step)
                continue;
            MadeLayout made = arrange(definition, m, atStep(a, step), room, statementWhole);
            const QRect &river = made.window.river;
            const qint64 size = qint64(made.window.geometry.width()) * made.window.geometry.height()
                * river.height() / std::max(1, river.width() * kRiver.height() / kRiver.width());
            if (!best || size < bestArea) {
                best = std::move(made);
                bestArea = size;
            }
        }
        break;
    }
    if (!best) {
        // Nothing is whole: the smallest pictures, as square a block of figures as they make.
        const int columns = std::max(1, int(std::ceil(std::sqrt(m.figures * 2.0))));
        best = arrange(definition, m, {kSmallest, std::min(columns, m.figures), false, 3, true, true}, room, false);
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
