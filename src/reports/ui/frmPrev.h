#pragma once

#include "reports/ui/RecordSheetPreview.h"

// The record sheet preview of a ground vehicle (Tracked, Wheeled, Hovercraft).
class frmPrev : public RecordSheetPreview {
    Q_OBJECT
public:
    // sheet is a ground sheet already filled from its design.
    frmPrev(RecordSheet sheet, Printer& printer, UserInterface& ui, QWidget* parent = nullptr);
};
