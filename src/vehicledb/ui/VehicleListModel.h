#pragma once

#include <QAbstractTableModel>
#include <QPointer>

class VehicleList;

// The vehicle list as a table: one row per line, in the list's order, its columns the parts of
// the line under their captions. It follows every refill of the list and every line added,
// removed or changed. The line itself, as a choice returns it, is the list's.
class VehicleListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit VehicleListModel(VehicleList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QPointer<VehicleList> m_list;
};
