/*
 * Converts vehicle types to and from their stored codes and to their two display texts, read from
 * a table indexed by the enum's value.
 */
#include "design/VehicleType.h"

#include <array>

namespace Vehicle {

namespace {

struct TypeTexts {
    QLatin1StringView name;
    QLatin1StringView listText;
};

// In the order of the values.
constexpr std::array<TypeTexts, TypeCount> kTypes{{
    {QLatin1StringView("Tracked"), QLatin1StringView("Tracked")},
    {QLatin1StringView("Wheeled"), QLatin1StringView("Wheeled")},
    {QLatin1StringView("Hovercraft"), QLatin1StringView("Hover")},
    {QLatin1StringView("VTOL"), QLatin1StringView("VTOL")},
}};

} // namespace

// Compares against each code from "0" to "3" as a whole string, so " 1", "01" or "1.0" give none.
std::optional<Type> typeOfCode(const QString& code) {
    for (int i = 0; i < TypeCount; ++i)
        if (code == QString::number(i)) return static_cast<Type>(i);
    return std::nullopt;
}

QString typeCode(Type type) {
    return QString::number(static_cast<int>(type));
}

QString typeName(Type type) {
    // array::at throws std::out_of_range for a value outside 0 to 3 instead of reading past the
    // table.
    return kTypes.at(type).name;
}

QString typeListText(Type type) {
    return kTypes.at(type).listText;
}

} // namespace Vehicle
