/*
 * Presents the vehicle list as a four-column table. It turns the list's signals into the model's
 * reset, insert, remove and data-changed notifications, so that a view follows a one-row edit
 * without rebuilding. data splits a line into cells with columnText, and aligns the tonnage column
 * to the right. m_list is a QPointer: if the list is destroyed, it reads as null, so the model
 * then reports no rows and empty data.
 */
#include "vehicledb/ui/VehicleListModel.h"

#include "vehicledb/VehicleList.h"

namespace {

Qt::Alignment alignment(int column) {
    return (column == VehicleList::TonsColumn ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
}

} // namespace

VehicleListModel::VehicleListModel(VehicleList& list, QObject* parent)
    : QAbstractTableModel(parent), m_list(&list) {
    // A refill resets the view; a change of one row moves only its line, so the view keeps its
    // place in a long list.
    connect(&list, &VehicleList::changed, this, [this] {
        // The list emits changed after it has refilled, so the reset pair has nothing to wrap and
        // runs back to back.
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
        // A changed line may alter any of its cells, so the whole row, from the first column to
        // the last, is reported.
        Q_EMIT dataChanged(this->index(index, 0), this->index(index, VehicleList::ColumnCount - 1),
                           {Qt::DisplayRole});
    });
}

int VehicleListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !m_list ? 0 : m_list->count();
}

int VehicleListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : VehicleList::ColumnCount;
}

QVariant VehicleListModel::data(const QModelIndex& index, int role) const {
    if (!m_list || !index.isValid() || index.row() >= m_list->count()) return {};
    switch (role) {
    case Qt::DisplayRole:
        return VehicleList::columnText(m_list->lines().at(index.row()), index.column());
    case Qt::TextAlignmentRole:
        return alignment(index.column()).toInt();
    default:
        return {};
    }
}

QVariant VehicleListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Vertical headers and sections outside the four columns go to the base class.
    if (orientation != Qt::Horizontal || section < 0 || section >= VehicleList::ColumnCount)
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole) return VehicleList::columnCaption(section);
    if (role == Qt::TextAlignmentRole) return alignment(section).toInt();
    return QAbstractTableModel::headerData(section, orientation, role);
}
