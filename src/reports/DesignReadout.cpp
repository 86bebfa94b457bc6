/*
 * Turns one design into its list of readouts: the design-sheet figures that the command line shows
 * for this design, then the report figures computed afresh from a new cost bill and new combat
 * statistics.
 */
#include "reports/DesignReadout.h"

#include "design/DesignFigures.h"
#include "library/NumValue.h"
#include "reports/CombatStats.h"
#include "reports/CostSheet.h"

namespace {

DesignReadout readout(const QString& key, const QString& label, const NumValue& value) {
    // Cost readouts carry no unit.
    return {key, label, value.text(), value.value(), {}};
}

} // namespace

QList<DesignReadout> DesignReadout::sheetFigures(const DesignSheet& sheet) {
    QList<DesignReadout> list;
    for (const DesignFigure& row : DesignFigures::all()) {
        if (!row.shownOnCommandLine(sheet)) continue;
        DesignReadout r{row.key,
                        row.caption,
                        row.commandLineText ? row.commandLineText(sheet) : row.text(sheet),
                        row.number(sheet),
                        {}};
        // The unit is added only when the caption does not already name it, ignoring case; an
        // empty unit counts as named, so it stays empty.
        if (!row.caption.contains(row.unit, Qt::CaseInsensitive)) r.unit = row.unit;
        list.append(r);
    }
    return list;
}

QList<DesignReadout> DesignReadout::reportFigures(const DesignSheet& sheet) {
    // Both reports are recomputed on every call, so the cost bill's status messages appear again
    // and any KError it throws passes to the caller.
    const CostSheet bill = CostSheet::zGenVhlCost(sheet);
    const CombatStats stats = CombatStats::zGenVhlStats(sheet);
    QList<DesignReadout> list{
        readout(QStringLiteral("costStandardSubtotal"), QStringLiteral("Cost of the standard parts"),
                bill.LCostStdSubtotal),
        readout(QStringLiteral("costWeapons"), QStringLiteral("Cost of weapons and equipment"),
                bill.LCostWeapSubtotal),
        readout(QStringLiteral("costTotal"), QStringLiteral("Total cost"), bill.LCostTotal)};
    for (const CombatStats::Figure& row : CombatStats::figures()) {
        const NumValue value = row.read(stats);
        list.append({row.key, row.caption, value.text(), value.value(), row.unit});
    }
    return list;
}
