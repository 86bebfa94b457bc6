/*
 * Keeps tonnage totals beside the selected rows. clear zeroes the tonnage totals, and recalcTotals
 * rebuilds them from the rows in one pass.
 */
#include "design/EquipmentList.h"

#include "library/NumText.h"

void EquipmentList::clear() {
    RowList::clear();
    m_itemTons = 0.0;
    m_energyTons = 0.0;
    m_turretTons = 0.0;
}

void EquipmentList::recalcTotals() {
    double items = 0.0;
    double energy = 0.0;
    double turret = 0.0;
    int heat = 0;
    for (const ListRow& row : rows()) {
        const double tons = row.number(SelCol::Tonnage).value_or(0.0);
        items += tons;
        if (row.kind() == ItemKind::Energy) {
            energy += tons;
            // Only energy rows add heat, each rounded to a whole number first. A row with no heat
            // figure adds nothing.
            if (const std::optional<double> h = row.number(SelCol::Heat)) heat += zRoundEven(*h);
        }
        if (row.sub(SelCol::Location) == QLatin1String("Turret")) turret += tons;
    }
    m_itemTons = items;
    m_energyTons = energy;
    m_turretTons = turret;
    m_energyHeat = heat;
}
