#pragma once

#include "catalogue/ItemFilter.h"

#include <QSortFilterProxyModel>

class ListRowModel;

// A list row model seen through an item filter: the rows the filter accepts, in the model's
// order. It never sorts; the rows' order is the core's. A view over it names its rows by their
// place here: sourceRow and viewRow translate to and from the rows of the core.
class ItemFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    explicit ItemFilterModel(ListRowModel* rows, QObject* parent = nullptr);

    const ItemFilter& filter() const { return m_filter; }
    void setFilter(const ItemFilter& filter);

    // The core's row of a row shown here, -1 for none.
    int sourceRow(int viewRow) const;
    // Where the core's row is shown, -1 when the filter hides it.
    int viewRow(int sourceRow) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;

private:
    ListRowModel* m_rows;
    ItemFilter m_filter;
};
