// The stored equipment lists of a design: the rows of the selected list as a vehicle database
// keeps them, handed out for a save and taken back when a stored design is opened.
#include "design/DesignSheet.h"

#include "catalogue/ItemKind.h"

QList<StoredItem> DesignSheet::zGetWeaponNames() const {
    QList<StoredItem> items;
    for (const ListRow& row : m_equipment.rows()) {
        if (row.kind() == ItemKind::Ammo) continue;
        StoredItem item{row.name(), row.sub(SelCol::Location), std::nullopt};
        // The cargo amount is the user's own, not the catalogue's: it is kept with the row.
        if (row.name() == ListText::CargoSpace) item.cargoTons = row.cell(SelCol::Tonnage);
        items.append(item);
    }
    return items;
}

QList<StoredAmmo> DesignSheet::zGetAmmoData() const {
    QList<StoredAmmo> rows;
    for (const ListRow& row : m_equipment.rows()) {
        if (row.kind() != ItemKind::Ammo) continue;
        rows.append({row.name(), row.cell(SelCol::Tonnage), row.cell(SelCol::Shots)});
    }
    return rows;
}

void DesignSheet::zReAddWeapons(const QList<StoredItem>& items) {
    if (items.isEmpty()) return;
    for (const StoredItem& item : items) {
        const ListRow* found = nullptr;
        for (const ListRow& avail : m_avail.rows()) {
            if (avail.name().trimmed() == item.name) {
                found = &avail;
                break;
            }
        }
        if (!found) continue; // an item the stored base and level do not offer is dropped
        if (item.cargoTons)
            m_equipment.append(cargoRow(NumValue(item.cargoTons->number.value_or(0.0))));
        else
            m_equipment.append(mountedRow(*found, item.location));
    }
    zReCalcWeapons(true);
}

void DesignSheet::zReAddAmmo(const QList<StoredAmmo>& rows) {
    for (const StoredAmmo& stored : rows) {
        ListRow row(stored.name);
        for (int k = SelCol::Type; k <= SelCol::Cost; ++k)
            row.setSub(k, QString(ListText::NoValue));
        row.setSub(SelCol::Type, itemKindText(ItemKind::Ammo));
        row.setSub(SelCol::Tonnage, stored.tons);
        row.setSub(SelCol::Shots, stored.shots);
        row.setSub(SelCol::Location, QString(ListText::Body));
        m_equipment.append(row);
    }
}
