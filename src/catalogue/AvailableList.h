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
    // base names the base exactly as the callers pass it: "Clan" or "1", "IS", "Inner Sphere"
    // or "0", "Custom" (letter case counts); level is the level index. Reads WeaponData's
    // tables.
    static AvailableList build(int level, const QString& base);

    // The same choice over the given tables.
    static AvailableList build(int level, const QString& base, const CatalogueTable& clan,
                               const CatalogueTable& innerSphere, const CatalogueTable& custom);

    // A catalogue row as a row of the available list: the name as its item text, Type to
    // Cost as sub-items 1 to 12 with their numbers. Level is not shown.
    static ListRow rowFor(const CatalogueRow& item);

    // False when base names no base: no status text and no rows.
    bool known = false;
    // "Getting IS level 1 equipment..." and the like; empty when the base is not known.
    QString statusText;
    QList<ListRow> rows;
};
