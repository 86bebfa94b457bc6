#include "reports/ui/frmPVTOL.h"

#include <QPushButton>

frmPVTOL::frmPVTOL(RecordSheet sheet, Printer& printer, UserInterface& ui, QWidget* parent)
    : RecordSheetPreview(std::move(sheet), printer, ui, parent) {
    setObjectName(QStringLiteral("frmPVTOL"));
    placeButtons(9840, 1560, 9840, 2040);
    // The window carries a button nobody can press; it stays hidden and disabled.
    QPushButton* test = addButton("PButTest", QStringLiteral("Test"), 9840, 2760);
    test->setEnabled(false);
    test->hide();
}
