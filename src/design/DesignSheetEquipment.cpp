// The equipment tab of the design sheet: the available list, adding, moving and deleting items,
// ammunition and cargo, and sorting either list.
#include "design/DesignSheet.h"

#include "catalogue/AvailableList.h"

#include "library/KError.h"
#include "library/NumText.h"
#include "library/Rounding.h"
#include "platform/ErrorReport.h"
#include "platform/Program.h"
#include "platform/Status.h"
#include "platform/UserInterface.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QString kNone = QStringLiteral("NONE");
const QString kBody = QStringLiteral("Body");
const QString kDash = QStringLiteral("-");
const QString kCargo = QStringLiteral("Cargo Space");

// What a list view reports when asked for the selected row while none is.
KError noSelectedRow() {
    return KError(KError::ObjectNotSet, QStringLiteral("Object variable or With block variable not set"));
}

// An ammunition or cargo row: every column "-" but the ones given.
ListRow plainRow(const QString& name, const QString& type, const QString& tonnage, const QString& shots) {
    ListRow row(name);
    for (int k = ListCol::Type; k <= ListCol::SelCost; ++k)
        row.setSub(k, kDash);
    row.setSub(ListCol::Type, type);
    row.setSub(ListCol::Tonnage, tonnage);
    row.setSub(ListCol::Shots, shots);
    row.setSub(ListCol::Location, kBody);
    return row;
}

// The amount window's answer as a number; no amount when empty or not a number.
std::optional<double> amountOf(const QString& answer) {
    bool ok = false;
    const double v = zParseNum(answer, &ok);
    if (answer.isEmpty() || !ok) return std::nullopt;
    return v;
}

// The typed tons of ammunition, read as a number and then rounded up to the next whole ton (the
// next half ton for the machine gun), so that "1.0" stays one ton. A negative amount takes tons
// off and is rounded by its size in the same steps: "-0.5" takes off one ton.
double roundedAmmoTons(const QString& weapon, const QString& typed) {
    bool ok = false;
    const double tons = zParseNum(typed, &ok);
    if (!ok) throw KError(KError::TypeMismatch, QStringLiteral("Type mismatch"));
    const bool machineGun = weapon == QLatin1String("Machine Gun");
    const double size = machineGun ? zRoundUpHalf(std::fabs(tons)) : zRoundUp(std::fabs(tons));
    return tons < 0 ? -size : size;
}

} // namespace

void DesignSheet::setLvAvailIndex(int row) {
    m_availIndex = row >= 0 && row < m_avail.size() ? row : -1;
}

void DesignSheet::setLvSelectedIndex(int row) {
    m_selectedIndex = row >= 0 && row < m_selected.size() ? row : -1;
}

QStringList DesignSheet::locationList() const {
    QStringList list = {QStringLiteral("Front Side"), QStringLiteral("Right Side"),
                        QStringLiteral("Left Side"), QStringLiteral("Rear Side")};
    if (m_turret && m_type.index() != VTOL) list.append(QStringLiteral("Turret"));
    return list;
}

// ---- Available list ----------------------------------------------------------------------------

void DesignSheet::zFillWeaponsAvail(int wLevel, const QString& strType) {
    m_avail.clear();
    m_availIndex = -1;
    zShowBusyPointer();
    AvailableList chosen = AvailableList::build(wLevel, strType);
    if (chosen.known) zSetStatus(chosen.statusText);
    m_avail = std::move(chosen.rows);
    zShowArrowPointer();
    zSetStatus(QString());
    zClearWeapons();
    zReCalcGlobalTonnages();
}

// ---- Adding, moving and deleting items ---------------------------------------------------------

void DesignSheet::zClearWeapons() {
    m_selected.clear();
    m_selectedIndex = -1;
    dblItemTons = 0.0;
    dblEnergyTons = 0.0;
    dblTurretTons = 0.0;
}

void DesignSheet::zAddWeapon() {
    wItemCount = zGetItemCount();
    if (m_availIndex < 0 || m_availIndex >= m_avail.size()) return;
    const ListRow avail = m_avail.at(m_availIndex);
    if (avail.name() == kCargo) {
        zAddCargo();
        return;
    }
    if (!passesItemTest(wItemCount + 1, LimitWording::ItemOrSelection)) return;
    const QString name = avail.name();
    const QString type = avail.sub(ListCol::Type);
    const QString location =
        type == QLatin1String("Equipment") ? kBody : Program::ui().askLocation(name, locationList());
    if (location == kNone || location.isEmpty()) return;

    ListRow row(name);
    for (int k = ListCol::Type; k <= ListCol::Shots; ++k)
        row.setSub(k, avail.sub(k));
    QString combatValue = avail.sub(ListCol::AvailCV);
    if (type != QLatin1String("Energy") && type != QLatin1String("Equipment")) {
        bool cvOk = false;
        const double cv = zParseNum(combatValue, &cvOk);
        if (cvOk) {
            bool heatOk = false;
            const double heat = zParseNum(avail.sub(ListCol::Heat), &heatOk);
            combatValue = zNumText(zRoundEven(cv) + wTonnage * (heatOk ? zRoundEven(heat) : 0));
        }
    }
    row.setSub(ListCol::Location, location);
    row.setSub(ListCol::SelCV, combatValue);
    row.setSub(ListCol::SelCost, avail.sub(ListCol::AvailCost));
    m_selected.append(row);

    const QString shots = avail.sub(ListCol::Shots);
    if ((type == QLatin1String("Missile") || type == QLatin1String("Ballistic")) && shots != kDash) {
        // The weapon is on the list whatever becomes of its ammunition: the totals must follow.
        if (addAmmo(name, shots) == AmmoEnd::NotRecalculated) zReCalcWeapons(true);
    } else {
        zReCalcWeapons(true);
    }
}

void DesignSheet::zDeleteWeapon() {
    if (m_selectedIndex < 0 || m_selectedIndex >= m_selected.size()) {
        zReportError(QStringLiteral("PButDelete"), false, true, noSelectedRow());
        return;
    }
    const int i = m_selectedIndex;
    m_selected.removeAt(i);
    m_selectedIndex = i < m_selected.size() ? i : -1;
    wItemCount = zGetItemCount();
    zReCalcWeapons(true);
}

void DesignSheet::lvSelected_DblClick() {
    if (m_selectedIndex < 0 || m_selectedIndex >= m_selected.size()) {
        zReportError(QStringLiteral("lvSelected_DblClick"), false, true, noSelectedRow());
        return;
    }
    const ListRow& row = m_selected.at(m_selectedIndex);
    const QString type = row.sub(ListCol::Type);
    if (type != QLatin1String("Equipment") && type != QLatin1String("Ammo")) {
        const QString location = Program::ui().askLocation(row.name(), locationList());
        if (location != kNone && !location.isEmpty()) {
            m_selected[m_selectedIndex].setSub(ListCol::Location, location);
            zReCalcWeapons(true);
        }
    } else if (row.name() == kCargo) {
        zCatchReported(QStringLiteral("lvSelected_DblClick"), false, true, [this] { addCargo(); });
    }
}

// ---- Ammunition and cargo ----------------------------------------------------------------------

void DesignSheet::PButAddAmmo_Click() {
    if (m_selectedIndex < 0 || m_selectedIndex >= m_selected.size()) return;
    const ListRow& row = m_selected.at(m_selectedIndex);
    const QString type = row.sub(ListCol::Type);
    const QString shots = row.sub(ListCol::Shots);
    if ((type == QLatin1String("Ballistic") || type == QLatin1String("Missile")) && shots != kDash)
        zAddAmmo(row.name(), shots);
}

void DesignSheet::zAddAmmo(const QString& strName, const QString& strAmmo) {
    addAmmo(strName, strAmmo);
}

DesignSheet::AmmoEnd DesignSheet::addAmmo(const QString& strName, const QString& strAmmo) {
    const QString answer =
        Program::ui().askAmount(QStringLiteral("Add Ammo"),
                                strName + QStringLiteral(" (") + strAmmo + QStringLiteral(")"), std::nullopt);
    try {
        if (answer.isEmpty()) {
            zReCalcWeapons(true);
            return AmmoEnd::Recalculated;
        }
        const double a = roundedAmmoTons(strName, answer);
        bool shotsOk = false;
        const double perTon = zParseNum(strAmmo, &shotsOk);
        if (!shotsOk) throw KError(KError::TypeMismatch, QStringLiteral("Type mismatch"));

        const QString rowName = strName + QStringLiteral(" ammo");
        int found = -1;
        for (int i = 0; i < m_selected.size(); ++i) {
            if (m_selected.at(i).name() == rowName) found = i;
        }
        if (found >= 0) {
            ListRow& row = m_selected[found];
            const double tons = zParseNum(row.sub(ListCol::Tonnage)) + a;
            // A negative amount takes ammunition off, but never the whole row or more.
            if (tons > 0) {
                row.setSub(ListCol::Tonnage, zNumText(tons));
                row.setSub(ListCol::Shots, zNumText(tons * perTon));
            }
        } else if (a > 0) {
            wItemCount = zGetItemCount();
            if (!passesItemTest(wItemCount + 1, LimitWording::AmmoOrCargo)) return AmmoEnd::NotRecalculated;
            m_selected.append(plainRow(rowName, QStringLiteral("Ammo"), zNumText(a), zNumText(perTon * a)));
        }
        zReCalcWeapons(true);
        return AmmoEnd::Recalculated;
    } catch (const KError& error) {
        zShowArrowPointer();
        zReportError(QStringLiteral("zAddAmmo"), true, true, error);
    }
    return AmmoEnd::NotRecalculated;
}

void DesignSheet::zAddCargo() {
    addCargo();
}

void DesignSheet::addCargo() {
    const QString caption = QStringLiteral("Add Cargo");
    const QString desc = QStringLiteral("Add Cargo Units (.5 tons/Unit)");
    auto it = std::find_if(m_selected.begin(), m_selected.end(),
                           [](const ListRow& r) { return r.name() == kCargo; });
    if (it == m_selected.end()) {
        wItemCount = zGetItemCount();
        if (!passesItemTest(wItemCount + 1, LimitWording::AmmoOrCargo)) return;
        const std::optional<double> units = amountOf(Program::ui().askAmount(caption, desc, std::nullopt));
        if (!units || *units <= 0) return;
        m_selected.append(
            plainRow(kCargo, QStringLiteral("Equipment"), zNumText(zRoundUpHalf(*units * 0.5)), kDash));
    } else {
        const int row = static_cast<int>(it - m_selected.begin());
        const QString current = zNumText(zParseNum(it->sub(ListCol::Tonnage)) / 0.5);
        const std::optional<double> units = amountOf(Program::ui().askAmount(caption, desc, current));
        if (!units || *units <= 0) return;
        m_selected[row].setSub(ListCol::Tonnage, zNumText(zRoundUpHalf(*units * 0.5)));
    }
    zReCalcWeapons(true);
}

// ---- Sorting -----------------------------------------------------------------------------------

void DesignSheet::sortList(QList<ListRow>& rows, int& selectedIndex, int column) {
    if (column < 0) return;
    QList<int> order(rows.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    auto key = [&](int i) { return column == 0 ? rows.at(i).name() : rows.at(i).sub(column); };
    std::stable_sort(order.begin(), order.end(),
                     [&](int a, int b) { return QString::compare(key(a), key(b), Qt::CaseInsensitive) < 0; });
    QList<ListRow> sorted;
    sorted.reserve(rows.size());
    int newSelected = -1;
    for (int i : order) {
        if (i == selectedIndex) newSelected = static_cast<int>(sorted.size());
        sorted.append(rows.at(i));
    }
    rows = sorted;
    selectedIndex = newSelected;
}

void DesignSheet::lvAvail_ColumnClick(int column) {
    sortList(m_avail, m_availIndex, column);
}

void DesignSheet::lvSelected_ColumnClick(int column) {
    sortList(m_selected, m_selectedIndex, column);
}
