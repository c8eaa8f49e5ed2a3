// The band of a made window's pictures: its least size, every picture's place on either bank, and the pictures moved there.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "bandlayout.h"

#include <QWidget>

#include <algorithm>
#include <cmath>

namespace velmiry {

namespace {

constexpr int kMargin = 8; // around the band's pictures and between the boat and the river's banks
constexpr int kGap = 8; // between the banks and the river
// The pictures at scale 1: a figure's cell on a bank and its drawing, the boat.
constexpr QSize kCell(56, 80);
constexpr QSize kFigure(48, 72);
constexpr QSize kBoat(90, 72);
constexpr int kWeightLine = 16; // the figure's weight under its drawing

int scaled(int length, double scale)
{
    return int(std::lround(length * scale));
}

// What the scale and the weights make of a cell, a figure and the boat.
struct Sizes
{
    explicit Sizes(const BandCells &c)
        : cell(
            scaled(kCell.width(), c.scale), scaled(kCell.height(), c.scale) + (c.weights ? kWeightLine : 0)),
          figure(scaled(kFigure.width(), c.scale),
              scaled(kFigure.height(), c.scale) + (c.weights ? kWeightLine : 0)),
          boat(scaled(kBoat.width(), c.scale), scaled(kBoat.height(), c.scale)),
          rows((c.figures + c.columns - 1) / c.columns), bank(c.columns * cell.width()),
          river(std::max(scaled(kRiverPicture.width(), c.scale), 2 * boat.width() + 3 * kMargin))
    { }
    QSize cell;
    QSize figure;
    QSize boat;
    int rows;
    int bank; // a bank's width
    int river; // the river's width
};

} // namespace

BandLayout::BandLayout(
    const BandCells &cells, QSize size, QWidget *river, const std::vector<QWidget *> &figures, QWidget *boat)
    : m_cells(cells), m_size(size), m_figureBanks(figures.size(), Bank::Left)
{
    setContentsMargins(0, 0, 0, 0);
    m_items.push_back(new QWidgetItem(river));
    for (QWidget *figure : figures)
        m_items.push_back(new QWidgetItem(figure));
    m_items.push_back(new QWidgetItem(boat));
}

BandLayout::~BandLayout()
{
    for (QLayoutItem *item : m_items)
        delete item;
}

QSize BandLayout::leastSize(const BandCells &cells)
{
    const Sizes s(cells);
    return {kMargin + s.bank + kGap + s.river + kGap + s.bank + kMargin,
        std::max(s.rows * s.cell.height() + kMargin, scaled(kRiverPicture.height(), cells.scale))};
}

int BandLayout::riverWidth(const BandCells &cells)
{
    return Sizes(cells).river;
}

void BandLayout::place(
    const BandCells &cells, QSize size, QRect &river, std::vector<Place> &figures, Place &boat)
{
    const Sizes s(cells);
    const int height = size.height();
    river = QRect(kMargin + s.bank + kGap, 0, s.river, height);
    const int rightBank = river.right() + 1 + kGap;
    boat = {river.left() + kMargin, river.right() + 1 - kMargin - s.boat.width(),
        height - s.boat.height() - kMargin, s.boat.width(), s.boat.height(), boat.picture};
    const int figuresTop = (height - s.rows * s.cell.height()) / 2;
    const int inset = (s.cell.width() - s.figure.width()) / 2;
    for (int f = 0; f < cells.figures; ++f) {
        const int row = f / cells.columns;
        const int column = f % cells.columns;
        Place &place = figures[std::size_t(f)];
        place = {kMargin + column * s.cell.width() + inset, rightBank + column * s.cell.width() + inset,
            figuresTop + row * s.cell.height() + (s.cell.height() - s.figure.height()) / 2, s.figure.width(),
            s.figure.height(), place.picture};
    }
}

void BandLayout::setBanks(const std::vector<Bank> &figures, Bank boat)
{
    m_figureBanks = figures;
    m_boatBank = boat;
    arrange(geometry().isValid() ? geometry() : QRect(QPoint(0, 0), m_size));
}

void BandLayout::setGeometry(const QRect &rect)
{
    QLayout::setGeometry(rect);
    arrange(rect);
}

void BandLayout::arrange(const QRect &rect)
{
    // A picture taken away, as its window goes, leaves the others where they stand.
    if (m_items.size() != m_figureBanks.size() + 2)
        return;
    QRect river;
    std::vector<Place> figures(m_figureBanks.size());
    Place boat;
    place(m_cells, rect.size(), river, figures, boat);
    const QPoint origin = rect.topLeft();
    m_items.front()->widget()->setGeometry(river.translated(origin));
    for (std::size_t f = 0; f < figures.size(); ++f) {
        const Place &p = figures[f];
        m_items[f + 1]->widget()->setGeometry(
            QRect(origin + QPoint(p.x(m_figureBanks[f]), p.top), QSize(p.width, p.height)));
    }
    m_items.back()->widget()->setGeometry(
        QRect(origin + QPoint(boat.x(m_boatBank), boat.top), QSize(boat.width, boat.height)));
}

void BandLayout::addItem(QLayoutItem *item)
{
    m_items.push_back(item);
}

QLayoutItem *BandLayout::itemAt(int index) const
{
    return index >= 0 && index < count() ? m_items[std::size_t(index)] : nullptr;
}

QLayoutItem *BandLayout::takeAt(int index)
{
    if (index < 0 || index >= count())
        return nullptr;
    QLayoutItem *item = m_items[std::size_t(index)];
    m_items.erase(m_items.begin() + index);
    return item;
}

} // namespace velmiry
