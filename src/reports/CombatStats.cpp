/*
 * Builds the combat statistics of a design sheet. zGenVhlStats walks the selected items and reads
 * cost, damage, combat value and long range from their catalogue texts through the local parsers.
 * It sums these into the range graph and the figures that the figures table reads back by key. A
 * parser that cannot use a value throws a TypeMismatch KError naming the text and the item, which
 * ends the whole build.
 */
#include "reports/CombatStats.h"

#include "catalogue/ListRow.h"
#include "design/DesignSheet.h"
#include "library/KError.h"
#include "library/NumText.h"
#include "library/NumValue.h"
#include "library/Rounding.h"

#include <cstdint>

namespace {

int wholeOrRefused(std::optional<double> value, const QString& text, const QString& what,
                   const QString& name) {
    // The value must be present, whole and within int's range. "3" gives 3, while "2.5", a text
    // that does not parse, or 3e10 is refused.
    if (!value || *value != static_cast<double>(static_cast<std::int64_t>(*value)) || *value > 2147483647.0 ||
        *value < -2147483648.0)
        throw KError(KError::TypeMismatch,
                     QStringLiteral("The %1 \"%2\" of %3 is not a whole number").arg(what, text, name));
    return static_cast<int>(*value);
}

std::optional<double> parsed(const QString& text) {
    const std::optional<NumValue> value = NumValue::parse(text);
    return value ? std::optional<double>(value->value()) : std::nullopt;
}

// A whole number from part of a catalogue text ("3-5", "1/Msl", a launcher size); "-" counts 0.
// Anything else is refused.
int wholeNumber(const QString& text, const QString& what, const QString& name) {
    // The no-value text is compared after trimming, so padding around it still counts 0.
    if (text.trimmed() == ListText::NoValue) return 0;
    return wholeOrRefused(parsed(text), text, what, name);
}

// The whole number of a cell of the carried list, read when its row was made; "-" counts 0.
int wholeCell(const ListRow& row, int column, const QString& what) {
    const ListCell cell = row.cell(column);
    if (cell.text.trimmed() == ListText::NoValue) return 0;
    // A number stored with the cell is used as is; only a cell without one is parsed from its
    // text.
    return wholeOrRefused(cell.number ? cell.number : parsed(cell.text), cell.text, what, row.name());
}

double realNumber(const QString& text, const QString& what, const QString& name) {
    const std::optional<double> value = parsed(text);
    if (!value)
        throw KError(KError::TypeMismatch,
                     QStringLiteral("The %1 \"%2\" of %3 is not a number").arg(what, text, name));
    return *value;
}

// The launcher size in a missile launcher's name: the whole number after "SRM " or "LRM ", up
// to the next blank ("LRM 10 (OS)" is 10, "Streak SRM 6" is 6).
int launcherSize(const QString& name) {
    // "SRM " is looked for before "LRM ", and the first marker found decides. If the word after it
    // is not a number, the call throws.
    for (const QString& marker : {QStringLiteral("SRM "), QStringLiteral("LRM ")}) {
        const qsizetype at = name.indexOf(marker);
        if (at < 0) continue;
        const QString rest = name.mid(at + marker.size()).trimmed();
        // section keeps only the first word after the marker, so "10 (OS)" becomes "10".
        return wholeNumber(rest.section(QLatin1Char(' '), 0, 0), QStringLiteral("launcher size"), name);
    }
    throw KError(KError::TypeMismatch,
                 QStringLiteral("The damage of %1 is given per missile, but its name names no launcher size")
                     .arg(name));
}

int weaponDamage(const ListRow& row) {
    const QString text = row.sub(SelCol::Damage);
    const QString trimmed = text.trimmed();
    // A damage range such as "3-5" counts the part after its first '-', which is 5, while a lone
    // "-" counts 0. A text holding both '-' and '/' takes this branch.
    if (text.contains(QLatin1Char('-'))) {
        if (trimmed.size() == 1) return 0;
        return wholeNumber(trimmed.section(QLatin1Char('-'), 1).trimmed(), QStringLiteral("damage"),
                           row.name());
    }
    if (text.contains(QLatin1Char('/'))) {
        // The per-missile damage is multiplied by the launcher size: "1/Msl" on an LRM 10 gives
        // 10.
        const int perMissile =
            wholeNumber(text.section(QLatin1Char('/'), 0, 0).trimmed(), QStringLiteral("damage"), row.name());
        return zRoundEven(launcherSize(row.name()) * perMissile);
    }
    return wholeCell(row, SelCol::Damage, QStringLiteral("damage"));
}

// Adds a row's combat value to the sum: a plain number, or a factor of the tonnage where the
// text holds the marker, the factor starting at the given (1-based) character.
void addCombatValue(int& sum, const ListRow& row, const QString& marker, int factorFrom, int tonnage) {
    const QString text = row.sub(SelCol::CV);
    if (!text.contains(marker)) {
        sum += wholeCell(row, SelCol::CV, QStringLiteral("combat value"));
        return;
    }
    // factorFrom is 1-based, so mid drops the first factorFrom - 1 characters: 4 for equipment
    // with "TON", 9 for weapons with "Tonnage".
    const double factor = realNumber(text.mid(factorFrom - 1), QStringLiteral("combat value"), row.name());
    // The whole running sum is rounded, not only the new term: a sum of 10 plus 0.5 × 35 tons
    // rounds 27.5.
    sum = zRoundEven(sum + factor * tonnage);
}

// The long range of a weapon; none for "Maps" and for "-".
std::optional<int> longRange(const ListRow& row) {
    const QString text = row.sub(SelCol::Long);
    const QString trimmed = text.trimmed();
    // "Maps" is checked first, so it wins over any '-' in the same text.
    if (text.contains(QLatin1String("Maps"))) return std::nullopt;
    if (trimmed.size() == 1 && trimmed.contains(QLatin1Char('-'))) return std::nullopt;
    // A range such as "3-9" gives the part after its first '-', which is 9.
    if (text.contains(QLatin1Char('-')))
        return wholeNumber(text.section(QLatin1Char('-'), 1).trimmed(), QStringLiteral("long range"),
                           row.name());
    return wholeCell(row, SelCol::Long, QStringLiteral("long range"));
}

} // namespace

const QList<CombatStats::Band>& CombatStats::bands() {
    static const QList<Band> list{
        {QStringLiteral("1 to 10 points"), 12},  {QStringLiteral("10 to 20 points"), 13},
        {QStringLiteral("20 to 30 points"), 10}, {QStringLiteral("30 to 40 points"), 11},
        {QStringLiteral("40 to 50 points"), 9},  {QStringLiteral("50 to 60 points"), 4},
        {QStringLiteral("60 to 70 points"), 5},  {QStringLiteral("70 to 80 points"), 2},
        {QStringLiteral("80 to 90 points"), 3},  {QStringLiteral("90 to 100 points"), 1},
        {QStringLiteral("> 100 points"), 15}};
    return list;
}

int CombatStats::zGetDamageColor(int damage) {
    // Damage of 0 or less, or above 100, takes colour 15, the colour the "> 100 points" band
    // lists; that band is never reached by index. Otherwise (damage - 1) / 10 picks the band: 10
    // gives band 0 and colour 12, 11 gives band 1 and colour 13, and 100 gives band 9 and colour
    // 1.
    if (damage <= 0 || damage > 100) return 15;
    // Bands of ten; a boundary value belongs to the lower band.
    return bands().at((damage - 1) / 10).colour;
}

QColor CombatStats::paletteColour(int index) {
    static const std::array<QColor, 16> palette{
        QColor(0, 0, 0),       QColor(0, 0, 128),     QColor(0, 128, 0),     QColor(0, 128, 128),
        QColor(192, 0, 0),     QColor(192, 0, 192),   QColor(192, 192, 0),   QColor(192, 192, 192),
        QColor(128, 128, 128), QColor(0, 0, 255),     QColor(128, 255, 128), QColor(128, 255, 255),
        QColor(255, 128, 128), QColor(255, 128, 255), QColor(255, 255, 128), QColor(255, 255, 255)};
    // index & 15 keeps the low four bits, so any int maps into the 16 entries: 17 gives 1.
    return palette.at(static_cast<std::size_t>(index & 15));
}

const QList<CombatStats::Figure>& CombatStats::figures() {
    // Each figure pairs a key, a label and a unit (empty for none) with a getter that reads its
    // value from a finished CombatStats.
    static const QList<Figure> table{
        {QStringLiteral("totalWeaponTonnage"), QStringLiteral("Total Weapon Tonnage"), QStringLiteral("tons"),
         [](const CombatStats& s) { return NumValue(s.weaponTons); }},
        {QStringLiteral("maxDamageCapacity"), QStringLiteral("Max Damage Capacity"), QString(),
         [](const CombatStats& s) { return NumValue(s.maxDamage); }},
        {QStringLiteral("damagePerTonOfWeapons"), QStringLiteral("Damage per ton of weapons"), QString(),
         [](const CombatStats& s) { return NumValue(s.damagePerWeaponTon); }},
        {QStringLiteral("damagePerTonOfVehicle"), QStringLiteral("Damage per ton of vehicle"), QString(),
         [](const CombatStats& s) { return NumValue(s.damagePerVehicleTon); }},
        {QStringLiteral("totalCostOfWeapons"), QStringLiteral("Total cost of weapons"),
         QStringLiteral("C-Bills"),
         [](const CombatStats& s) { return NumValue(static_cast<double>(s.weaponCost)); }},
        {QStringLiteral("totalCostOfMiscEquipment"), QStringLiteral("Total cost of misc equipment"),
         QStringLiteral("C-Bills"),
         [](const CombatStats& s) { return NumValue(static_cast<double>(s.equipmentCost)); }},
        {QStringLiteral("combatValue"), QStringLiteral("Combat Value"), QString(),
         [](const CombatStats& s) { return NumValue(s.combatValue); }},
    };
    return table;
}

QString CombatStats::captionFor(const QString& name) {
    const QString caption = QStringLiteral("Combat Statistics");
    // A blank or all-space name gives the bare caption; any other name is appended as given,
    // untrimmed.
    return name.trimmed().isEmpty() ? caption : caption + QStringLiteral(" - ") + name;
}

CombatStats CombatStats::zGenVhlStats(const DesignSheet& sheet) {
    CombatStats stats;
    stats.caption = captionFor(sheet.TName());
    const int tonnage = sheet.wTonnage();
    // The list has one entry from the start, so a sheet whose weapons have no long range still
    // graphs one point.
    QList<int> rangeDamage{0};
    int totalDamage = 0;
    int combatSum = 0;
    std::int64_t weaponCost = 0;
    std::int64_t equipmentCost = 0;

    for (const ListRow& row : sheet.lvSelected()) {
        // A row with no kind is neither ammo nor equipment, so it is counted as a weapon.
        const std::optional<ItemKind> kind = row.kind();
        if (kind == ItemKind::Ammo) continue;
        // Cost is read before the branch, so a cost that cannot be read throws for equipment and
        // weapons alike.
        const int cost = wholeCell(row, SelCol::Cost, QStringLiteral("cost"));
        if (kind == ItemKind::Equipment) {
            equipmentCost += cost;
            addCombatValue(combatSum, row, QStringLiteral("TON"), 5, tonnage);
            continue;
        }
        const int damage = weaponDamage(row);
        addCombatValue(combatSum, row, QStringLiteral("Tonnage"), 10, tonnage);
        if (const std::optional<int> range = longRange(row)) {
            // resize only grows the list. Each weapon adds its damage to every range from 1 to its
            // long range, so damage 5 at range 3 and 2 at range 6 give 7, 7, 7, 2, 2, 2.
            if (rangeDamage.size() < *range) rangeDamage.resize(*range, 0);
            for (int i = 0; i < *range; ++i)
                rangeDamage[i] += damage;
        }
        totalDamage += damage;
        weaponCost += cost;
    }

    const int armour = sheet.LArm().toInt();
    // Any armour type other than NormalArmour counts double, so 80 points add 160.
    const int armourTerm = sheet.CmboArm().index() != DesignSheet::NormalArmour ? armour * 2 : armour;
    int engineFactor = 6;
    if (sheet.CmboEng().index() == DesignSheet::IceTurbine)
        engineFactor = 2;
    else if (sheet.CmboEng().index() == DesignSheet::Fusion)
        engineFactor = 3;
    int typeFactor = 12;
    if (sheet.CmboType().index() == DesignSheet::Tracked)
        typeFactor = 8;
    else if (sheet.CmboType().index() == DesignSheet::Wheeled)
        typeFactor = 10;
    // Most terms are tonnage times a factor. At 50 tons, with LHS 4, a fusion engine and a tracked
    // type, they add 450 + 200 + 150 + 400 to the combat-value sum, the armour term and the
    // tonnage-tenth term.
    const int combatValue =
        (tonnage * 9 + combatSum) + static_cast<int>(zRoundUp(static_cast<float>(tonnage) / 10.0f)) +
        sheet.LHS().toInt() * tonnage + armourTerm + tonnage * engineFactor + tonnage * typeFactor;

    // With no damage, the graph is cleared to kEmptyGraphPoints points of 0 in colour 15.
    // Otherwise there is one point per range, coloured by its damage band.
    if (totalDamage < 1) {
        stats.graphCleared = true;
        stats.points.fill(Point{0, 15}, kEmptyGraphPoints);
    } else {
        for (const int damage : rangeDamage)
            stats.points.append({damage, zGetDamageColor(damage)});
    }

    stats.equipmentCost = equipmentCost;
    stats.weaponCost = weaponCost;
    // With no damage, neither ratio is set.
    if (totalDamage > 0) {
        stats.damagePerVehicleTon =
            zRoundUpHalf(static_cast<float>(totalDamage) / static_cast<float>(sheet.LTons().value()));
        // With no tonnage carried there is nothing to divide by: the value stays 0.
        if (sheet.dblItemTons() > 0)
            stats.damagePerWeaponTon = zRoundUpHalf(totalDamage / sheet.dblItemTons());
    }
    stats.combatValue = combatValue;
    stats.maxDamage = totalDamage;
    stats.weaponTons = sheet.dblItemTons();
    return stats;
}
