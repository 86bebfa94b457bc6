#pragma once

#include <QAbstractListModel>
#include <QPointer>

class VehicleList;

// The vehicle list as a list model: one row per line, shown as it stands. It follows every
// refill of the list and every line added, removed or changed.
class VehicleListModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit VehicleListModel(VehicleList& list, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QPointer<VehicleList> m_list;
};
