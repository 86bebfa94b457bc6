#pragma once

// The floor of the list benchmarks: a bare QTreeWidget that looks like one of the design
// window's lists (the same captions, column widths, size and font) and is filled with the same
// rows, one item per row, with no model of ours and no rule. It is shown as a window of its
// own, so that it lays out and paints as the window's list does.

#include "catalogue/ListRow.h"

#include <QAbstractItemModel>
#include <QHeaderView>
#include <QTreeView>
#include <QTreeWidget>

#include <memory>

namespace bench {

inline std::unique_ptr<QTreeWidget> bareListLike(QTreeView* view) {
    auto list = std::make_unique<QTreeWidget>();
    const QAbstractItemModel* model = view->model();
    QStringList captions;
    for (int c = 0; c < model->columnCount(); ++c)
        captions.append(model->headerData(c, Qt::Horizontal).toString());
    list->setColumnCount(static_cast<int>(captions.size()));
    list->setHeaderLabels(captions);
    list->setFont(view->font());
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setAllColumnsShowFocus(true);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->header()->setStretchLastSection(false);
    for (int c = 0; c < captions.size(); ++c)
        list->setColumnWidth(c, view->columnWidth(c));
    list->resize(view->size());
    list->show();
    return list;
}

inline QTreeWidgetItem* bareItem(const ListRow& row, int columns) {
    auto* item = new QTreeWidgetItem;
    item->setText(0, row.name());
    for (int k = 1; k < columns; ++k)
        item->setText(k, row.sub(k));
    return item;
}

// The whole list replaced by `rows`.
inline void fillBare(QTreeWidget* list, const QList<ListRow>& rows) {
    list->clear();
    const int columns = list->columnCount();
    QList<QTreeWidgetItem*> items;
    items.reserve(rows.size());
    for (const ListRow& row : rows)
        items.append(bareItem(row, columns));
    list->addTopLevelItems(items);
}

} // namespace bench
