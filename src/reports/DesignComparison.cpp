/*
 * Builds the comparison table in three passes over the designs: the sheet figures, then the cost
 * and combat figures, then the carried items, each appending rows to one shared list with a value
 * slot per design. Within a pass, a key that several designs show shares one row, placed in the
 * order of the first design that shows it. Once every row is filled, each is marked as differing
 * when its values do not all match.
 */
#include "reports/DesignComparison.h"

#include "catalogue/ItemKind.h"
#include "catalogue/ListRow.h"
#include "design/DesignSheet.h"
#include "library/NumValue.h"
#include "reports/DesignReadout.h"

#include <QHash>

#include <algorithm>
#include <array>

namespace {

using Row = DesignComparison::Row;
using Section = DesignComparison::Section;
using Value = DesignComparison::Value;

bool allSame(const QList<Value>& values) {
    // Compares presence and text only, never the number, so values differ when a column would read
    // differently; a single design never differs.
    return std::all_of(values.cbegin(), values.cend(), [&values](const Value& v) {
        return v.shown == values.constFirst().shown && v.text == values.constFirst().text;
    });
}

// The rows of figures, keyed and in the order of the first design that shows each; a design
// that lacks one shows none there.
void addReadouts(QList<Row>& rows, Section section, const QList<QList<DesignReadout>>& perDesign) {
    const qsizetype designs = perDesign.size();
    // at maps a key to its row index; it is local to one call, so an equal key in two sections
    // gets two rows.
    QHash<QString, qsizetype> at;
    for (qsizetype d = 0; d < designs; ++d) {
        for (const DesignReadout& r : perDesign.at(d)) {
            // The name heads the design's column.
            if (section == Section::Design && r.key == QLatin1String("name")) continue;
            auto found = at.constFind(r.key);
            if (found == at.cend()) {
                found = at.insert(r.key, rows.size());
                // The row starts with one unshown value per design, so any design that never
                // reports the key keeps a "-" there.
                rows.append({section, r.key, r.label, r.unit, QList<Value>(designs), false});
            }
            // A later design may bring a key the earlier ones lack; its row goes after those
            // already there, and the earlier designs stay unshown in it.
            rows[*found].values[d] = {true, r.text, r.number};
        }
    }
}

// A carried row's group: weapons by kind as the cost sheet groups them, then equipment,
// ammunition and cargo.
int groupOf(const ListRow& row) {
    static constexpr std::array<ItemKind, 5> order{ItemKind::Energy, ItemKind::Missile, ItemKind::Ballistic,
                                                   ItemKind::Equipment, ItemKind::Ammo};
    const std::optional<ItemKind> kind = row.kind();
    const auto found = std::find(order.cbegin(), order.cend(), kind);
    // A kind outside the list, or no kind at all, gives 5 and so sorts after ammunition.
    return static_cast<int>(std::distance(order.cbegin(), found));
}

// Counted rows (weapons, equipment) show how many the design mounts; ammunition and cargo,
// one row each, show their tons.
bool countedByTons(const ListRow& row) {
    return row.kind() == ItemKind::Ammo || row.name() == ListText::CargoSpace;
}

void addEquipment(QList<Row>& rows, const QList<const DesignSheet*>& sheets) {
    const qsizetype designs = sheets.size();
    struct Item {
        QString name;
        int group;
        bool byTons;
        QList<double> amounts;
    };
    QList<Item> items;
    QHash<QString, qsizetype> at;
    for (qsizetype d = 0; d < designs; ++d) {
        for (const ListRow& row : sheets.at(d)->lvSelected()) {
            auto found = at.constFind(row.name());
            if (found == at.cend()) {
                found = at.insert(row.name(), items.size());
                // The group and whether the item counts by tons come from the first row seen under
                // that name in any design; every design starts at 0, so one that lacks the item
                // shows 0 rather than "-".
                items.append({row.name(), groupOf(row), countedByTons(row), QList<double>(designs, 0.0)});
            }
            Item& item = items[*found];
            // E.g. three rows of one laser give 3 in that design, and two ammunition rows of 1 ton
            // each give 2; a row with no readable tonnage adds nothing.
            item.amounts[d] += item.byTons ? row.number(SelCol::Tonnage).value_or(0.0) : 1.0;
        }
    }
    // A stable sort keeps the first-seen order inside each group.
    std::stable_sort(items.begin(), items.end(),
                     [](const Item& a, const Item& b) { return a.group < b.group; });
    for (const Item& item : items) {
        Row row{Section::Equipment,
                item.name,
                item.name,
                item.byTons ? QStringLiteral("tons") : QString(),
                {},
                false};
        for (const double amount : item.amounts) {
            // Each amount goes through NumValue so its text is formatted like the other figures.
            const NumValue value(amount);
            row.values.append({true, value.text(), value.value()});
        }
        rows.append(row);
    }
}

} // namespace

// Every sheet's figures and report figures are gathered before any row is made, so each row can be
// sized for all the designs at once.
DesignComparison::DesignComparison(const QList<const DesignSheet*>& sheets) : m_designs(sheets.size()) {
    QList<QList<DesignReadout>> figures;
    QList<QList<DesignReadout>> reports;
    for (const DesignSheet* sheet : sheets) {
        figures.append(DesignReadout::sheetFigures(*sheet));
        reports.append(DesignReadout::reportFigures(*sheet));
    }
    addReadouts(m_rows, Section::Design, figures);
    addReadouts(m_rows, Section::Reports, reports);
    addEquipment(m_rows, sheets);
    // Differences are marked only after all three passes, when every row holds its full set of
    // values.
    for (Row& row : m_rows)
        row.differs = !allSame(row.values);
}

QStringList DesignComparison::differingKeys() const {
    QStringList keys;
    for (const Row& row : m_rows)
        if (row.differs) keys.append(row.key);
    return keys;
}

QString DesignComparison::sectionTitle(Section section) {
    switch (section) {
    case Section::Design:
        return QStringLiteral("Design");
    case Section::Reports:
        return QStringLiteral("Cost and Statistics");
    case Section::Equipment:
        return QStringLiteral("Weapons and Equipment");
    }
    // Reached only for a value outside the enumeration.
    return QString();
}

QString DesignComparison::sectionKey(Section section) {
    switch (section) {
    case Section::Design:
        return QStringLiteral("design");
    case Section::Reports:
        return QStringLiteral("reports");
    case Section::Equipment:
        return QStringLiteral("equipment");
    }
    return QString();
}

QString DesignComparison::shownText(const Row& row, const Value& value) {
    if (!value.shown) return QString(ListText::NoValue);
    // E.g. the text "2.5" in a row with the unit "tons" reads "2.5 tons"; a row without a unit
    // shows the text alone.
    return row.unit.isEmpty() ? value.text : value.text + u' ' + row.unit;
}
