#include "catalogue/ui/ItemFilterModel.h"

#include "catalogue/ui/ListRowModel.h"

ItemFilterModel::ItemFilterModel(ListRowModel* rows, QObject* parent)
    : QSortFilterProxyModel(parent), m_rows(rows) {
    // Connected ahead of the proxy's own handlers, which ask about the changed rows at once.
    connect(rows, &QAbstractItemModel::modelAboutToBeReset, this, &ItemFilterModel::forgetRows);
    connect(rows, &QAbstractItemModel::layoutAboutToBeChanged, this, &ItemFilterModel::forgetRows);
    connect(rows, &QAbstractItemModel::rowsAboutToBeInserted, this, &ItemFilterModel::forgetRows);
    connect(rows, &QAbstractItemModel::rowsAboutToBeRemoved, this, &ItemFilterModel::forgetRows);
    connect(rows, &QAbstractItemModel::dataChanged, this, &ItemFilterModel::forgetRows);
    setSourceModel(rows);
    // The core's order stands: nothing is sorted here, not even on a change of rows.
    setDynamicSortFilter(false);
}

void ItemFilterModel::forgetRows() {
    m_foldedNames.clear();
    m_accepted.clear();
    m_acceptedKnown = false;
}

void ItemFilterModel::setFilter(const ItemFilter& filter) {
    if (filter == m_filter) return;
    const bool narrower = m_acceptedKnown && filter.narrows(m_filter);
    m_filter = filter;
    m_foldedText = ItemFilter::folded(filter.text);
    findAccepted(narrower);
    // One reset, laid out once by the view, rather than a removal signal for every run of rows
    // that a letter more hides in a long list.
    beginResetModel();
    endResetModel();
}

void ItemFilterModel::findAccepted(bool narrower) {
    const int count = m_rows->rowCount();
    if (!m_foldedText.isEmpty() && m_foldedNames.size() != count) {
        m_foldedNames.clear();
        m_foldedNames.reserve(count);
        for (int row = 0; row < count; ++row)
            m_foldedNames.append(ItemFilter::folded(m_rows->rowAt(row).name()));
    }
    if (!narrower || m_accepted.size() != count) m_accepted.fill(true, count);
    for (int row = 0; row < count; ++row) {
        if (!m_accepted.at(row)) continue;
        const ListRow& item = m_rows->rowAt(row);
        m_accepted[row] = m_foldedText.isEmpty()
                              ? m_filter.accepts(item, QStringView(), QStringView())
                              : m_filter.accepts(item, m_foldedNames.at(row), m_foldedText);
    }
    m_acceptedKnown = true;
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
    if (m_filter.isEmpty()) return true;
    // Rows that came since the filter was last worked out are asked about one by one.
    if (m_acceptedKnown && sourceRow < m_accepted.size()) return m_accepted.at(sourceRow);
    return m_filter.accepts(m_rows->rowAt(sourceRow));
}
