// The protocol table: header row and numbered column held as cells, read-only, copied for the teacher.
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "deferredcontrol.h"

#include <QStringList>

#include <array>

class QTableWidget;

namespace velmiry {

// The protocol keeps its cells itself and shows them in a Qt table made at its first showing.
class ProtocolGrid : public DeferredControl
{
public:
    static constexpr int kStepRows = 24;
    static constexpr int kColumns = 5; // step, left bank, boat, direction, right bank
    using ColumnWidths = std::array<int, kColumns>;

    ProtocolGrid(QStringView boatHeader, const ColumnWidths &columnWidths, QWidget *parent);

    // The header row's cells, the boat's column named as the puzzle names where its passengers sit.
    static QStringList headings(QStringView boatHeader);

    // Gives the columns new widths, as a window laid out again for another screen does.
    void setColumnWidths(const ColumnWidths &columnWidths);

    QString cell(int row, int column) const;
    int rowCount() const { return int(m_cells.size()); }
    // Writes a step cell; a step past the last row gets a new numbered row, so no step is lost.
    // Screen readers hear `spoken` when it is given ("капуста" for "кап"), else the text itself.
    void setCell(int row, int column, const QString &text, const QString &spoken = {});
    // What a screen reader hears in a cell.
    QString spokenCell(int row, int column) const;
    // Marks every written step as one from before the window was opened again: a screen reader hears
    // "прежняя запись: " before each of its cells until a new step writes the row; the cells shown stay.
    // Returns whether any step was written.
    bool markEarlier();
    // Empties the step cells and takes the table back to its 24 step rows.
    void clearSteps();

    // The table that shows the protocol, made on first need.
    QTableWidget *table();

    // Puts the selected cells, or the whole used protocol when nothing is selected, on the clipboard
    // as tab-separated text and as an HTML table.
    void copyProtocol() const;
    // Selects the step cells of every row a step has been written into.
    void selectUsedRows();

protected:
    QWidget *makeWidget() override;

private:
    void addRowsUpTo(int row);
    void addTableRows(int first, int last);
    void setFixed(int row, int column);
    int lastUsedRow() const;
    void addTeacherActions();

    ColumnWidths m_columnWidths;
    QList<QStringList> m_cells; // row 0 holds the column titles, column 0 the step numbers
    QList<QStringList> m_spoken; // the step cells in full words where they differ, else empty
    QTableWidget *m_table = nullptr;
};

} // namespace velmiry
