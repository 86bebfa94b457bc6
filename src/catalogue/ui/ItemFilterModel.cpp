#include "catalogue/ui/ItemFilterModel.h"

#include "catalogue/ui/ListRowModel.h"

ItemFilterModel::ItemFilterModel(ListRowModel* rows, QObject* parent)
    : QSortFilterProxyModel(parent), m_rows(rows) {
    setSourceModel(rows);
    // The core's order stands: nothing is sorted here, not even on a change of rows.
    setDynamicSortFilter(false);
}

void ItemFilterModel::setFilter(const ItemFilter& filter) {
    if (filter == m_filter) return;
    m_filter = filter;
    // One reset, laid out once by the view, rather than a removal signal for every run of rows
    // that a letter more hides in a long list.
    beginResetModel();
    endResetModel();
}

int ItemFilterModel::sourceRow(int viewRow) const {
    if (viewRow < 0 || viewRow >= rowCount()) return -1;
    return mapToSource(index(viewRow, 0)).row();
}

int ItemFilterModel::viewRow(int sourceRow) const {
    if (sourceRow < 0 || sourceRow >= m_rows->rowCount()) return -1;
    return mapFromSource(m_rows->index(sourceRow, 0)).row();
}

bool ItemFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    if (sourceParent.isValid()) return false;
    return m_filter.isEmpty() || m_filter.accepts(m_rows->rowAt(sourceRow));
}
