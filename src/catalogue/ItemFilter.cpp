#include "catalogue/ItemFilter.h"

bool ItemFilter::accepts(const ListRow& row) const {
    return accepts(row, folded(row.name()), folded(text));
}

bool ItemFilter::accepts(const ListRow& row, QStringView foldedName, QStringView foldedText) const {
    if (kind) {
        const std::optional<ItemKind> rowKind = row.kind();
        if (!rowKind) return false;
        // The catalogue holds no ammunition rows: asking for ammunition finds what fires it, as
        // well as the ammunition rows a carried list has.
        const bool wanted =
            *kind == ItemKind::Ammo ? (*rowKind == ItemKind::Ammo || usesAmmo(*rowKind)) : *rowKind == *kind;
        if (!wanted) return false;
    }
    return foldedText.isEmpty() || foldedName.contains(foldedText);
}

bool ItemFilter::narrows(const ItemFilter& wider) const {
    return (!wider.kind || wider.kind == kind) && folded(text).contains(folded(wider.text));
}

QList<std::optional<ItemKind>> ItemFilter::kindChoices() {
    return {std::nullopt,      ItemKind::Energy,    ItemKind::Ballistic,
            ItemKind::Missile, ItemKind::Equipment, ItemKind::Ammo};
}

QString ItemFilter::kindChoiceText(std::optional<ItemKind> kind) {
    return kind ? itemKindText(*kind) : QStringLiteral("All");
}
