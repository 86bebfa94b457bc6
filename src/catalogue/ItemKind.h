#pragma once

#include <QLatin1StringView>
#include <QString>

#include <optional>

// The kind of an item of either equipment list, as its Type column names it. The catalogue
// offers the first four; ammunition rows exist only on the selected list.
enum class ItemKind { Energy, Ballistic, Missile, Equipment, Ammo };

// The kind a Type text names ("Energy", "Ballistic", "Missile", "Equipment", "Ammo"; letter
// case counts); none for any other text.
std::optional<ItemKind> itemKindOf(const QString& type);
// The Type text of a kind.
QString itemKindText(ItemKind kind);
// Weapons that fire from a store of ammunition bought by the ton.
inline bool usesAmmo(ItemKind kind) {
    return kind == ItemKind::Ballistic || kind == ItemKind::Missile;
}

// Texts of list rows that more than one rule reads back.
namespace ListText {
// A cell that holds no value.
inline constexpr QLatin1StringView NoValue("-");
// The location of equipment and ammunition, which are carried in the body.
inline constexpr QLatin1StringView Body("Body");
// The catalogue row that stands for cargo, and the cargo row of the selected list.
inline constexpr QLatin1StringView CargoSpace("Cargo Space");
} // namespace ListText

// A weapon's ammunition is one row, named after the weapon with " ammo" after it.
QString ammoRowName(const QString& weapon);
// The weapon an ammunition row is for: the row name without blanks around it and without its
// last four letters (the "ammo" of the suffix).
QString weaponOfAmmoRow(const QString& rowName);
