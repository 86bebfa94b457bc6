#pragma once

// Shared by the vehicle database test programs: a program folder with the built weapon data,
// design windows that are plain sheets, designs built as the user builds them, and a picture of
// every value a design window shows.
#include "PlainVehicleDb.h"
#include "ScriptedUi.h"
#include "StoringServices.h"

#include "catalogue/WeaponData.h"
#include "design/DesignSheet.h"
#include "vehicledb/DesignWindows.h"

#include <QDir>
#include <QFile>
#include <QStringList>

#include <algorithm>
#include <memory>
#include <vector>

namespace vdb {

// Puts a copy of the built weapon data file into folder, a program folder, and loads it into
// catalogue, telling ui of any problem.
inline bool loadCatalogue(const QString& folder, Catalogue& catalogue, UserInterface& ui) {
    if (!QFile::copy(QStringLiteral(KESTRUM_BIN_DIR "/WeapData.Bin"),
                     QDir(folder).filePath(QStringLiteral("WeapData.Bin"))))
        return false;
    catalogue = Catalogue();
    WeaponData::zLoadWeaponData(catalogue, ui, folder);
    return !catalogue.wWeapDataFailed;
}

// Design windows without windows: a retrieved design is a sheet kept here.
class SheetWindows : public DesignWindows {
public:
    SheetWindows(const Catalogue& catalogue, UserInterface& ui) : services(catalogue, ui) {}

    std::vector<std::unique_ptr<DesignSheet>> hidden;
    std::vector<std::unique_ptr<DesignSheet>> shown;
    int discarded = 0;
    // What the sheets of these windows save through.
    StoringServices services;

    DesignSheet& zNewHiddenWindow() override {
        hidden.push_back(std::make_unique<DesignSheet>(services));
        return *hidden.back();
    }
    void zShowWindow(DesignSheet& sheet) override { shown.push_back(take(sheet)); }
    void zDiscardWindow(DesignSheet& sheet) override {
        take(sheet);
        ++discarded;
    }
    QList<DesignSheet*> zOpenSheets() override {
        QList<DesignSheet*> sheets;
        for (const auto& s : shown)
            sheets.append(s.get());
        return sheets;
    }
    void zBringToFront(DesignSheet& sheet) override { fronted.append(&sheet); }
    void zRetitleWindows() override { ++retitled; }
    void zDatabaseOpened(const QString&, const QString& caption) override { captions.append(caption); }
    // True while one of the sheets is still being filled.
    bool anyLoading() const {
        for (const auto& list : {&hidden, &shown})
            for (const auto& sheet : *list)
                if (sheet && sheet->loading()) return true;
        return false;
    }
    QList<DesignSheet*> fronted;
    int retitled = 0;
    QStringList captions;

private:
    std::unique_ptr<DesignSheet> take(DesignSheet& sheet) {
        auto it =
            std::find_if(hidden.begin(), hidden.end(), [&](const auto& p) { return p.get() == &sheet; });
        if (it == hidden.end()) return nullptr;
        std::unique_ptr<DesignSheet> taken = std::move(*it);
        hidden.erase(it);
        return taken;
    }
};

// Every value a design window shows, one "name=value" text each, and every cell of its
// selected list.
inline QStringList picture(const DesignSheet& s) {
    using Readout = const NumValue& (DesignSheet::*)() const;
    const std::pair<const char*, Readout> readouts[] = {
        {"LTons", &DesignSheet::LTons},         {"LInternal", &DesignSheet::LInternal},
        {"LCruise", &DesignSheet::LCruise},     {"LFlank", &DesignSheet::LFlank},
        {"LEngTons", &DesignSheet::LEngTons},   {"LHS", &DesignSheet::LHS},
        {"LHSTons", &DesignSheet::LHSTons},     {"LTurTons", &DesignSheet::LTurTons},
        {"LArm", &DesignSheet::LArm},           {"LArmTons", &DesignSheet::LArmTons},
        {"LControls", &DesignSheet::LControls}, {"LPowerAmp", &DesignSheet::LPowerAmp},
        {"LLiftEQ", &DesignSheet::LLiftEQ},     {"LActualTons", &DesignSheet::LActualTons},
        {"LFreeTons", &DesignSheet::LFreeTons}, {"LFArm", &DesignSheet::LFArm},
        {"LLArm", &DesignSheet::LLArm},         {"LRArm", &DesignSheet::LRArm},
        {"LTArm", &DesignSheet::LTArm},         {"LRearArm", &DesignSheet::LRearArm},
        {"LFInt", &DesignSheet::LFInt},         {"LRInt", &DesignSheet::LRInt},
        {"LLint", &DesignSheet::LLint},         {"LRearInt", &DesignSheet::LRearInt},
        {"LTInt", &DesignSheet::LTInt},
    };
    QStringList out;
    for (const auto& [name, readout] : readouts)
        out << QStringLiteral("%1=%2").arg(QLatin1String(name), (s.*readout)().text());
    for (int i = 0; i < DesignSheet::kVtolArmourLabels; ++i)
        out << QStringLiteral("LArmVTOL%1=%2").arg(i).arg(s.LArmVTOL(i).text());
    for (int i = 0; i < DesignSheet::kVtolInternalLabels; ++i)
        out << QStringLiteral("LIntVTOL%1=%2").arg(i).arg(s.LIntVTOL(i).text());
    out << QStringLiteral("TName=") + s.TName()
        << QStringLiteral("CmboType=%1 CmboBase=%2 CmboLevel=%3 CmboEng=%4 CmboArm=%5")
               .arg(s.CmboType().index())
               .arg(s.CmboBase().index())
               .arg(s.CmboLevel().index())
               .arg(s.CmboEng().index())
               .arg(s.CmboArm().index())
        << QStringLiteral("CBoxTurret=%1 pnlGround=%2 pnlVTOL=%3")
               .arg(s.CBoxTurret())
               .arg(s.pnlGroundVisible())
               .arg(s.pnlVTOLVisible())
        << QStringLiteral("wTonnage=%1 wMaxItems=%2 wMaxTons=%3 items=%4")
               .arg(s.wTonnage())
               .arg(s.wMaxItems())
               .arg(s.wMaxTons())
               .arg(s.zGetItemCount());
    // A stored design keeps its ammunition apart from the rest, so it comes back after it.
    QList<ListRow> rows;
    for (const ListRow& row : s.lvSelected())
        if (row.sub(SelCol::Type) != QLatin1String("Ammo")) rows.append(row);
    for (const ListRow& row : s.lvSelected())
        if (row.sub(SelCol::Type) == QLatin1String("Ammo")) rows.append(row);
    for (const ListRow& row : rows) {
        QStringList cells{row.name()};
        for (int k = 1; k <= row.subCount(); ++k)
            cells << row.sub(k) + (row.number(k) ? QStringLiteral("#") : QString());
        out << cells.join(QLatin1Char('|'));
    }
    return out;
}

inline int availRow(const DesignSheet& s, const QString& name) {
    for (int i = 0; i < s.lvAvail().size(); ++i)
        if (s.lvAvail().at(i).name() == name) return i;
    return -1;
}

// Adds the available item of that name as "&Add" does; the location and amount questions are
// answered from the script.
inline bool add(DesignSheet& s, const QString& name) {
    s.setLvAvailIndex(availRow(s, name));
    if (s.lvAvailIndex() < 0) return false;
    s.zAddWeapon();
    return true;
}

// The load of a design that carries every kind of row: a Medium Laser in the turret (at the
// front without one), one ton of SRM 2 ammunition at the rear and two tons of cargo, the
// questions answered through ui. False when the list lacks one of them.
inline bool addLoad(DesignSheet& s, ScriptedUi& ui, bool turret) {
    ui.chooseLocation(turret ? QStringLiteral("Turret") : QStringLiteral("Front Side"));
    if (!add(s, QStringLiteral("Medium Laser"))) return false;
    ui.chooseLocation(QStringLiteral("Rear Side"));
    ui.typeAmount(QStringLiteral("1"));
    if (!add(s, QStringLiteral("SRM 2"))) return false;
    ui.typeAmount(QStringLiteral("2"));
    return add(s, QStringLiteral("Cargo Space"));
}

} // namespace vdb
