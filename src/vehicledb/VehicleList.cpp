/*
 * Builds and parses the fixed-column lines of the vehicle list and keeps them in four parallel
 * lists (lines, names, rowids, keys) that share one index. setRows fills all four from a full
 * read. putRow and removeRow then edit one line in place. putRow finds the row's place by binary
 * search with less, which compares keys by compareValues and breaks ties by rowid. Each edit emits
 * an about-to signal before the change and a done signal after it, while a refill emits changed.
 * Any change clears the chosen rows, since their indices may no longer point at the same lines.
 */
#include "vehicledb/VehicleList.h"

#include "catalogue/TechBase.h"
#include "design/VehicleType.h"
#include "library/NumValue.h"
#include "platform/TextFold.h"

#include <algorithm>

namespace {

constexpr int kNameColumns = 50;
constexpr int kTonsColumns = 4;
constexpr int kTypeColumns = 8;
constexpr int kTonsStart = kNameColumns + 1;                             // after the blank of column 51
constexpr int kBaseStart = kTonsStart + kTonsColumns + kTypeColumns - 1; // column 63

// Cuts the text to the column count and pads it with blanks, so the result is always exactly that
// long: "Hunter" in 8 columns gives "Hunter  ".
QString fitted(const QString& text, int columns) {
    return text.left(columns).leftJustified(columns, QLatin1Char(' '));
}

} // namespace

QString VehicleList::typeText(const QString& type) {
    // A type no design of this program has shows as blanks rather than as another row's type.
    const std::optional<Vehicle::Type> known = Vehicle::typeOfCode(type);
    return known ? Vehicle::typeListText(*known) : QString();
}

QString VehicleList::baseText(const QString& base) {
    const std::optional<TechBase> known = techBaseOfCode(base);
    // An unknown code comes back as stored, so parse can map it back to the same code.
    return known ? techBaseShortText(*known) : base;
}

void VehicleList::clear() {
    m_chosenRows.clear();
    m_rowids.clear();
    m_keys.clear();
    m_holdsRows = false;
    m_sortText.clear();
    m_descending.clear();
    // With no lines, the rest of the state is still reset, but no changed signal goes out, since a
    // view has nothing to drop.
    if (m_lines.isEmpty()) return;
    m_lines.clear();
    m_names.clear();
    Q_EMIT changed();
}

void VehicleList::setLines(QStringList lines, QStringList names) {
    m_lines = std::move(lines);
    // Names are kept only when there is one per line; otherwise they are dropped, so chosenName's
    // range check fails rather than pairing a line with the wrong name.
    m_names = names.size() == m_lines.size() ? std::move(names) : QStringList();
    m_rowids.clear();
    m_keys.clear();
    m_holdsRows = false;
    m_sortText.clear();
    m_descending.clear();
    m_chosenRows.clear();
    Q_EMIT changed();
}

void VehicleList::setRows(const QList<Row>& rows, const QString& sortText, const QList<bool>& descending) {
    m_lines.clear();
    m_names.clear();
    m_rowids.clear();
    m_keys.clear();
    m_lines.reserve(rows.size());
    m_names.reserve(rows.size());
    m_rowids.reserve(rows.size());
    m_keys.reserve(rows.size());
    for (const Row& row : rows) {
        m_lines.append(row.line);
        m_names.append(row.name);
        m_rowids.append(row.rowid);
        m_keys.append(row.keys);
    }
    // Only this path sets m_holdsRows, which putRow and removeRow require before they touch
    // anything.
    m_holdsRows = true;
    m_sortText = sortText;
    m_descending = descending;
    m_chosenRows.clear();
    Q_EMIT changed();
}

int VehicleList::compareValues(const QVariant& a, const QVariant& b) {
    // SQLite's order of storage classes: NULL, the numbers, TEXT, BLOB.
    auto rank = [](const QVariant& v) {
        // Every type other than null, integer, double or byte array ranks 2 and compares as text.
        switch (v.typeId()) {
        case QMetaType::UnknownType:
            return 0;
        case QMetaType::LongLong:
        case QMetaType::Double:
            return 1;
        case QMetaType::QByteArray:
            return 3;
        default:
            return 2;
        }
    };
    const int ra = rank(a), rb = rank(b);
    if (ra != rb) return ra < rb ? -1 : 1;
    switch (ra) {
    case 0:
        return 0;
    case 1: {
        // Two integers compare exactly. Converting both to double could make neighbours equal:
        // 9007199254740993 and 9007199254740992 become the same double.
        if (a.typeId() == QMetaType::LongLong && b.typeId() == QMetaType::LongLong) {
            const qlonglong x = a.toLongLong(), y = b.toLongLong();
            return x < y ? -1 : (x > y ? 1 : 0);
        }
        // An integer paired with a double is widened and compared as a long double.
        const long double x = a.typeId() == QMetaType::LongLong ? static_cast<long double>(a.toLongLong())
                                                                : static_cast<long double>(a.toDouble());
        const long double y = b.typeId() == QMetaType::LongLong ? static_cast<long double>(b.toLongLong())
                                                                : static_cast<long double>(b.toDouble());
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    case 3: {
        const int c = a.toByteArray().compare(b.toByteArray());
        return c < 0 ? -1 : (c > 0 ? 1 : 0);
    }
    default:
        return TextFold::compare(a.toString(), b.toString());
    }
}

bool VehicleList::less(const Row& a, const Row& b) const {
    // Compares the keys in the order's sequence and stops at the first difference. For example,
    // with descending {false, true}, keys (Tracked, 20) against (Tracked, 35) tie on the first
    // key; the second gives -1, flipped to 1, so a is not less.
    for (int i = 0; i < m_descending.size(); ++i) {
        int c = compareValues(a.keys.at(i), b.keys.at(i));
        if (m_descending.at(i)) c = -c;
        if (c != 0) return c < 0;
    }
    // Rows that sort alike keep the file's order.
    return a.rowid < b.rowid;
}

int VehicleList::indexOf(qint64 rowid) const {
    return static_cast<int>(m_rowids.indexOf(rowid));
}

void VehicleList::insertAt(int index, const Row& row) {
    Q_EMIT lineAboutToBeInserted(index);
    m_lines.insert(index, row.line);
    m_names.insert(index, row.name);
    m_rowids.insert(index, row.rowid);
    m_keys.insert(index, row.keys);
    Q_EMIT lineInserted(index);
}

void VehicleList::removeAt(int index) {
    Q_EMIT lineAboutToBeRemoved(index);
    m_lines.removeAt(index);
    m_names.removeAt(index);
    m_rowids.removeAt(index);
    m_keys.removeAt(index);
    Q_EMIT lineRemoved(index);
}

bool VehicleList::putRow(const Row& row) {
    // A list without rows, or a row with a different number of keys than the order, is left wholly
    // untouched, chosen rows included.
    if (!m_holdsRows || row.keys.size() != m_descending.size()) return false;
    m_chosenRows.clear();
    const int old = indexOf(row.rowid);
    // The first line that does not sort before the row. The row's old line, if any, is still
    // in the list and in its place, so the lines stay sorted for the search.
    int lo = 0, hi = count();
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        // less reads only the rowid and the keys, so the probe row carries no line or name.
        const Row at{m_rowids.at(mid), QString(), QString(), m_keys.at(mid)};
        if (less(at, row))
            lo = mid + 1;
        else
            hi = mid;
    }
    // If the row lands just before or just after its own old line, writing over the old line keeps
    // the order. For example, with old = 4, lo is 4 or 5.
    if (old >= 0 && (lo == old || lo == old + 1)) {
        m_lines[old] = row.line;
        m_names[old] = row.name;
        m_keys[old] = row.keys;
        Q_EMIT lineChanged(old);
        return true;
    }
    if (old >= 0) {
        removeAt(old);
        // Removing a line before lo shifts the target down by one. For example, old = 2 and lo = 7
        // remove at 2 and insert at 6.
        if (lo > old) --lo;
    }
    insertAt(lo, row);
    return true;
}

bool VehicleList::removeRow(qint64 rowid) {
    // A list holding only lines cannot match rowids, so it reports no line.
    const int index = m_holdsRows ? indexOf(rowid) : -1;
    if (index < 0) return false;
    m_chosenRows.clear();
    removeAt(index);
    return true;
}

std::optional<QString> VehicleList::chosenName(const QString& line, int nth) const {
    // Gives a name only when the nth chosen row exists and its line still equals the given line,
    // so a line that has changed since the choice gets no other row's name.
    if (nth < 0 || nth >= m_chosenRows.size()) return std::nullopt;
    const int row = m_chosenRows.at(nth);
    if (row < 0 || row >= m_names.size() || m_lines.at(row) != line) return std::nullopt;
    return m_names.at(row);
}

QString VehicleList::line(const QString& name, const QString& tons, const QString& type,
                          const QString& base) {
    QString text;
    // Only reserves capacity; the base text may be longer or shorter.
    text.reserve(kBaseStart + 4);
    text += fitted(name, kNameColumns);
    text += QLatin1Char(' ');
    text += fitted(tons, kTonsColumns);
    text += fitted(typeText(type), kTypeColumns);
    text += baseText(base);
    return text;
}

VehicleList::Choice VehicleList::parse(const QString& line) {
    Choice choice;
    // Blanks before a name show in its column and keep " Hunter" apart from Hunter; blanks after
    // it cannot be told from the column's filling.
    QString name = line.left(kNameColumns);
    // Strips trailing whitespace only, so leading blanks stay part of the name.
    while (!name.isEmpty() && name.back().isSpace())
        name.chop(1);
    choice.name = name;
    choice.tons = line.mid(kTonsStart, kTonsColumns).trimmed();
    choice.baseText = line.mid(kBaseStart).trimmed();
    // A code other than the two bases is listed as stored, so that it finds its row again.
    const std::optional<TechBase> known = techBaseOfShortText(choice.baseText);
    // Maps the short text back to its code. Unknown text, or an empty code, leaves baseCode equal
    // to the text as read.
    const QString code = known ? techBaseCode(*known) : QString();
    choice.baseCode = code.isEmpty() ? choice.baseText : code;
    return choice;
}

QString VehicleList::columnCaption(int column) {
    switch (column) {
    case NameColumn:
        return QStringLiteral("Name");
    case TonsColumn:
        return QStringLiteral("Tonnage");
    case TypeColumn:
        return QStringLiteral("Type");
    case BaseColumn:
        return QStringLiteral("Tech Base");
    default:
        return QString();
    }
}

QString VehicleList::columnText(const QString& line, int column) {
    switch (column) {
    case NameColumn:
        return parse(line).name;
    case TonsColumn:
        return line.mid(kTonsStart, kTonsColumns).trimmed();
    case TypeColumn:
        // The type text occupies the eight columns right after the tonnage.
        return line.mid(kTonsStart + kTonsColumns, kTypeColumns).trimmed();
    case BaseColumn:
        return line.mid(kBaseStart).trimmed();
    default:
        return QString();
    }
}

int VehicleList::compareByColumn(int column, const QString& a, const QString& b) {
    const QString x = columnText(a, column);
    const QString y = columnText(b, column);
    if (column == TonsColumn) {
        // The tonnage column holds what the file holds: a damaged row may hold no number.
        const std::optional<NumValue> m = NumValue::parse(x);
        const std::optional<NumValue> n = NumValue::parse(y);
        // When both parse, they compare by value, so "35" against "20" gives 1. When only one
        // parses, the number goes first. When neither parses, they fall through to text order.
        if (m && n) return m->value() < n->value() ? -1 : (m->value() > n->value() ? 1 : 0);
        if (m || n) return m ? -1 : 1;
    }
    const int c = TextFold::compare(x, y);
    // Clamps the result to -1, 0 or 1, as the proxy and callers expect.
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

bool VehicleList::nameContains(const QString& line, const QString& text) {
    // An empty filter matches every line.
    return text.isEmpty() || parse(line).name.contains(text, Qt::CaseInsensitive);
}
