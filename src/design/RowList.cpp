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
}

void RowList::removeSelected() {
    if (m_selected < 0) return;
    m_rows.removeAt(m_selected);
    if (m_selected >= size()) m_selected = -1;
}

void RowList::clear() {
    m_rows.clear();
    m_selected = -1;
}

void RowList::sortBy(int column) {
    if (column < 0) return;
    QList<int> order(m_rows.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    auto key = [this, column](int i) { return column == 0 ? m_rows.at(i).name() : m_rows.at(i).sub(column); };
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return QString::compare(key(a), key(b), Qt::CaseInsensitive) < 0; });
    QList<ListRow> sorted;
    sorted.reserve(m_rows.size());
    int selected = -1;
    for (int i : order) {
        if (i == m_selected) selected = static_cast<int>(sorted.size());
        sorted.append(m_rows.at(i));
    }
    m_rows = std::move(sorted);
    m_selected = selected;
}
