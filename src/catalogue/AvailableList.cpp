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

AvailableList AvailableList::build(int level, const QString& base, const Catalogue& catalogue) {
    return build(level, techBaseNamed(base), catalogue);
}

AvailableList AvailableList::build(int level, std::optional<TechBase> base, const Catalogue& catalogue) {
    return build(level, base, catalogue.astrClanWpns, catalogue.astrISWpns, catalogue.astrCustomWpns);
}

AvailableList AvailableList::build(int level, const QString& base, const CatalogueTable& clan,
                                   const CatalogueTable& innerSphere, const CatalogueTable& custom) {
    return build(level, techBaseNamed(base), clan, innerSphere, custom);
}

AvailableList AvailableList::build(int level, std::optional<TechBase> base, const CatalogueTable& clan,
                                   const CatalogueTable& innerSphere, const CatalogueTable& custom) {
    AvailableList list;
    if (!base) return list;
    const CatalogueTable* table = nullptr;
    Filter filter = Filter::All;
    // The status texts name the base short; the custom text shows the index itself, not the
    // level number.
    int shownLevel = level + 1;
    switch (*base) {
    case TechBase::Clan:
        table = &clan;
        filter = level == 3 ? Filter::All : Filter::NotThree;
        break;
    case TechBase::InnerSphere:
        table = &innerSphere;
        filter = level == 2 ? Filter::All : (level == 1 ? Filter::NotThree : Filter::NeitherTwoNorThree);
        break;
    case TechBase::Custom:
        table = &custom;
        shownLevel = level;
        filter = level == 3 ? Filter::All : (level == 2 ? Filter::NotThree : Filter::NeitherTwoNorThree);
        break;
    }
    list.statusText =
        QStringLiteral("Getting %1 level %2 equipment...").arg(techBaseShortText(*base)).arg(shownLevel);
    if (!table) return list;
    list.known = true;
    for (const CatalogueRow& item : *table)
        if (passes(item, filter)) list.rows.append(rowFor(item));
    return list;
}

ListRow AvailableList::rowFor(const CatalogueRow& item) {
    // Catalogue values from Type on are the sub-items from 1 on, in the same order, each with
    // the number read when the catalogue was loaded.
    ListRow row(item.at(CatalogueField::Name));
    row.reserveSubs(CatalogueField::Count - CatalogueField::Type);
    for (int field = CatalogueField::Type; field < CatalogueField::Count; ++field)
        row.setSub(field - CatalogueField::Type + 1, ListCell{item.at(field), item.number(field)});
    return row;
}
