#pragma once

#include "reports/PrintPage.h"

#include <QList>

// Text output by line as on a printer: a current position and font, a line printed at the
// position moves it to the left edge of the next line of the current font, and print zones
// 14 average character widths of the current font apart. A line that would run past the
// printable height starts a new page.
class PrintCursor {
public:
    explicit PrintCursor(int printableHeight);

    PageFont font;
    double x = 0;
    double y = 0;

    // Prints text at the position in the current font, then moves to the next line.
    void printLine(const QString& text);
    // Prints nothing and moves to the next line, count times.
    void emptyLines(int count);
    // The left edge of the first print zone after the position, plus the text before it.
    double nextZone(const QString& textBefore) const;
    // Starts a new page unless a line of this height fits below the position.
    void makeRoom(double height);

    double lineHeight() const;
    QList<PrintPage> pages() const { return m_pages; }

private:
    int m_printableHeight;
    QList<PrintPage> m_pages;
};
