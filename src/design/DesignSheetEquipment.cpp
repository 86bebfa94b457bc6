// The equipment tab of the design sheet: the available list, adding, moving and deleting items,
// ammunition and cargo, and sorting either list.
#include "design/DesignSheet.h"

#include "catalogue/AvailableList.h"
#include "catalogue/ItemKind.h"
#include "design/DesignServices.h"
#include "library/KError.h"
#include "library/NumText.h"
#include "library/Rounding.h"
#include "platform/ErrorReport.h"
#include "platform/Program.h"
#include "platform/Status.h"
#include "platform/UserInterface.h"

#include <cmath>
#include <optional>

namespace {

const QString kNone = QStringLiteral("NONE");

// What a list view reports when asked for the selected row while none is.
KError noSelectedRow() {
    return KError(KError::ObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
}

KError typeMismatch() {
    return KError(KError::TypeMismatch, QStringLiteral("Type mismatch"));
}

// An ammunition or cargo row: every column "-" but the ones given.
ListRow plainRow(const QString& name, ItemKind kind, const NumValue& tonnage, const ListCell& shots) {
    ListRow row(name);
    for (int k = SelCol::Type; k <= SelCol::Cost; ++k)
        row.setSub(k, QString(ListText::NoValue));
    row.setSub(SelCol::Type, itemKindText(kind));
    row.setSub(SelCol::Tonnage, tonnage);
    row.setSub(SelCol::Shots, shots);
    row.setSub(SelCol::Location, QString(ListText::Body));
    return row;
}

// The amount window's answer as a number; no amount when empty or not a number.
std::optional<double> amountOf(const QString& answer) {
    const std::optional<NumValue> amount = NumValue::parse(answer);
    if (!amount) return std::nullopt;
    return amount->value();
}

// The typed tons of ammunition, read as a number and then rounded up to the next whole ton (the
// next half ton for the machine gun), so that "1.0" stays one ton. A negative amount takes tons
// off and is rounded by its size in the same steps: "-0.5" takes off one ton.
double roundedAmmoTons(const QString& weapon, const QString& typed) {
    const double tons = NumValue::parseOrThrow(typed).value();
    const bool machineGun = weapon == QLatin1String("Machine Gun");
    const double size = machineGun ? zRoundUpHalf(std::fabs(tons)) : zRoundUp(std::fabs(tons));
    return tons < 0 ? -size : size;
}

// The typed amount as typed, before the number text drops a remainder too small for its digits
// ("0.00001" is 0 as a number text); 0 for a text that is no number.
double asTyped(const QString& typed) {
    bool ok = false;
    const double amount = zParseNum(typed, &ok);
    return ok ? amount : 0.0;
}

// A typed amount above 0 that gives no tons at all says so and is not taken: it would leave the
// user guessing, and a row of 0 tons could be saved but not read back.
bool refusedAsNoTons(UserInterface& ui, double tons, const QString& typed, const QString& caption) {
    if (tons > 0 || asTyped(typed) <= 0) return false;
    ui.messageBox(QStringLiteral("An amount of %1 gives 0 tons, so it is not taken.").arg(typed.trimmed()),
                  caption, MsgIcon::Information, MsgButtons::Ok);
    return true;
}

} // namespace

QStringList DesignSheet::locationList() const {
    QStringList list = {QStringLiteral("Front Side"), QStringLiteral("Right Side"),
                        QStringLiteral("Left Side"), QStringLiteral("Rear Side")};
    if (m_turret && m_type.index() != VTOL) list.append(QStringLiteral("Turret"));
    return list;
}

// ---- Available list ----------------------------------------------------------------------------

void DesignSheet::zFillWeaponsAvail(int level, const QString& base) {
    zFillWeaponsAvail(level, techBaseNamed(base));
}

void DesignSheet::zFillWeaponsAvail(int level, std::optional<TechBase> base) {
    m_avail.clear();
    m_availLevel = level;
    // The list remembers which catalogue it shows, however the caller named the base.
    m_availBase = base;
    {
        BusyScope busy(ui());
        AvailableList chosen = AvailableList::build(level, base, *m_catalogue);
        if (chosen.known) busy.setStatus(chosen.statusText);
        m_avail.setRows(std::move(chosen.rows));
    }
    zClearWeapons();
    zReCalcGlobalTonnages();
}

// ---- Adding, moving and deleting items ---------------------------------------------------------

void DesignSheet::zClearWeapons() {
    m_equipment.clear();
    // A design without a window has no statistics graph showing it.
    if (m_services) m_services->clearGraph();
}

void DesignSheet::zAddWeapon() {
    m_itemCount = zGetItemCount();
    if (!m_avail.hasSelection()) return;
    const ListRow avail = m_avail.at(m_avail.selectedIndex());
    if (avail.name() == ListText::CargoSpace) {
        zAddCargo();
        return;
    }
    if (!passesItemTest(m_itemCount + 1, LimitWording::ItemOrSelection)) return;
    const QString name = avail.name();
    const std::optional<ItemKind> kind = avail.kind();
    const QString location =
        kind == ItemKind::Equipment ? QString(ListText::Body) : ui().askLocation(name, locationList());
    if (location == kNone || location.isEmpty()) return;

    m_equipment.append(mountedRow(avail, location));
    // The row just added is the one the user works on next (its ammunition, its location).
    m_equipment.select(m_equipment.size() - 1);

    const ListCell shots = avail.cell(AvailCol::Shots);
    if (kind && usesAmmo(*kind) && shots.text != ListText::NoValue) {
        // The weapon is on the list whatever becomes of its ammunition: the totals must follow.
        if (addAmmo(name, shots) == AmmoEnd::NotRecalculated) zReCalcWeapons(true);
    } else {
        zReCalcWeapons(true);
    }
}

ListRow DesignSheet::mountedRow(const ListRow& avail, const QString& location) const {
    ListRow row(avail.name());
    for (int k = SelCol::Type; k <= SelCol::Shots; ++k)
        row.setSub(k, avail.cell(k));
    row.setSub(SelCol::Location, location);
    if (const std::optional<NumValue> raised = raisedCombatValue(avail))
        row.setSub(SelCol::CV, *raised);
    else
        row.setSub(SelCol::CV, avail.cell(AvailCol::CV));
    row.setSub(SelCol::Cost, avail.cell(AvailCol::Cost));
    return row;
}

std::optional<NumValue> DesignSheet::raisedCombatValue(const ListRow& avail) const {
    // Missiles, ballistic weapons and any other type but energy and equipment are worth more on
    // a heavier vehicle: W + T x H, in whole numbers, no heat counting as 0.
    const std::optional<ItemKind> kind = avail.kind();
    const std::optional<double> cv = avail.number(AvailCol::CV);
    if (!cv || kind == ItemKind::Energy || kind == ItemKind::Equipment) return std::nullopt;
    const int heat = zRoundEven(avail.number(AvailCol::Heat).value_or(0.0));
    return NumValue(zRoundEven(*cv) + m_tonnage * heat);
}

void DesignSheet::raiseCombatValues() {
    for (int i = 0; i < m_equipment.size(); ++i) {
        const ListRow& row = m_equipment.at(i);
        if (row.kind() == ItemKind::Ammo) continue;
        // From the available row of the same name, as opening a stored design takes it; the
        // rows of the selected list no longer hold the catalogue's own value.
        const QString name = row.name().trimmed();
        for (const ListRow& avail : m_avail.rows()) {
            if (avail.name().trimmed() != name) continue;
            if (const std::optional<NumValue> raised = raisedCombatValue(avail))
                m_equipment.setSub(i, SelCol::CV, *raised);
            break;
        }
    }
}

ListRow DesignSheet::cargoRow(const NumValue& tons) {
    return plainRow(ListText::CargoSpace, ItemKind::Equipment, tons,
                    ListCell{ListText::NoValue, std::nullopt});
}

void DesignSheet::zDeleteWeapon() {
    if (!m_equipment.hasSelection()) {
        zReportError(ui(), QStringLiteral("PButDelete"), false, true, noSelectedRow());
        return;
    }
    m_equipment.removeSelected();
    m_itemCount = zGetItemCount();
    zReCalcWeapons(true);
}

void DesignSheet::lvSelected_DblClick() {
    if (!m_equipment.hasSelection()) {
        zReportError(ui(), QStringLiteral("lvSelected_DblClick"), false, true, noSelectedRow());
        return;
    }
    const int selected = m_equipment.selectedIndex();
    const ListRow row = m_equipment.at(selected);
    const std::optional<ItemKind> kind = row.kind();
    if (kind != ItemKind::Equipment && kind != ItemKind::Ammo) {
        const QString location = ui().askLocation(row.name(), locationList());
        if (location != kNone && !location.isEmpty()) {
            m_equipment.setSub(selected, SelCol::Location, location);
            zReCalcWeapons(true);
        }
    } else if (row.name() == ListText::CargoSpace) {
        zCatchReported(ui(), QStringLiteral("lvSelected_DblClick"), false, true, [this] { addCargo(); });
    }
}

// ---- Ammunition and cargo ----------------------------------------------------------------------

void DesignSheet::PButAddAmmo_Click() {
    if (!m_equipment.hasSelection()) return;
    const ListRow& row = m_equipment.at(m_equipment.selectedIndex());
    const std::optional<ItemKind> kind = row.kind();
    const ListCell shots = row.cell(SelCol::Shots);
    if (kind && usesAmmo(*kind) && shots.text != ListText::NoValue) zAddAmmo(row.name(), shots);
}

void DesignSheet::zAddAmmo(const QString& name, const ListCell& shotsPerTon) {
    addAmmo(name, shotsPerTon);
}

DesignSheet::AmmoEnd DesignSheet::addAmmo(const QString& name, const ListCell& shotsPerTon) {
    const QString answer = ui().askAmount(
        QStringLiteral("Add Ammo"),
        QStringLiteral("Tons of ammunition for %1 (%2 shots a ton)").arg(name, shotsPerTon.text),
        std::nullopt);
    try {
        if (answer.isEmpty()) {
            zReCalcWeapons(true);
            return AmmoEnd::Recalculated;
        }
        const double a = roundedAmmoTons(name, answer);
        if (!shotsPerTon.number) throw typeMismatch();
        if (refusedAsNoTons(ui(), a, answer, QStringLiteral("Add Ammo"))) return AmmoEnd::NotRecalculated;
        const double perTon = *shotsPerTon.number;

        const int found = m_equipment.lastIndexOf(ammoRowName(name));
        if (found >= 0) {
            const double tons = m_equipment.at(found).number(SelCol::Tonnage).value_or(0.0) + a;
            // A negative amount takes ammunition off, but never the whole row or more.
            if (tons > 0) {
                m_equipment.setSub(found, SelCol::Tonnage, NumValue(tons));
                m_equipment.setSub(found, SelCol::Shots, NumValue(tons * perTon));
            }
        } else if (a > 0) {
            m_itemCount = zGetItemCount();
            if (!passesItemTest(m_itemCount + 1, LimitWording::AmmoOrCargo)) return AmmoEnd::NotRecalculated;
            const NumValue shots(perTon * a);
            m_equipment.append(plainRow(ammoRowName(name), ItemKind::Ammo, NumValue(a),
                                        ListCell{shots.text(), shots.value()}));
        }
        zReCalcWeapons(true);
        return AmmoEnd::Recalculated;
    } catch (const KError& error) {
        zShowArrowPointer(ui());
        zReportError(ui(), QStringLiteral("zAddAmmo"), true, true, error);
    }
    return AmmoEnd::NotRecalculated;
}

void DesignSheet::zAddCargo() {
    addCargo();
}

void DesignSheet::addCargo() {
    const QString caption = QStringLiteral("Add Cargo");
    const QString desc = QStringLiteral("Cargo units of half a ton");
    const int found = m_equipment.indexOf(ListText::CargoSpace);
    if (found < 0) {
        m_itemCount = zGetItemCount();
        if (!passesItemTest(m_itemCount + 1, LimitWording::AmmoOrCargo)) return;
        const QString answer = ui().askAmount(caption, desc, std::nullopt);
        const std::optional<double> units = amountOf(answer);
        if (!units) return;
        const double tons = *units > 0 ? zRoundUpHalf(*units * 0.5) : 0.0;
        if (refusedAsNoTons(ui(), tons, answer, caption) || tons <= 0) return;
        m_equipment.append(cargoRow(NumValue(tons)));
        m_equipment.select(m_equipment.size() - 1);
    } else {
        const NumValue current(m_equipment.at(found).number(SelCol::Tonnage).value_or(0.0) / 0.5);
        const QString answer = ui().askAmount(caption, desc, current.text());
        const std::optional<double> units = amountOf(answer);
        if (!units) return;
        const double tons = *units > 0 ? zRoundUpHalf(*units * 0.5) : 0.0;
        if (refusedAsNoTons(ui(), tons, answer, caption) || tons <= 0) return;
        m_equipment.setSub(found, SelCol::Tonnage, NumValue(tons));
    }
    zReCalcWeapons(true);
}

// ---- Sorting -----------------------------------------------------------------------------------

void DesignSheet::lvAvail_ColumnClick(int column) {
    m_avail.sortBy(column);
}

void DesignSheet::lvSelected_ColumnClick(int column) {
    m_equipment.sortBy(column);
}

void DesignSheet::sortSelectedByName() {
    m_equipment.sortBy(0, ListOrder::Direction::Ascending);
}
