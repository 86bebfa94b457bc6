#pragma once

#include <QString>
#include <QStringList>

#include <utility>

// One row of the available list or the selected list: an item text (the Name column) and
// numbered sub-items, every cell a text. Sub-items are numbered from 1 as the columns are.
class ListRow {
public:
    ListRow() = default;
    explicit ListRow(const QString& name) : m_name(name) {}
    // A row with its sub-items 1, 2, ... given in order, built in one go.
    ListRow(const QString& name, QStringList subs) : m_name(name), m_subs(std::move(subs)) {}

    const QString& name() const { return m_name; }
    void setName(const QString& name) { m_name = name; }

    // The text of sub-item k (1-based); the empty text for a sub-item never set.
    QString sub(int k) const { return k >= 1 && k <= m_subs.size() ? m_subs.at(k - 1) : QString(); }
    void setSub(int k, const QString& text) {
        if (k < 1) return;
        while (m_subs.size() < k)
            m_subs.append(QString());
        m_subs[k - 1] = text;
    }
    int subCount() const { return static_cast<int>(m_subs.size()); }

    bool operator==(const ListRow& other) const = default;

private:
    QString m_name;
    QStringList m_subs;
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
