// The protocol's accessible table: header cells from its first row, step cells in full words.
// SPDX-License-Identifier: GPL-3.0-or-later
#include "protocolaccess.h"

#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace velmiry {

namespace {

// The children of the table are numbered as the table view numbers them when it tells which cell has
// the focus: as if its hidden headers were there, a row above the cells and a column before them.
// Those numbers stand for no child.
int stride(const QTableWidget *view)
{
    // With the protocol's five columns the stride is 6: one number for the hidden row header, then
    // five for the cells.
    return view->columnCount() + 1;
}

// The child number of a cell of the Qt table.
int childIndex(const QTableWidget *view, int row, int column)
{
    // The cell in Qt row 2, column 3 of a five-column table gets 3 * 6 + 4 = 22.
    // ProtocolTable::child() undoes this sum, so the two must change together.
    return (row + 1) * stride(view) + column + 1;
}

// One cell of the Qt table, the header row's included.
class ProtocolCell : public QAccessibleInterface, public QAccessibleTableCellInterface
{
public:
    ProtocolCell(QTableWidget *view, int row, int column) : m_view(view), m_row(row), m_column(column) { }

    bool isValid() const override
    {
        // The view pointer turns null when the view is destroyed, and the table may lose rows
        // while this interface is still held, so both are checked on each call.
        return m_view && m_row < m_view->rowCount() && m_column < m_view->columnCount();
    }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view->window()->windowHandle(); }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }

    // Screen readers hear the step cells in full words where those were given.
    QString text(QAccessible::Text t) const override
    {
        const QTableWidgetItem *item = isValid() ? m_view->item(m_row, m_column) : nullptr;
        // Only the name carries text; a description, value or help request gets an empty string.
        if (t != QAccessible::Name || !item)
            return {};
        const QString spoken = item->data(Qt::AccessibleTextRole).toString();
        return spoken.isEmpty() ? item->text() : spoken;
    }
    void setText(QAccessible::Text, const QString &) override { }

    QRect rect() const override
    {
        if (!isValid())
            return {};
        // visualRect() answers in viewport coordinates, while accessibility wants screen ones, so
        // the corner is mapped and the size is kept.
        const QRect cell = m_view->visualRect(index());
        return QRect(m_view->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }
    QAccessible::Role role() const override
    {
        return m_row == 0 ? QAccessible::ColumnHeader : QAccessible::Cell;
    }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!isValid())
            return state;
        // A cell counts as off screen only when no part of it lies in the viewport; one cut by the
        // edge is still on screen.
        if (!m_view->viewport()->rect().intersects(m_view->visualRect(index())))
            state.offscreen = true;
        // The header row and the step number column are fixed cells, so neither is offered for
        // selection or focus.
        if (m_row > 0 && m_column > 0) {
            state.selectable = true;
            state.focusable = true;
            state.selected = m_view->selectionModel()->isSelected(index());
            state.focused = m_view->currentIndex() == index();
        }
        return state;
    }
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Header cells are not offered as table cells: rowIndex() would give -1 for Qt row 0. The
        // cast matters because the caller gets a bare void pointer, which must already point at
        // the base asked for.
        if (type == QAccessible::TableCellInterface && m_row > 0)
            return static_cast<QAccessibleTableCellInterface *>(this);
        return nullptr;
    }

    bool isSelected() const override { return state().selected; }
    QList<QAccessibleInterface *> columnHeaderCells() const override
    {
        // The header is fetched through the table, not built here, so that it is the same
        // registered interface the table hands out elsewhere.
        return {parent()->child(childIndex(m_view, 0, m_column))};
    }
    QList<QAccessibleInterface *> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return m_column; }
    // Rows count from the first step here: Qt row 1 is row 0 for a screen reader.
    int rowIndex() const override { return m_row - 1; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface *table() const override { return parent(); }

private:
    QModelIndex index() const { return m_view->model()->index(m_row, m_column); }

    QPointer<QTableWidget> m_view;
    int m_row;
    int m_column;
};

// Two row counts meet in this class. Child numbers use Qt rows, where 0 is the header; the table
// interface counts step rows only, so its row r is Qt row r + 1. Cells are made when first asked
// for and then reused.
class ProtocolTable : public QAccessibleWidget, public QAccessibleTableInterface
{
public:
    explicit ProtocolTable(QTableWidget *view) : QAccessibleWidget(view, QAccessible::Table) { }
    ~ProtocolTable() override
    {
        // The cells have no QObject whose end would remove them from Qt's registry, so the table
        // deletes them itself.
        for (QAccessible::Id id : std::as_const(m_cells))
            QAccessible::deleteAccessibleInterface(id);
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TableInterface)
            return static_cast<QAccessibleTableInterface *>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // Counts the numbers that stand for no child too: 25 Qt rows and five columns give 26 * 6 =
    // 156, and the last cell is number 155.
    int childCount() const override { return (view()->rowCount() + 1) * stride(view()); }
    QAccessibleInterface *child(int index) const override
    {
        // Number 22 gives row 22 / 6 - 1 = 2 and column 22 % 6 - 1 = 3. Number 6 gives column -1,
        // a place in the hidden row header, and so no child.
        const int row = index / stride(view()) - 1;
        const int column = index % stride(view()) - 1;
        if (index < 0 || row < 0 || column < 0 || row >= view()->rowCount())
            return nullptr;
        if (const auto known = m_cells.constFind(index); known != m_cells.cend())
            return QAccessible::accessibleInterface(*known);
        auto *cell = new ProtocolCell(view(), row, column);
        // Registration gives the cell the id by which later calls, and indexOfChild(), find it
        // again.
        m_cells.insert(index, QAccessible::registerAccessibleInterface(cell));
        return cell;
    }
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        // Finds the cell by its id and returns its child number, gaps included; an interface that
        // is not one of these cells gives -1.
        const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface *>(child));
        return m_cells.key(id, -1);
    }
    QAccessibleInterface *childAt(int x, int y) const override
    {
        // The point comes in screen coordinates, but indexAt() expects viewport ones. A point
        // beside the cells gives no child.
        const QModelIndex index = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return index.isValid() ? child(childIndex(index.row(), index.column())) : nullptr;
    }
    QAccessibleInterface *focusChild() const override
    {
        const QModelIndex current = view()->currentIndex();
        return current.isValid() ? child(childIndex(current.row(), current.column())) : nullptr;
    }

    QAccessibleInterface *caption() const override { return nullptr; }
    QAccessibleInterface *summary() const override { return nullptr; }
    QString columnDescription(int column) const override
    {
        const QTableWidgetItem *header = view()->item(0, column);
        return header ? header->text() : QString();
    }
    QString rowDescription(int row) const override
    {
        // Column 0 holds the step number, which serves as the row's description.
        const QTableWidgetItem *number = view()->item(row + 1, 0);
        return number ? number->text() : QString();
    }
    int columnCount() const override { return view()->columnCount(); }
    int rowCount() const override { return view()->rowCount() - 1; }
    QAccessibleInterface *cellAt(int row, int column) const override
    {
        // Unchecked, row -1 would reach the header, and a column too large would wrap into a later
        // row: row 0, column 6 gives number 19, which is Qt row 2, column 0.
        if (row < 0 || row >= rowCount() || column < 0 || column >= columnCount())
            return nullptr;
        return child(childIndex(row + 1, column));
    }

    int selectedCellCount() const override { return int(selectedIndexes().size()); }
    QList<QAccessibleInterface *> selectedCells() const override
    {
        QList<QAccessibleInterface *> cells;
        for (const QModelIndex &index : selectedIndexes())
            cells << child(childIndex(index.row(), index.column()));
        return cells;
    }
    // Whole rows and columns are not chosen from a screen reader; cells are, with the arrow keys.
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    // The cells are found by their place each time they are asked for, so a change needs nothing.
    void modelChange(QAccessibleTableModelChangeEvent *) override { }

private:
    QTableWidget *view() const { return static_cast<QTableWidget *>(widget()); }
    // The qualified name is needed because this member hides the free function.
    int childIndex(int row, int column) const { return velmiry::childIndex(view(), row, column); }
    QModelIndexList selectedIndexes() const
    {
        QModelIndexList steps;
        // Leaves out the header row, so that the count and the list of selected cells agree.
        for (const QModelIndex &index : view()->selectionModel()->selectedIndexes())
            if (index.row() > 0)
                steps << index;
        return steps;
    }

    // Keyed by child number and filled from the const child(). The numbers depend on the column
    // count, so that must stay the same once cells exist.
    mutable QHash<int, QAccessible::Id> m_cells;
};

// Asked with the most derived class first, before Qt's own factory answers for any table widget.
QAccessibleInterface *protocolInterface(const QString &, QObject *object)
{
    // A null answer lets Qt go on to the other factories.
    if (auto *view = qobject_cast<ProtocolView *>(object))
        return new ProtocolTable(view);
    return nullptr;
}

} // namespace

ProtocolView::ProtocolView(QWidget *parent) : QTableWidget(parent)
{
    // Qt ignores a factory that is already installed, so each new view may do this again.
    QAccessible::installFactory(protocolInterface);
}

} // namespace velmiry
