/*
 * Lays text lines down pages from a moving position and starts a new page when the next line would
 * pass the printable height. The constructor's single empty page means m_pages.last() always
 * exists.
 */
#include "reports/PrintCursor.h"

#include <cmath>

PrintCursor::PrintCursor(int printableHeight) : m_printableHeight(printableHeight), m_pages{PrintPage()} {}

double PrintCursor::lineHeight() const {
    return font.metrics().lineSpacing();
}

void PrintCursor::makeRoom(double height) {
    // The y > 0 test keeps a line taller than the printable height on the current page instead of
    // leaving an empty page.
    if (y > 0 && y + height > m_printableHeight) {
        m_pages.append(PrintPage());
        y = 0;
    }
}

void PrintCursor::printLine(const QString& text) {
    const double height = lineHeight();
    makeRoom(height);
    m_pages.last().addText(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)), text, font);
    x = 0;
    y += height;
}

void PrintCursor::emptyLines(int count) {
    for (int i = 0; i < count; ++i) {
        const double height = lineHeight();
        makeRoom(height);
        x = 0;
        y += height;
    }
}

double PrintCursor::nextZone(const QString& textBefore) const {
    const double zone = 14 * font.metrics().averageCharWidth();
    const double after = x + font.width(textBefore);
    // Gives the next multiple of the zone width strictly past the text's end. With zones of 1400,
    // an end at 1500 gives 2800, and an end exactly at 1400 also gives 2800.
    return (std::floor(after / zone) + 1) * zone;
}
