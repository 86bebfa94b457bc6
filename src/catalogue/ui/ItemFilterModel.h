#pragma once

#include "catalogue/ItemFilter.h"

#include <QList>
#include <QSortFilterProxyModel>
#include <QStringList>

class ListRowModel;

// A list row model seen through an item filter: the rows the filter accepts, in the model's
// order. It never sorts; the rows' order is the core's. A view over it names its rows by their
// place here: sourceRow and viewRow translate to and from the rows of the core.
//
// A letter typed into the filter of a list of tens of thousands of rows must show within a
// frame: the names are folded once per list, and a filter that narrows the last one asks only
// about the rows the last one let through.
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
    // Works out for every row whether the filter takes it; narrower: only the rows taken so far.
    void findAccepted(bool narrower);
    void forgetRows();

    ListRowModel* m_rows;
    ItemFilter m_filter;
    QString m_foldedText;
    // Beside the rows of the model, while it keeps them.
    QStringList m_foldedNames;
    QList<bool> m_accepted;
    bool m_acceptedKnown = false;
};
