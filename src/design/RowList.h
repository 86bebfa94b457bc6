#pragma once

#include "catalogue/ListOrder.h"
#include "catalogue/ListRow.h"

#include <QList>
#include <QString>

// The rows of one of a design window's lists and the row selected in it. Sorting belongs to the
// list, by the rules of ListOrder: rows that compare equal keep their order, a second sort by the
// same column reverses, and the selected row stays selected wherever it moves.
class RowList {
public:
    explicit RowList(ListOrder::Kind kind = ListOrder::Kind::Available) : m_kind(kind) {}

    const QList<ListRow>& rows() const { return m_rows; }
    int size() const { return static_cast<int>(m_rows.size()); }
    bool isEmpty() const { return m_rows.isEmpty(); }
    const ListRow& at(int row) const { return m_rows.at(row); }

    // The selected row, -1 for none.
    int selectedIndex() const { return m_selected; }
    bool hasSelection() const { return m_selected >= 0; }
    // A row outside the list selects none.
    void select(int row) { m_selected = row >= 0 && row < size() ? row : -1; }

    // The first and the last row whose item text is name; -1 for none.
    int indexOf(const QString& name) const;
    int lastIndexOf(const QString& name) const;

    // Every row replaced; none is selected and the list counts as unsorted.
    void setRows(QList<ListRow> rows);
    void append(const ListRow& row) { m_rows.append(row); }
    void setSub(int row, int k, const QString& text) { m_rows[row].setSub(k, text); }
    void setSub(int row, int k, const NumValue& value) { m_rows[row].setSub(k, value); }
    // Removes the selected row; the row that moves into its place becomes the selected one, and
    // none when the last row went. Nothing happens when no row is selected.
    void removeSelected();
    void clear();

    // Column 0 sorts by the item text, column k by sub-item k; ascending, or the reverse when
    // the list was last sorted by this column ascending.
    void sortBy(int column);
    // The column of the last sort, -1 while the rows are in the order they were given.
    int sortColumn() const { return m_sortColumn; }
    ListOrder::Direction sortDirection() const { return m_sortDirection; }
    // Sorts by a column in a given direction (a list rebuilt as it was shown).
    void sortBy(int column, ListOrder::Direction direction);

private:
    ListOrder::Kind m_kind;
    QList<ListRow> m_rows;
    int m_selected = -1;
    int m_sortColumn = -1;
    ListOrder::Direction m_sortDirection = ListOrder::Direction::Ascending;
};
