/*
 * Fills the five entries of the summary bar for one sheet. Each figure is found once in the table
 * of figures by its control name, and its caption, text and number are read through it. The item
 * count comes from the sheet itself, and the rules entry takes the sheet's own validation verdict.
 */
#include "design/DesignSummary.h"

#include "design/DesignFigures.h"
#include "design/DesignSheet.h"

namespace {

// Asserts that the control name is in the table of figures.
const DesignFigure& figure(const char* control) {
    const DesignFigure* row = DesignFigures::byControl(QLatin1String(control));
    Q_ASSERT(row);
    return *row;
}

} // namespace

DesignSummary DesignSummary::of(const DesignSheet& sheet) {
    // Looked up once: the bar follows every action.
    static const DesignFigure& free = figure("LFreeTons");
    static const DesignFigure& tons = figure("LTons");
    static const DesignFigure& maxItems = figure("wMaxItems");
    static const DesignFigure& cruise = figure("LCruise");
    static const DesignFigure& flank = figure("LFlank");
    static const DesignFigure& armour = figure("LArm");

    DesignSummary summary;
    summary.freeTons.text =
        QStringLiteral("%1: %2 of %3").arg(free.caption, free.text(sheet), tons.text(sheet));
    // A free-tons figure that reads as no number counts as 0, so it is not over the limit.
    summary.freeTons.overLimit = free.number(sheet).value_or(0) < 0;
    summary.freeTons.detail =
        QStringLiteral("%1 of the %2 tons of the design").arg(free.caption, tons.text(sheet));

    const int count = sheet.zGetItemCount();
    summary.items.text = QStringLiteral("Items: %1 of %2").arg(count).arg(maxItems.text(sheet));
    // Over the limit only when the count is above the maximum: 10 of 10 is not. A maximum that is
    // no number counts as 0, so any item at all is over.
    summary.items.overLimit = count > maxItems.number(sheet).value_or(0);
    summary.items.detail = QStringLiteral("Items carried of the most this tonnage can carry");

    summary.speed.text =
        QStringLiteral("Speed: %1 / %2 %3").arg(cruise.text(sheet), flank.text(sheet), cruise.unit);
    summary.speed.detail = QStringLiteral("%1 / %2").arg(cruise.caption, flank.caption);

    summary.armour.text = QStringLiteral("%1: %2").arg(armour.caption, armour.text(sheet));
    summary.armour.detail = armour.caption;

    const DesignSheet::Verdict verdict = sheet.validation();
    summary.rules.text =
        verdict.passes ? QStringLiteral("Passes the rules") : QStringLiteral("Fails: ") + verdict.title;
    summary.rules.overLimit = !verdict.passes;
    summary.rules.detail = verdict.text;
    return summary;
}
