/*
 * Implements the list's lookups, replacement, removal and stable sorting; the selected index
 * follows its row through a sort, and replacing or clearing the rows marks the list unsorted.
 */
#include "design/RowList.h"

#include <algorithm>
#include <utility>

int RowList::indexOf(const QString& name) const {
    for (int i = 0; i < size(); ++i)
        if (m_rows.at(i).name() == name) return i;
    return -1;
}

int RowList::lastIndexOf(const QString& name) const {
    for (int i = size() - 1; i >= 0; --i)
        if (m_rows.at(i).name() == name) return i;
    return -1;
}

void RowList::setRows(QList<ListRow> rows) {
    m_rows = std::move(rows);
    m_selected = -1;
    m_sortColumn = -1;
}

void RowList::removeSelected() {
    if (m_selected < 0) return;
    m_rows.removeAt(m_selected);
    // After removeAt the next row has shifted into the same index, so it stays selected; only when
    // the removed row was the last does the index fall off the end and the selection go.
    if (m_selected >= size()) m_selected = -1;
}

void RowList::clear() {
    m_rows.clear();
    m_selected = -1;
    m_sortColumn = -1;
}

void RowList::sortBy(int column) {
    // For example, after sortBy(2) ascending, sortBy(2) sorts descending and a third sortBy(2)
    // ascending again; a different column, or one last sorted descending, always starts ascending.
    const bool again = column == m_sortColumn && m_sortDirection == ListOrder::Direction::Ascending;
    sortBy(column, again ? ListOrder::Direction::Descending : ListOrder::Direction::Ascending);
}

void RowList::sortBy(int column, ListOrder::Direction direction) {
    // A negative column, such as the -1 of an unsorted list, leaves the rows and the sort state
    // untouched.
    if (column < 0) return;
    // Sorting indices rather than rows lets the loop below find where the selected row landed;
    // stable_sort keeps rows that compare equal in their present order.
    QList<int> order(m_rows.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    const bool descending = direction == ListOrder::Direction::Descending;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) {
        const int c = ListOrder::compare(m_kind, column, m_rows.at(a), m_rows.at(b));
        return descending ? c > 0 : c < 0;
    });
    QList<ListRow> sorted;
    sorted.reserve(m_rows.size());
    int selected = -1;
    for (int i : order) {
        if (i == m_selected) selected = static_cast<int>(sorted.size());
        sorted.append(m_rows.at(i));
    }
    m_rows = std::move(sorted);
    m_selected = selected;
    m_sortColumn = column;
    m_sortDirection = direction;
}
