#include "vehicledb/ui/VehicleListModel.h"

#include "vehicledb/VehicleList.h"

VehicleListModel::VehicleListModel(VehicleList& list, QObject* parent)
    : QAbstractListModel(parent), m_list(&list) {
    // A refill resets the view; a change of one row moves only its line, so the view keeps its
    // place in a long list.
    connect(&list, &VehicleList::changed, this, [this] {
        beginResetModel();
        endResetModel();
    });
    connect(&list, &VehicleList::lineAboutToBeInserted, this,
            [this](int index) { beginInsertRows(QModelIndex(), index, index); });
    connect(&list, &VehicleList::lineInserted, this, [this] { endInsertRows(); });
    connect(&list, &VehicleList::lineAboutToBeRemoved, this,
            [this](int index) { beginRemoveRows(QModelIndex(), index, index); });
    connect(&list, &VehicleList::lineRemoved, this, [this] { endRemoveRows(); });
    connect(&list, &VehicleList::lineChanged, this, [this](int index) {
        const QModelIndex at = this->index(index);
        Q_EMIT dataChanged(at, at, {Qt::DisplayRole});
    });
}

int VehicleListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_list ? 0 : m_list->count();
}

QVariant VehicleListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !m_list || !index.isValid() || index.row() >= m_list->count()) return {};
    return m_list->lines().at(index.row());
}
