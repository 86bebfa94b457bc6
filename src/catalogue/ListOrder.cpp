#include "catalogue/ListOrder.h"

namespace ListOrder {

bool isNumberColumn(Kind kind, int column) {
    if (column <= ListCol::Type) return false;
    if (kind == Kind::Selected && column == ListCol::Location) return false;
    const int last = kind == Kind::Selected ? ListCol::SelCost : ListCol::AvailCost;
    return column <= last;
}

int compare(Kind kind, int column, const ListRow& a, const ListRow& b) {
    if (column == 0) return QString::compare(a.name(), b.name(), Qt::CaseInsensitive);
    if (isNumberColumn(kind, column)) {
        const std::optional<double> x = a.number(column);
        const std::optional<double> y = b.number(column);
        if (x && y) return *x < *y ? -1 : (*y < *x ? 1 : 0);
        if (x) return -1;
        if (y) return 1;
    }
    return QString::compare(a.sub(column), b.sub(column), Qt::CaseInsensitive);
}

} // namespace ListOrder
