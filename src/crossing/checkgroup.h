// A titled column of check boxes that reports the pupil's clicks, not the program's ticks.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "crossing.h"

#include <QGroupBox>

#include <span>
#include <vector>

class QCheckBox;

namespace velmiry {

class CheckGroup : public QGroupBox
{
    Q_OBJECT
public:
    CheckGroup(const QString &title, std::span<const QStringView> items, QWidget *parent);

    // The box of item `index`, for what assistive technology is told about it.
    QCheckBox *box(int index) const { return m_boxes.at(std::size_t(index)); }
    Items ticked() const;
    // Spreads the boxes over `columns` columns, each filled from the top, in the order of the items.
    void setColumns(int columns);
    int columns() const { return m_columns; }
    void untick(Items boxes);

signals:
    // Raised after the clicked box has taken its new state.
    void itemClicked(int index);

private:
    std::vector<QCheckBox *> m_boxes;
    int m_columns = 1;
};

} // namespace velmiry
