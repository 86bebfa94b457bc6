#pragma once

#include "reports/CostSheet.h"
#include "reports/PrintPage.h"

#include <QList>

// The printed construction bill: text only, line by line, with every figure as the cost window
// shows it, right-aligned in a nine-character field of a fixed-pitch font so the column ends
// flush. The words are in the text font, Arial.
class CostPrintout {
public:
    // Letter paper less quarter-inch margins; every line of a bill fits on it.
    static constexpr int kPrintableHeight = 15120;
    // Letter or A4 less quarter-inch margins: the narrower of the two.
    static constexpr int kPrintableWidth = 11180;
    static constexpr int kFigureColumn = 4200;
    static constexpr int kTitleLeft = 3000;

    static QList<PrintPage> pages(const CostSheet& bill, int printableHeight = kPrintableHeight);

    // A figure in its nine-character field; a longer one is printed whole.
    static QString figureField(const QString& figure);
};
