// The protocol's table view, which screen readers meet as 24 step rows under column headers.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTableWidget>

namespace velmiry {

// The first row of the table shows the column headers like buttons; a screen reader hears it as the
// header row, not as a step, and hears each step cell in full words where they were given.
class ProtocolView : public QTableWidget
{
    Q_OBJECT
public:
    explicit ProtocolView(QWidget *parent);
};

} // namespace velmiry
