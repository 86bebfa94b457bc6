#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <initializer_list>
#include <optional>

// Positions of the fourteen values of a catalogue row, in the order the weapon data file's
// fields are read.
namespace CatalogueField {
inline constexpr int Level = 0;
inline constexpr int Name = 1;
inline constexpr int Type = 2;
inline constexpr int Heat = 3;
inline constexpr int Dam = 4;
inline constexpr int Min = 5;
inline constexpr int Short = 6;
inline constexpr int Med = 7;
inline constexpr int Long = 8;
inline constexpr int Ton = 9;
inline constexpr int Crits = 10;
inline constexpr int Ammo = 11;
inline constexpr int CV = 12;
inline constexpr int Cost = 13;
inline constexpr int Count = 14;
} // namespace CatalogueField

// One catalogue item: its values as the weapon data file holds them, in CatalogueField order,
// and the numbers of its numeric values (Heat, Dam, Min, Ton, Crits, Ammo, CV, Cost), read once
// when the row is made. A value that is "-", "1/Msl" or any other text that is no number has
// none.
class CatalogueRow {
public:
    CatalogueRow() = default;
    explicit CatalogueRow(QStringList texts);
    CatalogueRow(std::initializer_list<QString> texts) : CatalogueRow(QStringList(texts)) {}

    const QStringList& texts() const { return m_texts; }
    qsizetype size() const { return m_texts.size(); }
    // The text of a value; the empty text for a position the row does not hold.
    QString at(int field) const {
        return field >= 0 && field < m_texts.size() ? m_texts.at(field) : QString();
    }
    // The number of a numeric value; none for a text that is no number or any other field.
    std::optional<double> number(int field) const;

    static bool isNumeric(int field);

    bool operator==(const CatalogueRow& other) const { return m_texts == other.m_texts; }

private:
    QStringList m_texts;
    std::array<std::optional<double>, CatalogueField::Count> m_numbers{};
};

// The items of one technology base, ordered by Type, then Name, in the files' text order.
using CatalogueTable = QList<CatalogueRow>;
