#pragma once

#include "library/NumValue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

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
    int subCount() const { return static_cast<int>(m_subs.size()); }
    void reserveSubs(int count) { m_subs.reserve(count); }

    bool operator==(const ListRow& other) const = default;

private:
    bool has(int k) const { return k >= 1 && k <= m_subs.size(); }

    QString m_name;
    QList<ListCell> m_subs;
};

// Sub-item numbers shared by both lists up to Shots; the selected list has Location after it.
namespace ListCol {
inline constexpr int Type = 1;
inline constexpr int Heat = 2;
inline constexpr int Damage = 3;
inline constexpr int Minimum = 4;
inline constexpr int Short = 5;
inline constexpr int Medium = 6;
inline constexpr int Long = 7;
inline constexpr int Tonnage = 8;
inline constexpr int Criticals = 9;
inline constexpr int Shots = 10;
// Available list
inline constexpr int AvailCV = 11;
inline constexpr int AvailCost = 12;
// Selected list
inline constexpr int Location = 11;
inline constexpr int SelCV = 12;
inline constexpr int SelCost = 13;
} // namespace ListCol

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
    c.insert(ListCol::Location, QStringLiteral("Location"));
    return c;
}
