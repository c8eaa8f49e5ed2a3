// Check-box group: items spread evenly in one column, clicks reported with the item's index.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "checkgroup.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QVBoxLayout>

namespace velmiry {

// Makes one check box per caption and keeps it in `m_boxes`, whose index serves as item number,
// signal argument and place in an `Items` mask. ticked() and untick() translate between boxes and
// masks; setColumns() rearranges the same boxes.
CheckGroup::CheckGroup(const QString &title, std::span<const QStringView> items, QWidget *parent)
    : QGroupBox(title, parent)
{
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(6, 0, 6, 0);
    column->setSpacing(0);
    for (const QStringView caption : items) {
        auto *box = new QCheckBox(caption.toString(), this);
        const int index = int(m_boxes.size());
        // clicked() comes from the pupil only (mouse or Space), after the toggle.
        connect(box, &QCheckBox::clicked, this, [this, index] { emit itemClicked(index); });
        column->addWidget(box, 1);
        m_boxes.push_back(box);
    }
}

void CheckGroup::setColumns(int columns)
{
    m_columns = columns;
    // A widget takes no second layout while it has one; the boxes are the group's children and
    // outlive it.
    delete layout();
    auto *grid = new QGridLayout(this);
    grid->setContentsMargins(6, 0, 6, 0);
    grid->setSpacing(0);
    // Rounded up: five boxes in two columns give three rows, filled three and two. `columns` must
    // not be 0.
    const int rows = (int(m_boxes.size()) + columns - 1) / columns;
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        grid->addWidget(m_boxes[i], int(i) % rows, int(i) / rows);
    for (int row = 0; row < rows; ++row)
        grid->setRowStretch(row, 1);
}

Items CheckGroup::ticked() const
{
    Items boxes = 0;
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        if (m_boxes[i]->isChecked())
            boxes |= item(int(i));
    return boxes;
}

void CheckGroup::untick(Items boxes)
{
    // setChecked() emits no clicked(), so clearing boxes here never raises itemClicked().
    for (std::size_t i = 0; i < m_boxes.size(); ++i)
        if (boxes & item(int(i)))
            m_boxes[i]->setChecked(false);
}

} // namespace velmiry
