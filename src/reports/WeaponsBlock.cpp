/*
 * Turns the rows of a design's selected list into the text lines of the record sheet's lower
 * block. fromRows sends each row by its kind to one of three lists, and every line is built from
 * fixed-width fields by field. Ammunition rows become one or more pip lines through ammoLines and
 * pipLine, and heading picks the block's title from which lists hold lines.
 */
#include "reports/WeaponsBlock.h"

#include "catalogue/ItemKind.h"
#include "library/NumText.h"

#include <algorithm>
#include <cmath>

namespace {

// Name in 20 characters, a blank, the tonnage text and two blanks, then the groups, each of
// pipsPerGroup pips and a blank: 3 groups of 10 add 33 characters.
QString pipLine(const QString& name, const QString& tons, int groups, int pipsPerGroup) {
    QString line = WeaponsBlock::field(name, 20) + QLatin1Char(' ') + tons + QStringLiteral("  ");
    const QString group = QString(pipsPerGroup, QLatin1Char('o')) + QLatin1Char(' ');
    line.reserve(line.size() + groups * group.size());
    for (int i = 0; i < groups; ++i)
        line += group;
    return line;
}

} // namespace

QString WeaponsBlock::field(const QString& text, int width) {
    return text.size() >= width ? text.left(width) : text + QString(width - text.size(), QLatin1Char(' '));
}

QString WeaponsBlock::weaponLine(const ListRow& row) {
    const QString blank = QStringLiteral(" ");
    // The blank before Minimum counts inside its 5-character field, so at most four characters of
    // Minimum show.
    return field(row.name(), 20) + field(blank + row.sub(SelCol::Minimum), 5) +
           field(row.sub(SelCol::Short), 5) + field(row.sub(SelCol::Medium), 5) +
           field(row.sub(SelCol::Long), 7) + field(row.sub(SelCol::Location), 12);
}

QString WeaponsBlock::equipmentLine(const ListRow& row) {
    return field(row.name(), 20) + field(QStringLiteral(" ") + row.sub(SelCol::Location), 15);
}

QStringList WeaponsBlock::ammoLines(const ListRow& row) {
    // The sheet shows the weapon's name, not the row's.
    const QString name = weaponOfAmmoRow(row.name());
    const double tons = row.number(SelCol::Tonnage).value_or(0.0);
    const std::optional<double> shots = row.number(SelCol::Shots);
    const QString plain = field(name, 20) + QLatin1Char(' ') + zNumText(tons);
    // A row without a tonnage or a shot count has no pips to show; its tonnage still prints.
    if (!(tons > 0) || !shots || !std::isfinite(*shots) || *shots < 0) return {plain};

    // For 8 tons of 80 shots: perTon is 10, n is 8 and k is min(8, 60/10) = 6. That gives one line
    // of 6 groups and one of 2, each labelled with its own tons, not the row's 8.
    const int perTon = zRoundEven(*shots / tons);
    if (perTon > kPipsPerLine) return {plain};
    const int n = zRoundEven(tons);
    if (n == 0) {
        // Half a ton rounds to no ton at all; it keeps one line with its own pips.
        return {pipLine(name, zNumText(tons), 1, zRoundEven(perTon * tons))};
    }
    // With no pips per ton, every ton goes on one line.
    const int k = perTon == 0 ? n : std::min(n, kPipsPerLine / perTon);
    QStringList lines;
    for (int i = 0; i < n / k; ++i)
        lines.append(pipLine(name, zNumText(k), k, perTon));
    if (n % k != 0) lines.append(pipLine(name, zNumText(n % k), n % k, perTon));
    return lines;
}

WeaponsBlock WeaponsBlock::fromRows(const QList<ListRow>& rows) {
    WeaponsBlock block;
    for (const ListRow& row : rows) {
        const std::optional<ItemKind> kind = row.kind();
        // A row of no kind, or of any kind but these two, is taken as a weapon.
        if (kind == ItemKind::Ammo)
            block.m_ammo += ammoLines(row);
        else if (kind == ItemKind::Equipment)
            block.m_equipment.append(equipmentLine(row));
        else
            block.m_weapons.append(weaponLine(row));
    }
    return block;
}

QString WeaponsBlock::heading() const {
    if (!m_weapons.isEmpty() && !m_equipment.isEmpty()) return QStringLiteral("Weapons and Equipment");
    if (!m_equipment.isEmpty()) return QStringLiteral("Equipment");
    // A list that holds only ammunition also gets this heading.
    return QStringLiteral("Weapons");
}
