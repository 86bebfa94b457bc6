#pragma once

// Shared by the design sheet test programs: a new design as the new-vehicle command makes it,
// steps that drive the sheet the way the user does, and catalogue items to add.
#include "catalogue/WeaponData.h"
#include "design/DesignSheet.h"

#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(DesignSheet::VehicleType)
Q_DECLARE_METATYPE(DesignSheet::EngineType)
Q_DECLARE_METATYPE(DesignSheet::ArmourType)

// A new design over catalogue that asks and tells through ui.
inline std::unique_ptr<DesignSheet> newDesign(const Catalogue& catalogue, UserInterface& ui) {
    auto sheet = std::make_unique<DesignSheet>(catalogue, ui);
    sheet->loadNewDesign();
    return sheet;
}

// Clicks the tonnage arrows until the tonnage is reached.
inline void stepToTons(DesignSheet& s, int tons) {
    for (int guard = 0; s.wTonnage() != tons && guard < 40; ++guard)
        s.scrlTons(s.wTonnage() < tons ? DesignSheet::Spin::Up : DesignSheet::Spin::Down);
    QCOMPARE(s.wTonnage(), tons);
}

// Clicks the speed arrows until the cruising speed is reached.
inline void stepToCruise(DesignSheet& s, int cruise) {
    for (int guard = 0; s.LCruise().toInt() != cruise && guard < 40; ++guard)
        s.scrlSpeed(s.LCruise().toInt() < cruise ? DesignSheet::Spin::Up : DesignSheet::Spin::Down);
    QCOMPARE(s.LCruise().toInt(), cruise);
}

// A catalogue item as the weapon data file holds it.
inline CatalogueRow catalogueItem(const QString& level, const QString& name, const QString& type,
                                  const QString& heat, const QString& ton, const QString& shots,
                                  const QString& cv) {
    return {level, name, type, heat, "5", "-", "3", "6", "9", ton, "1", shots, cv, "1000"};
}

inline int availRow(const DesignSheet& s, const QString& name) {
    for (int i = 0; i < s.lvAvail().size(); ++i)
        if (s.lvAvail().at(i).name() == name) return i;
    return -1;
}

// Adds the available item of that name as "&Add" does.
inline void add(DesignSheet& s, const QString& name) {
    s.setLvAvailIndex(availRow(s, name));
    QVERIFY2(s.lvAvailIndex() >= 0, qPrintable(name));
    s.zAddWeapon();
}
