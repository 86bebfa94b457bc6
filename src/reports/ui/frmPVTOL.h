#pragma once

#include "reports/ui/RecordSheetPreview.h"

// The record sheet preview of a VTOL.
class frmPVTOL : public RecordSheetPreview {
    Q_OBJECT
public:
    // sheet is a VTOL sheet already filled from its design.
    frmPVTOL(RecordSheet sheet, Printer& printer, UserInterface& ui, QWidget* parent = nullptr);
};
