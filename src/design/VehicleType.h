#pragma once

#include <QString>

#include <optional>

// The type of a vehicle. The values are the positions in the type selector (CmboType) and the
// codes a stored design holds ("0" to "3"), so rules may compare a selector index with them.
namespace Vehicle {
enum Type : int { Tracked = 0, Wheeled = 1, Hovercraft = 2, VTOL = 3 };

inline constexpr int TypeCount = 4;

// The type a stored code stands for: exactly "0" to "3", nothing around it; none otherwise.
std::optional<Type> typeOfCode(const QString& code);
QString typeCode(Type type);
// The selector's text: "Tracked", "Wheeled", "Hovercraft", "VTOL".
QString typeName(Type type);
// The vehicle list's shorter text, which fits its column: "Hover" for a hovercraft.
QString typeListText(Type type);
} // namespace Vehicle
