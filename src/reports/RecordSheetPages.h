#pragma once

#include "reports/PrintPage.h"
#include "reports/RecordSheet.h"

#include <QList>

// The record sheet as printed pages: every visible caption and line of the preview window, the
// weapon and ammunition lines in "Courier New", every other caption in "Arial", all at 8 points
// with the caption's bold and underline; lines in black with the printer's pen for their border.
// A caption runs at most up to the next thing on its line (a line of the sheet, the next caption,
// the sheet's edge): a longer one, such as a long design name, is set smaller down to 6 points
// and then cut with an ellipsis, so it never prints over another field.
class RecordSheetPages {
public:
    // The height of the printable area the sheet is laid out for: Letter with quarter-inch
    // margins, which A4 exceeds.
    static constexpr int kPrintableHeight = 15120;
    // Where block lines start on a continuation page, below its heading.
    static constexpr int kContinuationTop = 480;

    // The whole window on one page, however tall: what the preview shows.
    static PrintPage window(const RecordSheet& sheet);

    // The sheet on paper. A weapons block that runs past the printable height goes on over as
    // many further pages as it needs, each headed with the design's name, so nothing is drawn
    // off the paper.
    static QList<PrintPage> pages(const RecordSheet& sheet);

    // Printer pen width in twips for a line: the pen widths of the printout are printer dots,
    // taken at 300 dots to the inch.
    static int penTwips(const SheetLine& line);

    static PageFont font(const SheetLabel& label);
};
