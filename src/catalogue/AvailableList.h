#pragma once

#include "catalogue/ListRow.h"
#include "catalogue/WeaponData.h"

#include <QList>
#include <QString>

// The rows the available list of a design window offers for a technology base and level,
// chosen from the catalogue tables. The design window empties its lists, shows the status
// text, adds these rows in this order and recalculates; this class only chooses.
class AvailableList {
public:
    // strType names the base exactly as the callers pass it: "Clan" or "1", "IS",
    // "Inner Sphere" or "0", "Custom" (letter case counts); wLevel is the level index.
    // Reads WeaponData's tables.
    static AvailableList build(int wLevel, const QString& strType);

    // The same choice over the given tables.
    static AvailableList build(int wLevel, const QString& strType, const CatalogueTable& clan,
                               const CatalogueTable& innerSphere, const CatalogueTable& custom);

    // A catalogue row as a row of the available list: the name as its item text, Type to
    // Cost as sub-items 1 to 12. Level is not shown.
    static ListRow rowFor(const CatalogueRow& item);

    // False when strType names no base: no status text and no rows.
    bool known = false;
    // "Getting IS level 1 equipment..." and the like; empty when the base is not known.
    QString statusText;
    QList<ListRow> rows;
};
