#include "vehicledb/ui/VehicleListModel.h"

#include "vehicledb/VehicleList.h"

VehicleListModel::VehicleListModel(VehicleList& list, QObject* parent) : QAbstractListModel(parent), m_list(&list) {
    // The list is refilled whole each time, so the view is reset whole.
    connect(&list, &VehicleList::changed, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

int VehicleListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_list ? 0 : m_list->count();
}

QVariant VehicleListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !m_list || !index.isValid() || index.row() >= m_list->count()) return {};
    return m_list->lines().at(index.row());
}
