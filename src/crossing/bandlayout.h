// The band of a made window's pictures: both banks' figures in cells either side of the river, the boat on its water.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "puzzlefile.h"

#include <QLayout>

#include <vector>

namespace velmiry {

// The river's drawing at scale 1; it grows taller than its proportions beside a statement.
inline constexpr QSize kRiverPicture(208, 184);

// How a band is drawn: how many figures stand in how many columns on each bank, at what scale of
// the pictures, with a weight under each figure or not.
struct BandCells
{
    int figures = 1;
    int columns = 1;
    double scale = 1; // against a figure of 48×72 in a cell of 56×80 and a river of 208×184
    bool weights = false;
};

// Lays the pictures out in a band: the river in the middle as high as the band, each bank's
// figures in rows of cells beside it, the left bank's last column and the right bank's first next
// to the water, the boat at the foot of the river on the side of its bank. Each figure and the
// boat stand on the bank they are told to, and move when told another.
class BandLayout : public QLayout
{
public:
    // `figures` in listing order; the layout takes the pictures but leaves them to their parent.
    BandLayout(const BandCells &cells, QSize size, QWidget *river, const std::vector<QWidget *> &figures,
        QWidget *boat);
    ~BandLayout() override;

    // The least band that holds the cells, the river and the boat's two places.
    static QSize leastSize(const BandCells &cells);
    // The river's width: as drawn at the scale, or wider, to hold the boat's two places.
    static int riverWidth(const BandCells &cells);
    // The places of a band of `size`: the river, each figure's on either bank, the boat's on either side.
    static void place(
        const BandCells &cells, QSize size, QRect &river, std::vector<Place> &figures, Place &boat);

    // Puts each figure, and the boat, on the bank it stands on now.
    void setBanks(const std::vector<Bank> &figures, Bank boat);

    QSize sizeHint() const override { return m_size; }
    QSize minimumSize() const override { return m_size; }
    QSize maximumSize() const override { return m_size; }
    void setGeometry(const QRect &rect) override;
    void addItem(QLayoutItem *item) override;
    QLayoutItem *itemAt(int index) const override;
    QLayoutItem *takeAt(int index) override;
    int count() const override { return int(m_items.size()); }

private:
    // Moves every picture to its place on its bank in the band at `rect`.
    void arrange(const QRect &rect);

    BandCells m_cells;
    QSize m_size;
    std::vector<QLayoutItem *> m_items; // the river, the figures in listing order, the boat
    std::vector<Bank> m_figureBanks;
    Bank m_boatBank = Bank::Left;
};

} // namespace velmiry
