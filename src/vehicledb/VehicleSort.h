#pragma once

#include <QString>

// The sort text of the vehicle list from the settings' Sort entry: "first key,second key,first
// ascending,second ascending", keys "0" Name, "1" Tonnage, "2" Type. The entry comes from a file
// anyone can edit, so its words are translated through the list of field names and never
// passed on: an entry that names no key falls back to the default order.
namespace VehicleSort {

// The order without a Sort entry, and for an entry that cannot be read.
QString defaultSortOrder();

// "2,1,True,False" gives "Type Asc,Ton Desc".
QString sortOrderFromEntry(const QString& entry);

} // namespace VehicleSort
