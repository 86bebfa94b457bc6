#pragma once

#include "catalogue/ListOrder.h"
#include "catalogue/ListRow.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// A table of list rows for a QTreeView: column 0 shows the item text, column k sub-item k. The
// rows belong to the core, which sorts them and keeps the selected row; the model only shows a
// copy of them (implicitly shared, so holding it costs nothing until the core changes its
// list) and tells the view what changed. The view must not sort: a header click goes to the
// core, which sorts its rows, and the window shows them again.
class ListRowModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The columns of the available or the selected list; number columns are right-aligned.
    explicit ListRowModel(ListOrder::Kind kind, QObject* parent = nullptr);

    // Shows `rows`. Nothing happens when they equal the rows shown, so a window may call this
    // after every action. One row added, taken out or changed is announced as such, which
    // keeps the view's scroll position and selection; anything else resets the model. True
    // when the rows shown changed.
    bool setRows(const QList<ListRow>& rows);
    // The row shown at `row`, which must be one of the model's rows.
    const ListRow& rowAt(int row) const { return m_rows.at(row); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    // The text a cell shows: the item text in column 0, sub-item `column` elsewhere.
    static QString cellText(const ListRow& row, int column);

    Qt::Alignment alignment(int column) const;

    ListOrder::Kind m_kind;
    QStringList m_captions;
    QList<ListRow> m_rows;
};
