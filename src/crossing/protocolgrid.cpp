// Protocol table: fixed header cells drawn like buttons, step cells selectable but not editable.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocolgrid.h"

#include "protocolaccess.h"
#include "plaintext.h"
#include "protocolexport.h"
#include "speech.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMimeData>
#include <QTableWidget>

#include <algorithm>
#include <map>

namespace velmiry {

ProtocolGrid::ProtocolGrid(QStringView boatHeader, const ColumnWidths &columnWidths, QWidget *parent)
    : DeferredControl(parent), m_columnWidths(columnWidths)
{
    m_cells << headings(boatHeader);
    m_spoken << QStringList(kColumns);
    addRowsUpTo(kStepRows);
}

QStringList ProtocolGrid::headings(QStringView boatHeader)
{
    return {QStringLiteral("Шаг"), QStringLiteral("Левый берег"), boatHeader.toString(), QStringLiteral("Направление"),
        QStringLiteral("Правый берег")};
}

QString ProtocolGrid::cell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= kColumns)
        return {};
    return m_cells[row][column];
}

QString ProtocolGrid::spokenCell(int row, int column) const
{
    if (row < 0 || row >= rowCount() || column < 0 || column >= kColumns || m_spoken[row][column].isEmpty())
        return cell(row, column);
    return m_spoken[row][column];
}

void ProtocolGrid::setCell(int row, int column, const QString &text, const QString &spoken)
{
    if (row < 1 || column < 1 || column >= kColumns)
        return;
    addRowsUpTo(row);
    m_cells[row][column] = text;
    m_spoken[row][column] = spoken == text ? QString() : spoken;
    if (m_table) {
        QTableWidgetItem *cellItem = m_table->item(row, column);
        cellItem->setText(text);
        cellItem->setData(Qt::AccessibleTextRole, m_spoken[row][column]);
        // A long bank listing may be cut off by its column; the whole text shows on hover.
        cellItem->setToolTip(plainToolTip(text));
    }
}

bool ProtocolGrid::markEarlier()
{
    const int last = lastUsedRow();
    for (int row = 1; row <= last; ++row)
        for (int column = 1; column < kColumns; ++column) {
            const QString heard = spokenCell(row, column);
            if (!heard.isEmpty() && !m_spoken[row][column].startsWith(spokenEarlier(QString())))
                setCell(row, column, cell(row, column), spokenEarlier(heard));
        }
    return last > 0;
}

void ProtocolGrid::clearSteps()
{
    m_cells.resize(kStepRows + 1);
    m_spoken.resize(kStepRows + 1);
    if (m_table)
        m_table->setRowCount(kStepRows + 1);
    for (int row = 1; row <= kStepRows; ++row)
        for (int column = 1; column < kColumns; ++column)
            setCell(row, column, QString());
}

QTableWidget *ProtocolGrid::table()
{
    widget();
    return m_table;
}

QWidget *ProtocolGrid::makeWidget()
{
    m_table = new ProtocolView(this);
    // The headers are hidden before the columns come, so that nobody measures their texts.
    m_table->horizontalHeader()->hide();
    m_table->verticalHeader()->hide();
    m_table->setColumnCount(kColumns);
    m_table->verticalHeader()->setDefaultSectionSize(22);
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // A click still selects one cell; Shift and Ctrl, or dragging, select several for copying.
    m_table->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_table->setWordWrap(false);
    // Tab leaves the table for the next control; the arrow keys move between its cells.
    m_table->setTabKeyNavigation(false);
    m_table->setAccessibleName(QStringLiteral("Протокол"));
    for (int column = 0; column < kColumns; ++column)
        m_table->setColumnWidth(column, m_columnWidths[std::size_t(column)]);
    addTableRows(0, rowCount() - 1);
    addTeacherActions();
    return m_table;
}

void ProtocolGrid::setColumnWidths(const ColumnWidths &columnWidths)
{
    m_columnWidths = columnWidths;
    if (m_table)
        for (int column = 0; column < kColumns; ++column)
            m_table->setColumnWidth(column, m_columnWidths[std::size_t(column)]);
}

void ProtocolGrid::setFixed(int row, int column)
{
    auto *fixed = new QTableWidgetItem(m_cells[row][column]);
    fixed->setFlags(Qt::ItemIsEnabled);
    fixed->setBackground(palette().button());
    fixed->setForeground(palette().buttonText());
    m_table->setItem(row, column, fixed);
}

void ProtocolGrid::addRowsUpTo(int row)
{
    const int first = rowCount();
    if (first > row)
        return;
    for (int added = first; added <= row; ++added) {
        m_cells << QStringList {QString::number(added), QString(), QString(), QString(), QString()};
        m_spoken << QStringList(kColumns);
    }
    if (m_table)
        addTableRows(first, row);
}

void ProtocolGrid::addTableRows(int first, int last)
{
    // All new rows in one insertion: the view and its headers adjust once, not row by row.
    m_table->setRowCount(last + 1);
    for (int added = first; added <= last; ++added) {
        if (added == 0) {
            for (int column = 0; column < kColumns; ++column)
                setFixed(0, column);
            continue;
        }
        setFixed(added, 0);
        for (int column = 1; column < kColumns; ++column) {
            auto *step = new QTableWidgetItem(m_cells[added][column]);
            step->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            step->setToolTip(plainToolTip(m_cells[added][column]));
            step->setData(Qt::AccessibleTextRole, m_spoken[added][column]);
            m_table->setItem(added, column, step);
        }
    }
}

void ProtocolGrid::copyProtocol() const
{
    // The selected columns of each row that holds a selected cell.
    std::map<int, QList<int>> chosen;
    if (m_table)
        for (const QModelIndex &index : m_table->selectionModel()->selectedIndexes())
            chosen[index.row()].append(index.column());
    const bool wholeRows = std::all_of(
        chosen.begin(), chosen.end(), [](const auto &row) { return row.second.size() == kColumns - 1; });

    QList<QStringList> table;
    if (wholeRows) {
        // Whole step rows, or the whole used protocol, are copied as the protocol itself: with the header
        // row and the step numbers, so that the pasted table reads on its own.
        QList<int> rows;
        if (chosen.empty()) {
            for (int row = 1; row <= lastUsedRow(); ++row)
                rows << row;
        } else {
            for (const auto &row : chosen)
                rows << row.first;
        }
        rows.prepend(0);
        for (int row : rows) {
            QStringList texts;
            for (int column = 0; column < kColumns; ++column)
                texts << cell(row, column);
            table << texts;
        }
    } else {
        QList<int> columns;
        for (const auto &row : chosen)
            for (int column : row.second)
                if (!columns.contains(column))
                    columns << column;
        std::sort(columns.begin(), columns.end());
        for (const auto &row : chosen) {
            QStringList texts;
            for (int column : columns)
                texts << (row.second.contains(column) ? cell(row.first, column) : QString());
            table << texts;
        }
    }

    auto *data = new QMimeData;
    data->setText(protocolText(table));
    data->setHtml(protocolHtml(table, wholeRows));
    QGuiApplication::clipboard()->setMimeData(data);
}

void ProtocolGrid::selectUsedRows()
{
    table()->clearSelection();
    if (const int last = lastUsedRow(); last > 0)
        m_table->setRangeSelected(QTableWidgetSelectionRange(1, 1, last, kColumns - 1), true);
}

int ProtocolGrid::lastUsedRow() const
{
    for (int row = rowCount() - 1; row > 0; --row)
        for (int column = 1; column < kColumns; ++column)
            if (!cell(row, column).isEmpty())
                return row;
    return 0;
}

void ProtocolGrid::addTeacherActions()
{
    auto *copy = new QAction(QStringLiteral("Копировать"), m_table);
    copy->setShortcut(QKeySequence::Copy);
    connect(copy, &QAction::triggered, this, [this] { copyProtocol(); });
    auto *selectAll = new QAction(QStringLiteral("Выделить всё"), m_table);
    selectAll->setShortcut(QKeySequence::SelectAll);
    connect(selectAll, &QAction::triggered, this, &ProtocolGrid::selectUsedRows);
    for (QAction *action : {copy, selectAll}) {
        // Only while the protocol has the focus, so that the window's other controls keep their own keys.
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setShortcutVisibleInContextMenu(true);
        m_table->addAction(action);
    }
    // What the window adds to the protocol's menu, such as its map, follows the table's own actions.
    if (!actions().isEmpty()) {
        auto *separator = new QAction(m_table);
        separator->setSeparator(true);
        m_table->addAction(separator);
        m_table->addActions(actions());
    }
    m_table->setContextMenuPolicy(Qt::ActionsContextMenu);
}

} // namespace velmiry
