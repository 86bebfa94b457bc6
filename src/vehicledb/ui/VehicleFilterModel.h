#pragma once

#include <QSortFilterProxyModel>

class VehicleList;
class VehicleListModel;

// The vehicle list as the selection window shows it: the lines whose name holds the typed text,
// sorted by the column the user clicked, or in the list's own order while no column is chosen.
// The list itself keeps its order; sourceRow names a shown row's line in it.
class VehicleFilterModel : public QSortFilterProxyModel {
    Q_OBJECT
public:
    VehicleFilterModel(VehicleList& list, VehicleListModel* lines, QObject* parent = nullptr);

    void setNameFilter(const QString& text);
    const QString& nameFilter() const { return m_text; }

    // The list's row of a row shown here, -1 for none.
    int sourceRow(int viewRow) const;

protected:
    bool filterAcceptsRow(int sourceRow, const QModelIndex& sourceParent) const override;
    bool lessThan(const QModelIndex& left, const QModelIndex& right) const override;

private:
    const VehicleList& m_list;
    QString m_text;
};
