#include "catalogue/AvailableList.h"

namespace {

// Which catalogue levels a base and level index leave out.
enum class Filter { All, NotThree, NeitherTwoNorThree };

bool passes(const CatalogueRow& item, Filter filter) {
    const QString& level = item.at(CatalogueField::Level);
    if (filter == Filter::All) return true;
    // An item of no known level could be of any level: only a choice of every level offers it.
    if (level.isEmpty()) return false;
    switch (filter) {
    case Filter::All:
        return true;
    case Filter::NotThree:
        return level != QLatin1String("3");
    case Filter::NeitherTwoNorThree:
        return level != QLatin1String("2") && level != QLatin1String("3");
    }
    return false;
}

} // namespace

AvailableList AvailableList::build(int wLevel, const QString& strType) {
    return build(wLevel, strType, WeaponData::astrClanWpns, WeaponData::astrISWpns,
                 WeaponData::astrCustomWpns);
}

AvailableList AvailableList::build(int wLevel, const QString& strType, const CatalogueTable& clan,
                                   const CatalogueTable& innerSphere, const CatalogueTable& custom) {
    AvailableList list;
    const CatalogueTable* table = nullptr;
    Filter filter = Filter::All;
    if (strType == QLatin1String("Clan") || strType == QLatin1String("1")) {
        table = &clan;
        list.statusText = QStringLiteral("Getting Clan level %1 equipment...").arg(wLevel + 1);
        filter = wLevel == 3 ? Filter::All : Filter::NotThree;
    } else if (strType == QLatin1String("IS") || strType == QLatin1String("Inner Sphere") ||
               strType == QLatin1String("0")) {
        table = &innerSphere;
        list.statusText = QStringLiteral("Getting IS level %1 equipment...").arg(wLevel + 1);
        filter = wLevel == 2 ? Filter::All : (wLevel == 1 ? Filter::NotThree : Filter::NeitherTwoNorThree);
    } else if (strType == QLatin1String("Custom")) {
        table = &custom;
        // The custom text shows the index itself, not the level number.
        list.statusText = QStringLiteral("Getting Custom level %1 equipment...").arg(wLevel);
        filter = wLevel == 3 ? Filter::All : (wLevel == 2 ? Filter::NotThree : Filter::NeitherTwoNorThree);
    }
    if (!table) return list;
    list.known = true;
    for (const CatalogueRow& item : *table)
        if (passes(item, filter)) list.rows.append(rowFor(item));
    return list;
}

ListRow AvailableList::rowFor(const CatalogueRow& item) {
    // Catalogue values from Type on are the sub-items from 1 on, in the same order.
    return ListRow(item.value(CatalogueField::Name),
                   item.mid(CatalogueField::Type, CatalogueField::Count - CatalogueField::Type));
}
