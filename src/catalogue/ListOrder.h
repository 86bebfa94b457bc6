#pragma once

#include "catalogue/ListRow.h"

// The order of the rows of the available and the selected list when a column header is
// clicked. Name, Type and Location hold words and sort by their text, letter case ignored.
// Every other column holds numbers: they sort by the number (a range such as "8-14" by its two
// ends), and the cells that hold none ("-", a text such as "1/Msl") come after every number, by
// their text. A second click on the same
// header reverses the whole order.
namespace ListOrder {

enum class Kind { Available, Selected };
enum class Direction { Ascending, Descending };

// Whether the column (0 for Name, k for sub-item k) of a list of this kind holds numbers; a
// number column is also shown right-aligned.
bool isNumberColumn(Kind kind, int column);

// Negative, zero or positive as row a sorts before, with or after row b in the column, ascending.
int compare(Kind kind, int column, const ListRow& a, const ListRow& b);

} // namespace ListOrder
