#include "catalogue/ListOrder.h"

#include <optional>
#include <utility>

namespace {

// The number a cell sorts by: its own, or for a range such as "8-14" its two ends, so that
// "2-4" comes before "10-20". None for "-" and other texts.
std::optional<std::pair<double, double>> sortKey(const ListRow& row, int column) {
    if (const std::optional<double> number = row.number(column)) return std::make_pair(*number, *number);
    const QString text = row.sub(column);
    const qsizetype dash = text.indexOf(QLatin1Char('-'), 1);
    if (dash < 0) return std::nullopt;
    const std::optional<NumValue> low = NumValue::parse(text.left(dash));
    const std::optional<NumValue> high = NumValue::parse(text.mid(dash + 1));
    // Both ends plain numbers without signs: "-" alone or "-5" is no range.
    if (!low || !high || text.mid(dash + 1).trimmed().startsWith(QLatin1Char('-')) ||
        text.mid(dash + 1).trimmed().startsWith(QLatin1Char('+')))
        return std::nullopt;
    return std::make_pair(low->value(), high->value());
}

} // namespace

namespace ListOrder {

bool isNumberColumn(Kind kind, int column) {
    if (kind == Kind::Selected)
        return column > SelCol::Type && column != SelCol::Location && column <= SelCol::Cost;
    return column > AvailCol::Type && column <= AvailCol::Cost;
}

int compare(Kind kind, int column, const ListRow& a, const ListRow& b) {
    if (column == 0) return QString::compare(a.name(), b.name(), Qt::CaseInsensitive);
    if (isNumberColumn(kind, column)) {
        const auto x = sortKey(a, column);
        const auto y = sortKey(b, column);
        if (x && y) return *x < *y ? -1 : (*y < *x ? 1 : 0);
        if (x) return -1;
        if (y) return 1;
    }
    return QString::compare(a.sub(column), b.sub(column), Qt::CaseInsensitive);
}

} // namespace ListOrder
