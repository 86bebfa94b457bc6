/*
 * Turns the settings' Sort entry into sort text for the vehicle list. fieldOfKey maps the key
 * digits to the field names Name, Ton and Type. Any other word gives nothing, and the default
 * order is used instead. An empty entry also gives the default order.
 */
#include "vehicledb/VehicleSort.h"

#include "library/Words.h"

#include <optional>

namespace {

std::optional<QString> fieldOfKey(const QString& word) {
    if (word == QLatin1String("0")) return QStringLiteral("Name");
    if (word == QLatin1String("1")) return QStringLiteral("Ton");
    if (word == QLatin1String("2")) return QStringLiteral("Type");
    return std::nullopt;
}

} // namespace

namespace VehicleSort {

QString defaultSortOrder() {
    return QStringLiteral("Type,Ton");
}

QString sortOrderFromEntry(const QString& entry) {
    if (entry.isEmpty()) return defaultSortOrder();
    const QString sep = QStringLiteral(",");
    const std::optional<QString> first = fieldOfKey(zGetWord(0, entry, sep));
    const std::optional<QString> second = fieldOfKey(zGetWord(1, entry, sep));
    if (!first || !second) return defaultSortOrder();
    auto direction = [](const QString& word) {
        // Only the exact word "True" gives ascending; any other word gives descending.
        return word == QLatin1String("True") ? QStringLiteral(" Asc") : QStringLiteral(" Desc");
    };
    return *first + direction(zGetWord(2, entry, sep)) + QLatin1Char(',') + *second +
           direction(zGetWord(3, entry, sep));
}

} // namespace VehicleSort
