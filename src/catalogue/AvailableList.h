#pragma once

#include "catalogue/Catalogue.h"
#include "catalogue/ListRow.h"
#include "catalogue/TechBase.h"

#include <QList>
#include <QString>

// The rows the available list of a design window offers for a technology base and level,
// chosen from the catalogue tables. The design window empties its lists, shows the status
// text, adds these rows in this order and recalculates; this class only chooses.
class AvailableList {
public:
    // base names the base as any caller does (see techBaseNamed): "Clan" or "1", "IS",
    // "Inner Sphere" or "0", "Custom" (letter case counts); level is the level index. Chooses
    // from the catalogue's tables.
    static AvailableList build(int level, const QString& base, const Catalogue& catalogue);
    static AvailableList build(int level, std::optional<TechBase> base, const Catalogue& catalogue);

    // The same choice over the given tables; no base chooses nothing.
    static AvailableList build(int level, const QString& base, const CatalogueTable& clan,
                               const CatalogueTable& innerSphere, const CatalogueTable& custom);
    static AvailableList build(int level, std::optional<TechBase> base, const CatalogueTable& clan,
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
