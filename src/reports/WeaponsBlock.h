#pragma once

#include "catalogue/ListRow.h"

#include <QList>
#include <QString>
#include <QStringList>

// The lower block of the record sheet as text: one line per weapon, per piece of equipment and per
// line of ammunition, each built of fixed-width fields for a fixed-pitch face, and the heading over
// them. Rows are taken in the order given (the preview sorts the design's list by name first) and
// never merged.
class WeaponsBlock {
public:
    // Sorts the rows into the three kinds by their Type column.
    static WeaponsBlock fromRows(const QList<ListRow>& rows);

    const QStringList& weaponLines() const { return m_weapons; }
    const QStringList& equipmentLines() const { return m_equipment; }
    const QStringList& ammoLines() const { return m_ammo; }
    // "Weapons and Equipment", "Equipment" or "Weapons" (also for an empty list).
    QString heading() const;

    // Name (20), then Minimum, Short and Medium (5 each, the first after a blank), Long (7) and
    // Location (12): 54 characters.
    static QString weaponLine(const ListRow& row);
    // Name (20) and, after a blank, Location (15): 35 characters.
    static QString equipmentLine(const ListRow& row);
    // Up to 60 pips a line, whole tons to a line; a plain line with the tonnage when one ton
    // alone holds more pips than a line.
    static QStringList ammoLines(const ListRow& row);

    // The text left-aligned in a field of width characters: padded with blanks, or cut.
    static QString field(const QString& text, int width);

    // Most pips on one ammunition line.
    static constexpr int kPipsPerLine = 60;

private:
    QStringList m_weapons;
    QStringList m_equipment;
    QStringList m_ammo;
};
