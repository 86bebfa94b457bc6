#pragma once

// Shared by the report tests: a small catalogue whose items carry their own damage, range,
// combat value and cost, and a design built the way the user builds one.
#include "catalogue/WeaponData.h"
#include "ScriptedUi.h"
#include "tst_designsheet_fixture.h"

namespace reports {

// Level, name, type, heat, damage, long range, tons, shots, combat value, cost.
inline CatalogueRow item(const QString& name, const QString& type, const QString& heat, const QString& damage,
                         const QString& longRange, const QString& tons, const QString& shots,
                         const QString& cv, const QString& cost) {
    return {"1", name, type, heat, damage, "-", "1-3", "4-6", longRange, tons, "1", shots, cv, cost};
}

inline void loadCatalogue(Catalogue& catalogue) {
    catalogue.astrISWpns = {
        item("Medium Laser", "Energy", "3", "5", "7-21", "1", "-", "8", "40000"),
        item("Small Laser", "Energy", "1", "8", "4-6", "0.5", "-", "3", "11250"),
        item("Big Laser", "Energy", "6", "13", "7-9", "1", "-", "5", "20000"),
        item("LRM 10 (OS)", "Missile", "4", "1/Msl", "15-21", "1", "-", "10", "100000"),
        item("SRM 4 (OS)", "Missile", "3", "2/Msl", "7-9", "1", "-", "10", "60000"),
        item("Streak SRM 6", "Missile", "4", "2/Msl", "7-9", "1", "-", "10", "80000"),
        item("LRM 20", "Missile", "6", "1/Msl", "15-21", "1", "6", "10", "250000"),
        item("Arrow IV", "Missile", "10", "20", "5 Maps", "1", "-", "171", "450000"),
        item("Machine Gun", "Ballistic", "0", "2", "5-6", "0.5", "-", "5", "5000"),
        item("TAG", "Ballistic", "0", "-", "10-15", "1", "-", "2", "50000"),
        item("Heavy Gun", "Ballistic", "0", "10", "-", "1", "-", "Tonnage * 0.5", "70000"),
        item("Zero Gun", "Ballistic", "0", "4", "1-2", "0", "-", "1", "100"),
        item("Cargo Space", "Equipment", "-", "-", "-", "0.5", "-", "-", "-"),
        item("Searchlight", "Equipment", "-", "-", "-", "0.5", "-", "3", "500"),
        item("Sensor Pod", "Equipment", "-", "-", "-", "0.5", "-", "TON 2", "1000"),
    };
    for (int i = 1; i <= 25; ++i)
        catalogue.astrISWpns.append(item(QStringLiteral("Gadget %1").arg(i, 2, 10, QLatin1Char('0')),
                                         "Equipment", "-", "-", "-", "0.5", "-", "0",
                                         QString::number(1000 * i)));
    catalogue.astrClanWpns.clear();
    catalogue.astrCustomWpns.clear();
}

// A new design chosen and stepped as the user does it.
inline std::unique_ptr<DesignSheet> design(const Catalogue& catalogue, UserInterface& ui,
                                           DesignSheet::VehicleType type, int tons,
                                           DesignSheet::EngineType engine,
                                           DesignSheet::ArmourType armour = DesignSheet::NormalArmour) {
    auto s = newDesign(catalogue, ui);
    s->CmboType_Click(type);
    stepToTons(*s, tons);
    // XL engines and Ferro-Fiberous armour come with level 2.
    s->CmboLevel_Click(1);
    s->CmboEng_Click(engine);
    s->CmboArm_Click(armour);
    return s;
}

// Adds items by name, mounting weapons at the front; a weapon with ammunition gets one ton.
inline void addItems(ScriptedUi& ui, DesignSheet& s, const QStringList& names) {
    for (const QString& name : names) {
        const int row = availRow(s, name);
        QVERIFY2(row >= 0, qPrintable(name));
        const ListRow& offered = s.lvAvail().at(row);
        if (offered.sub(AvailCol::Type) != QLatin1String("Equipment"))
            ui.chooseLocation(QStringLiteral("Front Side"));
        if (offered.sub(AvailCol::Shots) != QLatin1String("-")) ui.typeAmount(QStringLiteral("1"));
        const int before = static_cast<int>(s.lvSelected().size());
        add(s, name);
        QVERIFY2(s.lvSelected().size() > before, qPrintable(name));
    }
}

} // namespace reports
