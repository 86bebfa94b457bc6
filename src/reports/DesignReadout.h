#pragma once

#include <QList>
#include <QString>

#include <optional>

class DesignSheet;

// One figure of a design as text, as the command line shows it and designs are compared by it:
// the design sheet's figures from their table, the cost from the cost sheet and the combat
// statistics from their own table, so that every place reads them alike.
struct DesignReadout {
    QString key;   // JSON name
    QString label; // the window's caption without its colon
    QString text;  // as the window shows it
    std::optional<double> number;
    QString unit; // after the text, where the label does not say it

    // The figures of the design sheet that a design of this type shows, in the table's order.
    static QList<DesignReadout> sheetFigures(const DesignSheet& sheet);
    // The cost subtotals and total and the combat statistics, as the cost and statistics
    // windows show them.
    static QList<DesignReadout> reportFigures(const DesignSheet& sheet);
};
