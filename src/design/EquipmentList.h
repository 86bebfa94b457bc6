#pragma once

#include "design/RowList.h"

// The selected list of a design (lvSelected): what the design carries, one row per weapon,
// equipment item, ammunition kind or cargo entry, with the row selected in it and the four
// weapon totals. The totals describe the rows as of the last recalcTotals(); every change of
// the list is followed by one (zReCalcWeapons), so they are not kept up to date row by row.
class EquipmentList : private RowList {
public:
    EquipmentList() : RowList(ListOrder::Kind::Selected) {}

    using RowList::append;
    using RowList::at;
    using RowList::hasSelection;
    using RowList::indexOf;
    using RowList::isEmpty;
    using RowList::lastIndexOf;
    using RowList::removeSelected;
    using RowList::rows;
    using RowList::select;
    using RowList::selectedIndex;
    using RowList::setSub;
    using RowList::size;
    using RowList::sortBy;
    using RowList::sortColumn;
    using RowList::sortDirection;

    // What the list adds to the design's item count: each row is one item, and all ammunition
    // of one kind shares one row.
    int itemCount() const { return size(); }

    // Empties the list. The three tonnage totals become 0; the energy heat keeps its value
    // until the next recalcTotals().
    void clear();

    // One pass over the rows: the Tonnage of every row; the Tonnage and the Heat (where it is a
    // number, as a whole number with halves to the even neighbour) of rows of Type "Energy";
    // the Tonnage of rows mounted in the "Turret".
    void recalcTotals();

    double itemTons() const { return m_itemTons; }
    double energyTons() const { return m_energyTons; }
    double turretTons() const { return m_turretTons; }
    int energyHeat() const { return m_energyHeat; }

private:
    double m_itemTons = 0.0;
    double m_energyTons = 0.0;
    double m_turretTons = 0.0;
    int m_energyHeat = 0;
};
