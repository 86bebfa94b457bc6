#pragma once

// Fills a vehicle database with plain designs for the benchmarks that need a large one.

#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "vehicledb/StoredDesign.h"
#include "vehicledb/StoredDesignCodec.h"

#include <QString>

namespace bench {

// Stores count designs in one transaction: names cycle through four and carry their index, the
// type cycles through the first types types, the tonnage through sizes steps of 5 tons, the base
// through bases bases.
inline void fillDesigns(Database& db, int count, int types, int sizes, int bases) {
    const QString names[] = {QStringLiteral("Hunter"), QStringLiteral("Scout"), QStringLiteral("Warden"),
                             QStringLiteral("Striker")};
    db.transaction([&] {
        RecordSet rs = db.openRecordSet(StoredDesignCodec::table(), RecordSet::Updatable);
        for (int i = 0; i < count; ++i) {
            StoredDesign d;
            d.base = QString::number(i % bases);
            d.level = QStringLiteral("0");
            d.type = QString::number(i % types);
            d.name = QStringLiteral("%1 %2").arg(names[i % 4]).arg(i);
            d.tons = QString::number(5 * (1 + i % sizes));
            d.speed = QStringLiteral("4");
            d.engine = QStringLiteral("0");
            d.heatSinks = QStringLiteral("0");
            d.frontArmour = d.rightArmour = d.leftArmour = d.rearArmour = QStringLiteral("4");
            d.turretArmour = QStringLiteral("0");
            d.armourType = QStringLiteral("0");
            d.hasTurret = QStringLiteral("0");
            d.weapons = QStringLiteral("Medium Laser;Front Side,Machine Gun;Rear Side,Cargo Space;Body;1");
            d.ammo = QStringLiteral("Machine Gun ammo;0.5;100");
            rs.addNew();
            StoredDesignCodec::write(d, rs);
            rs.update();
        }
    });
}

} // namespace bench
