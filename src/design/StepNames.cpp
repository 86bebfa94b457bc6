/*
 * Maps a control's handler name to the label of its Undo/Redo step, reading the selected rows of
 * the available and carried lists before the action changes them; read-outs and selectors are
 * matched through the figure table's captions.
 */
#include "design/StepNames.h"

#include "catalogue/ItemKind.h"
#include "design/DesignFigures.h"
#include "design/DesignSheet.h"

namespace {

// Trimmed text of the row at index; an index outside the list, including -1 for no selection,
// gives an empty string.
QString selectedName(const QList<ListRow>& rows, int index) {
    return index >= 0 && index < rows.size() ? rows.at(index).name().trimmed() : QString();
}

// "Add" and the item, or "Add" alone when no row is chosen.
QString withItem(const QString& verb, const QString& item) {
    return item.isEmpty() ? verb : verb + u' ' + item;
}

} // namespace

QString StepNames::name(const DesignSheet& sheet, const QString& control) {
    if (control == QLatin1String("PButAdd") || control == QLatin1String("lvAvail"))
        return withItem(QStringLiteral("Add"), selectedName(sheet.lvAvail(), sheet.lvAvailIndex()));
    const QString carried = selectedName(sheet.lvSelected(), sheet.lvSelectedIndex());
    if (control == QLatin1String("PButDelete")) return withItem(QStringLiteral("Delete"), carried);
    // With a carried row selected, the label uses ammoRowName of that row's name rather than the
    // weapon name itself.
    if (control == QLatin1String("PButAddAmmo"))
        return carried.isEmpty() ? QStringLiteral("Add Ammo") : QStringLiteral("Add ") + ammoRowName(carried);
    // A double-click on a carried weapon mounts it elsewhere; on the cargo row it changes the
    // cargo carried.
    if (control == QLatin1String("lvSelected"))
        return carried == ListText::CargoSpace ? carried : withItem(QStringLiteral("Move"), carried);
    if (control == QLatin1String("lvSelected_ColumnClick")) return QStringLiteral("Sort Equipment Carried");
    if (control == QLatin1String("PButAddATon")) return QStringLiteral("Add-A-Ton");
    if (control == QLatin1String("PButReset")) return QStringLiteral("Reset");
    if (control == QLatin1String("CBoxTurret")) return QStringLiteral("Turret");
    // Figures without a caption name no step; a figure matches by its own control name or by the
    // name of its arrows when it has any.
    for (const DesignFigure& figure : DesignFigures::all()) {
        if (figure.caption.isEmpty()) continue;
        if (control == QLatin1String(figure.control) ||
            (figure.arrows.name && control == QLatin1String(figure.arrows.name)))
            return figure.caption;
    }
    // Any other control names no step, and the caller gets an empty string.
    return QString();
}
