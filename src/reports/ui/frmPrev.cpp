/*
 * Names the ground preview window and puts Cancel and Print side by side on its sheet.
 */
#include "reports/ui/frmPrev.h"

frmPrev::frmPrev(RecordSheet sheet, Printer& printer, UserInterface& ui, QWidget* parent)
    : RecordSheetPreview(std::move(sheet), printer, ui, parent) {
    setObjectName(QStringLiteral("frmPrev"));
    placeButtons(8160, 4680, 9840, 4680);
}
