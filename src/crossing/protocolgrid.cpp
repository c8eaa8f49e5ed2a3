// Protocol table: fixed header cells drawn like buttons, step cells selectable but not editable.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocolgrid.h"

#include <QAction>
#include <QClipboard>
#include <QGuiApplication>
#include <QHeaderView>
#include <QMimeData>

#include <algorithm>
#include <map>

namespace velmiry {

ProtocolGrid::ProtocolGrid(QStringView boatHeader, const std::array<int, 5> &columnWidths, QWidget *parent)
    : QTableWidget(parent)
{
    // The headers are hidden before the columns come, so that nobody measures their texts.
    horizontalHeader()->hide();
    verticalHeader()->hide();
    setColumnCount(5);
    verticalHeader()->setDefaultSectionSize(22);
    setEditTriggers(NoEditTriggers);
    // A click still selects one cell; Shift and Ctrl, or dragging, select several for copying.
    setSelectionMode(ExtendedSelection);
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
    addTeacherActions();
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
    const int first = rowCount();
    if (first > row)
        return;
    // All new rows in one insertion: the view and its headers adjust once, not row by row.
    setRowCount(row + 1);
    for (int added = first; added <= row; ++added) {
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

namespace {

QString asTabSeparated(const QList<QStringList> &table)
{
    QString text;
    for (const QStringList &row : table)
        text += row.join(u'\t') + u'\n';
    return text;
}

QString asHtmlTable(const QList<QStringList> &table, bool withHeader)
{
    QString html = QStringLiteral("<html><head><meta charset=\"utf-8\"></head><body>\n"
                                  "<table border=\"1\" cellspacing=\"0\" cellpadding=\"3\">\n");
    for (qsizetype row = 0; row < table.size(); ++row) {
        const QLatin1String tag(withHeader && row == 0 ? "th" : "td");
        html += QLatin1String("<tr>");
        for (const QString &text : table[row])
            html += QStringLiteral("<%1>%2</%1>").arg(tag, text.toHtmlEscaped());
        html += QLatin1String("</tr>\n");
    }
    return html + QLatin1String("</table>\n</body></html>\n");
}

} // namespace

void ProtocolGrid::copyProtocol() const
{
    // The selected columns of each row that holds a selected cell.
    std::map<int, QList<int>> chosen;
    for (const QModelIndex &index : selectionModel()->selectedIndexes())
        chosen[index.row()].append(index.column());
    const bool wholeRows = std::all_of(chosen.begin(), chosen.end(),
        [this](const auto &row) { return row.second.size() == columnCount() - 1; });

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
            for (int column = 0; column < columnCount(); ++column)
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
    data->setText(asTabSeparated(table));
    data->setHtml(asHtmlTable(table, wholeRows));
    QGuiApplication::clipboard()->setMimeData(data);
}

void ProtocolGrid::selectUsedRows()
{
    clearSelection();
    if (const int last = lastUsedRow(); last > 0)
        setRangeSelected(QTableWidgetSelectionRange(1, 1, last, columnCount() - 1), true);
}

int ProtocolGrid::lastUsedRow() const
{
    for (int row = rowCount() - 1; row > 0; --row)
        for (int column = 1; column < columnCount(); ++column)
            if (!cell(row, column).isEmpty())
                return row;
    return 0;
}

void ProtocolGrid::addTeacherActions()
{
    auto *copy = new QAction(QStringLiteral("Копировать"), this);
    copy->setShortcut(QKeySequence::Copy);
    connect(copy, &QAction::triggered, this, [this] { copyProtocol(); });
    auto *selectAll = new QAction(QStringLiteral("Выделить всё"), this);
    selectAll->setShortcut(QKeySequence::SelectAll);
    connect(selectAll, &QAction::triggered, this, &ProtocolGrid::selectUsedRows);
    for (QAction *action : {copy, selectAll}) {
        // Only while the protocol has the focus, so that the window's other controls keep their own keys.
        action->setShortcutContext(Qt::WidgetShortcut);
        action->setShortcutVisibleInContextMenu(true);
        addAction(action);
    }
    setContextMenuPolicy(Qt::ActionsContextMenu);
}

} // namespace velmiry
