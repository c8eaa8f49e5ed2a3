// The protocol table: header row and numbered column held as cells, read-only, copied for the teacher.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QTableWidget>

#include <array>

namespace velmiry {

class ProtocolGrid : public QTableWidget
{
public:
    static constexpr int kStepRows = 24;

    ProtocolGrid(QStringView boatHeader, const std::array<int, 5> &columnWidths, QWidget *parent);

    QString cell(int row, int column) const;
    // Writes a step cell; a step past the last row gets a new numbered row, so no step is lost.
    void setCell(int row, int column, const QString &text);
    // Empties the step cells and takes the table back to its 24 step rows.
    void clearSteps();

    // Puts the selected cells, or the whole used protocol when nothing is selected, on the clipboard
    // as tab-separated text and as an HTML table.
    void copyProtocol() const;
    // Selects the step cells of every row a step has been written into.
    void selectUsedRows();

private:
    void setFixed(int row, int column, const QString &text);
    void addRowsUpTo(int row);
    int lastUsedRow() const;
    void addTeacherActions();
};

} // namespace velmiry
