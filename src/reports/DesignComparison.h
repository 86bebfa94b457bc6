#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class DesignSheet;

// Designs side by side, one column each: a row per figure of the design sheet (the name heads
// the column instead), the cost and the combat statistics, then the weapons and equipment by
// name with how many each carries (ammunition and cargo by their tons). A row differs when its
// columns do not all read the same; that is how the window and the command line mark it.
class DesignComparison {
public:
    enum class Section { Design, Reports, Equipment };

    struct Value {
        bool shown = false; // false: the design has no such figure (a turret's armor on a VTOL)
        QString text;
        std::optional<double> number;
    };

    struct Row {
        Section section = Section::Design;
        QString key; // the figure's JSON name; the item's name in the equipment section
        QString label;
        QString unit;
        QList<Value> values; // one per design, in the order of the designs
        bool differs = false;
    };

    // The designs in the order given; at least one.
    explicit DesignComparison(const QList<const DesignSheet*>& sheets);

    qsizetype designCount() const { return m_designs; }
    const QList<Row>& rows() const { return m_rows; }
    // The keys of the rows that differ, in order.
    QStringList differingKeys() const;

    // "Design", "Cost and Statistics", "Weapons and Equipment".
    static QString sectionTitle(Section section);
    // "design", "reports", "equipment": the section's name in JSON.
    static QString sectionKey(Section section);
    // A value as a column shows it: its text and unit, or "-" for a figure the design lacks.
    static QString shownText(const Row& row, const Value& value);

private:
    qsizetype m_designs = 0;
    QList<Row> m_rows;
};
