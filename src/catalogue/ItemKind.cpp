/*
 * Maps item kinds to and from their Type texts through one table, and builds and takes apart
 * ammunition row names. itemKindOf compares exactly, so letter case and blanks count. ammoRowName
 * and weaponOfAmmoRow undo each other for a weapon name without outer blanks.
 */
#include "catalogue/ItemKind.h"

#include <algorithm>
#include <array>

namespace {

struct KindText {
    ItemKind kind;
    QLatin1StringView text;
};

// The single table both lookups walk, so a kind's text is kept in one place.
constexpr std::array<KindText, 5> kKinds{{
    {ItemKind::Energy, QLatin1StringView("Energy")},
    {ItemKind::Ballistic, QLatin1StringView("Ballistic")},
    {ItemKind::Missile, QLatin1StringView("Missile")},
    {ItemKind::Equipment, QLatin1StringView("Equipment")},
    {ItemKind::Ammo, QLatin1StringView("Ammo")},
}};

constexpr QLatin1StringView kAmmoSuffix(" ammo");

} // namespace

std::optional<ItemKind> itemKindOf(const QString& type) {
    for (const KindText& entry : kKinds)
        if (type == entry.text) return entry.kind;
    return std::nullopt;
}

QString itemKindText(ItemKind kind) {
    for (const KindText& entry : kKinds)
        if (entry.kind == kind) return entry.text;
    return QString();
}

QString ammoRowName(const QString& weapon) {
    return weapon + kAmmoSuffix;
}

QString weaponOfAmmoRow(const QString& rowName) {
    // The blank of the suffix goes with the blanks trimmed from the weapon's name.
    const QString trimmed = rowName.trimmed();
    // Four, the letters of "ammo"; the blank before them is removed by the trim that follows.
    const qsizetype letters = kAmmoSuffix.size() - 1;
    // For "AC/10 ammo": trimmed length 10, left(6) gives "AC/10 ", trimmed to "AC/10". The last
    // four letters go whatever they are, and a name shorter than four gives the empty text.
    return trimmed.left(std::max<qsizetype>(0, trimmed.size() - letters)).trimmed();
}
