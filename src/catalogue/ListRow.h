#pragma once

#include "catalogue/ItemKind.h"
#include "library/NumValue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// Sub-item numbers of the available list: the catalogue's values from Type on.
namespace AvailCol {
enum Column : int {
    Type = 1,
    Heat,
    Damage,
    Minimum,
    Short,
    Medium,
    Long,
    Tonnage,
    Criticals,
    Shots,
    CV,
    Cost
};
} // namespace AvailCol

// Sub-item numbers of the selected list: the available list's up to Shots, then where the item
// is mounted, then its combat value and cost.
namespace SelCol {
enum Column : int {
    Type = AvailCol::Type,
    Heat = AvailCol::Heat,
    Damage = AvailCol::Damage,
    Minimum = AvailCol::Minimum,
    Short = AvailCol::Short,
    Medium = AvailCol::Medium,
    Long = AvailCol::Long,
    Tonnage = AvailCol::Tonnage,
    Criticals = AvailCol::Criticals,
    Shots = AvailCol::Shots,
    Location,
    CV,
    Cost
};
} // namespace SelCol

// A mounted item copies the available row's cells up to Shots into the same sub-items.
static_assert(int(AvailCol::Type) == int(SelCol::Type) && int(AvailCol::Shots) == int(SelCol::Shots));

// One cell of a list row: the text the list shows and, where that text is a number, the number
// read from it once (from the catalogue when the row was chosen, or the value a rule wrote).
// "-" and other texts that are no number carry none.
struct ListCell {
    QString text;
    std::optional<double> number;

    bool operator==(const ListCell& other) const = default;
};

// One row of the available list or the selected list: an item text (the Name column) and
// numbered sub-items. Sub-items are numbered from 1 as the columns are.
class ListRow {
public:
    ListRow() = default;
    explicit ListRow(const QString& name) : m_name(name) {}

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    // The text of sub-item k (1-based); the empty text for a sub-item never set.
    QString sub(int k) const { return has(k) ? m_subs.at(k - 1).text : QString(); }
    // The number of sub-item k; none for a text that is no number, or a sub-item never set.
    std::optional<double> number(int k) const { return has(k) ? m_subs.at(k - 1).number : std::nullopt; }
    // Sub-item k whole, its text and number; an empty cell for a sub-item never set.
    ListCell cell(int k) const { return has(k) ? m_subs.at(k - 1) : ListCell(); }

    // A text that is no number ("-", a type, a location).
    void setSub(int k, const QString& text) { setSub(k, ListCell{text, std::nullopt}); }
    // A number a rule computed, with its text.
    void setSub(int k, const NumValue& value) { setSub(k, ListCell{value.text(), value.value()}); }
    void setSub(int k, const ListCell& cell) {
        if (k < 1) return;
        while (m_subs.size() < k)
            m_subs.append(ListCell());
        m_subs[k - 1] = cell;
    }
    // The kind its Type column names; none for a text that names no kind.
    std::optional<ItemKind> kind() const { return itemKindOf(sub(AvailCol::Type)); }

    int subCount() const { return static_cast<int>(m_subs.size()); }
    void reserveSubs(int count) { m_subs.reserve(count); }

    bool operator==(const ListRow& other) const = default;

private:
    bool has(int k) const { return k >= 1 && k <= m_subs.size(); }

    QString m_name;
    QList<ListCell> m_subs;
};

// Column captions of the available list (the selected list inserts "Location" after "Shots").
inline QStringList availableCaptions() {
    return {QStringLiteral("Name"),      QStringLiteral("Type"),    QStringLiteral("Heat"),
            QStringLiteral("Damage"),    QStringLiteral("Minimum"), QStringLiteral("Short"),
            QStringLiteral("Medium"),    QStringLiteral("Long"),    QStringLiteral("Tonnage"),
            QStringLiteral("Criticals"), QStringLiteral("Shots"),   QStringLiteral("Combat Value"),
            QStringLiteral("Cost")};
}

inline QStringList selectedCaptions() {
    QStringList c = availableCaptions();
    c.insert(SelCol::Location, QStringLiteral("Location"));
    return c;
}
