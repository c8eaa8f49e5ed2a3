// The window made for a puzzle file without a layout: every size follows from the figures and the texts.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "madelayout.h"

#include "look.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QScreen>

#include <algorithm>
#include <cmath>

namespace velmiry {

namespace {

constexpr int kMargin = 8;
constexpr int kCell = 56; // a figure's column on a bank
constexpr int kRowHeight = 80;
constexpr QSize kFigure(48, 72);
constexpr QSize kBoat(90, 72);
constexpr int kRiverWidth = 192;
constexpr int kBoxHeight = 20; // one passenger box
constexpr int kDirectionsWidth = 118;
constexpr int kButtonWidth = 75;

} // namespace

WindowLayout madeLayout(const PuzzleDefinition &definition)
{
    WindowLayout layout = definition.layout;
    const Puzzle &puzzle = definition.puzzle;
    const int count = int(puzzle.figures.size());
    const int rows = (count + 3) / 4;
    const int columns = (count + rows - 1) / rows;
    const int bankWidth = columns * kCell;
    const int picturesHeight = std::max(rows * kRowHeight, kBoat.height() + 24) + kMargin;

    const int boatLeft = kMargin + bankWidth + 4;
    layout.river = QRect(boatLeft + kBoat.width() + 6, 0, kRiverWidth, picturesHeight);
    const int boatRight = layout.river.right() + 1 + 6;
    const int rightBank = boatRight + kBoat.width() + 4;
    const int boatTop = (picturesHeight - kBoat.height()) / 2;
    layout.boat = {boatLeft, boatRight, boatTop, kBoat.width(), kBoat.height(), layout.boat.picture};
    for (int f = 0; f < count; ++f) {
        const int row = f / columns;
        const int column = f % columns;
        const int top = kMargin + row * kRowHeight;
        layout.figures[std::size_t(f)] = {kMargin + column * kCell, rightBank + column * kCell, top,
            kFigure.width(), kFigure.height(), layout.figures[std::size_t(f)].picture};
    }
    layout.boatImage = count + 2;

    // The protocol's columns fit the longest listing and the fullest boat.
    const QFontMetrics metrics(QGuiApplication::font());
    QString everyone;
    int widestBoat = 0;
    for (const Figure &figure : puzzle.figures) {
        everyone += figure.listingLabel.toString() + u' ';
        widestBoat = std::max(widestBoat, metrics.horizontalAdvance(figure.boatLabel.toString()));
    }
    const int listing = std::max(89, metrics.horizontalAdvance(everyone) + 16);
    const int boat = std::max(64,
        puzzle.capacity * (widestBoat + metrics.horizontalAdvance(puzzle.pairSeparator.toString())) + 16);
    layout.columnWidths = {34, listing, boat, 40, listing};
    int gridWidth = 4;
    for (int width : layout.columnWidths)
        gridWidth += width;
    layout.gridSize = QSize(std::max(395, gridWidth + 20), 248);

    const int boxes = int(puzzle.items.size());
    const int passengersWidth = 150;
    const int controlsWidth = passengersWidth + 10 + kDirectionsWidth;
    const int width = std::max({rightBank + bankWidth + kMargin,
        kMargin + layout.gridSize.width() + 10 + controlsWidth + kMargin, 640});

    // The statement takes the lines its text needs at the window's width, within reason.
    const QFontMetrics statementMetrics(arial16());
    const QRect text = statementMetrics.boundingRect(
        QRect(0, 0, width - 2 * kMargin - 24, 10000), Qt::TextWordWrap, definition.statement);
    layout.memo = QRect(kMargin, picturesHeight + kMargin, width - 2 * kMargin, std::clamp(text.height() + 16, 60, 200));

    layout.grid = QPoint(kMargin, layout.memo.bottom() + 1 + 6);
    const int controls = layout.grid.x() + layout.gridSize.width() + 10;
    layout.status = QRect(controls, layout.grid.y(), width - controls - kMargin, 45);
    layout.statusBold = true;
    layout.passengers = QRect(controls, layout.status.bottom() + 1 + 8, passengersWidth, 25 + kBoxHeight * boxes);
    layout.directions = QPoint(layout.passengers.right() + 1 + 10, layout.passengers.top());
    const int buttons = std::max(layout.passengers.bottom() + 1, layout.directions.y() + 105) + 10;
    layout.go = QPoint(controls + 16, buttons);
    layout.again = QPoint(controls + 16 + kButtonWidth + 20, buttons);
    if (layout.boatColumn.isEmpty())
        layout.boatColumn = QStringLiteral("В лодке");
    if (layout.passengersCaption.isEmpty())
        layout.passengersCaption = QStringLiteral("В лодке");

    const int height = std::max(layout.grid.y() + layout.gridSize.height(), buttons + 25) + kMargin;
    // Centred where the program's windows open; the screen fit moves it further if it must.
    QRect screen(0, 0, 1024, 768);
    if (const QScreen *primary = QGuiApplication::primaryScreen())
        screen = primary->availableGeometry();
    layout.geometry = QRect(QPoint(0, 0), QSize(width, height));
    layout.geometry.moveCenter(screen.center());
    layout.geometry.moveTop(std::max(screen.top(), layout.geometry.top()));
    return layout;
}

} // namespace velmiry
