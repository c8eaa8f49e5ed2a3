// Protocol table: fixed header cells drawn like buttons, step cells selectable but not editable.
#include "protocolgrid.h"

#include <QHeaderView>

namespace velmiry {

ProtocolGrid::ProtocolGrid(QStringView boatHeader, const std::array<int, 5> &columnWidths, QWidget *parent)
    : QTableWidget(0, 5, parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(22);
    setEditTriggers(NoEditTriggers);
    setSelectionMode(SingleSelection);
    setWordWrap(false);
    // Tab leaves the table for the next control; the arrow keys move between its cells.
    setTabKeyNavigation(false);
    for (int column = 0; column < 5; ++column)
        setColumnWidth(column, columnWidths[std::size_t(column)]);

    addRowsUpTo(kStepRows);
    const QString headers[] = {QStringLiteral("Шаг"), QStringLiteral("Левый берег"), boatHeader.toString(),
        QStringLiteral("Направление"), QStringLiteral("Правый берег")};
    for (int column = 0; column < 5; ++column) {
        setFixed(0, column, headers[column]);
        // The hidden header tells screen readers what each column holds.
        setHorizontalHeaderItem(column, new QTableWidgetItem(headers[column]));
    }
}

QString ProtocolGrid::cell(int row, int column) const
{
    const QTableWidgetItem *cellItem = item(row, column);
    return cellItem ? cellItem->text() : QString();
}

void ProtocolGrid::setCell(int row, int column, const QString &text)
{
    if (row < 1 || column < 1 || column > 4)
        return;
    addRowsUpTo(row);
    QTableWidgetItem *cellItem = item(row, column);
    cellItem->setText(text);
    // A long bank listing may be cut off by its column; the whole text shows on hover.
    cellItem->setToolTip(text);
}

void ProtocolGrid::clearSteps()
{
    setRowCount(kStepRows + 1);
    for (int row = 1; row <= kStepRows; ++row)
        for (int column = 1; column < 5; ++column)
            setCell(row, column, QString());
}

void ProtocolGrid::setFixed(int row, int column, const QString &text)
{
    auto *fixed = new QTableWidgetItem(text);
    fixed->setFlags(Qt::ItemIsEnabled);
    fixed->setBackground(palette().button());
    fixed->setForeground(palette().buttonText());
    setItem(row, column, fixed);
}

void ProtocolGrid::addRowsUpTo(int row)
{
    while (rowCount() <= row) {
        const int added = rowCount();
        insertRow(added);
        // The hidden row header names a step row by its number, as the first column does.
        setVerticalHeaderItem(added, new QTableWidgetItem(added == 0 ? QString() : QString::number(added)));
        if (added == 0)
            continue;
        setFixed(added, 0, QString::number(added));
        for (int column = 1; column < 5; ++column) {
            auto *step = new QTableWidgetItem;
            step->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            setItem(added, column, step);
        }
    }
}

} // namespace velmiry
