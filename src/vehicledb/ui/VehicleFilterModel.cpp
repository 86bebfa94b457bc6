/*
 * Filters and sorts the vehicle list for the selection window. It reads each line straight from
 * the list at its source row: nameContains decides whether the line shows, and compareByColumn
 * orders it by the clicked column.
 */
#include "vehicledb/ui/VehicleFilterModel.h"

#include "vehicledb/ui/VehicleListModel.h"
#include "vehicledb/VehicleList.h"

VehicleFilterModel::VehicleFilterModel(VehicleList& list, VehicleListModel* lines, QObject* parent)
    : QSortFilterProxyModel(parent), m_list(list) {
    setSourceModel(lines);
}

void VehicleFilterModel::setNameFilter(const QString& text) {
    if (text == m_text) return;
    m_text = text;
    // Re-runs filterAcceptsRow over every source row with the new text.
    invalidateFilter();
}

int VehicleFilterModel::sourceRow(int viewRow) const {
    if (viewRow < 0 || viewRow >= rowCount()) return -1;
    return mapToSource(index(viewRow, 0)).row();
}

bool VehicleFilterModel::filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const {
    // A row past the list's end is hidden rather than read out of range.
    if (sourceParent.isValid() || sourceRow >= m_list.count()) return false;
    return VehicleList::nameContains(m_list.lines().at(sourceRow), m_text);
}

bool VehicleFilterModel::lessThan(const QModelIndex& left, const QModelIndex& right) const {
    // Rows the list no longer holds keep their source order.
    if (left.row() >= m_list.count() || right.row() >= m_list.count()) return left.row() < right.row();
    return VehicleList::compareByColumn(left.column(), m_list.lines().at(left.row()),
                                        m_list.lines().at(right.row())) < 0;
}
