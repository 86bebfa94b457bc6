#include "reports/RecordSheetPages.h"

#include <QLineF>

#include <algorithm>

namespace {

// A line of text at 8 points stands 240 twips high on the sheet (the block's row pitch).
constexpr int kRowHeight = 240;
// The least room left between a caption and whatever follows it on its line.
constexpr int kGap = 30;
// A caption too long for its box is set smaller down to this size, then cut.
constexpr double kSmallestPoints = 6;

bool isBlockLine(const SheetLabel& label) {
    return label.name == QLatin1String("LPrevWeap") || label.name == QLatin1String("LPrevAmmo") ||
           label.name == QLatin1String("LPrevAmmoName");
}

bool printed(const SheetLabel& label) {
    return label.visible && !label.text.isEmpty();
}

// Where the first thing to the right of a caption stands on the caption's line: a line of the
// sheet that enters the line's band there, the next caption on the line, or the sheet's edge.
int boxRight(const RecordSheet& sheet, const SheetLabel& label, double height) {
    const double top = label.top;
    const double bottom = label.top + height;
    int right = sheet.width();
    for (const SheetLine& line : sheet.lines()) {
        if (!line.visible) continue;
        QLineF l(line.x1, line.y1, line.x2, line.y2);
        if (l.y1() > l.y2()) l = QLineF(l.p2(), l.p1());
        if (l.y2() < top || l.y1() > bottom) continue;
        // The part of the line inside the band.
        double x1 = l.x1(), x2 = l.x2();
        if (l.dy() != 0) {
            const double slope = l.dx() / l.dy();
            x1 = l.x1() + slope * (std::max(top, l.y1()) - l.y1());
            x2 = l.x1() + slope * (std::min(bottom, l.y2()) - l.y1());
        }
        const double first = std::min(x1, x2);
        if (first > label.left) right = std::min(right, static_cast<int>(first) - line.penWidth() * 24 / 10);
    }
    for (const SheetLabel& other : sheet.labels()) {
        if (&other == &label || !printed(other) || other.left <= label.left) continue;
        if (other.top < bottom && other.top + height > top) right = std::min(right, other.left);
    }
    return right;
}

PageText fitted(const RecordSheet& sheet, const SheetLabel& label) {
    PageText text;
    text.x = label.left;
    text.y = label.top;
    text.text = label.text;
    text.font = RecordSheetPages::font(label);
    const QFontMetricsF metrics = text.font.metrics();
    text.fit(boxRight(sheet, label, metrics.ascent() + metrics.descent()) - kGap - label.left,
             kSmallestPoints);
    return text;
}

void addLabel(PrintPage& page, const RecordSheet& sheet, const SheetLabel& label, int top) {
    PageText text = fitted(sheet, label);
    text.y = top;
    page.addText(text);
}

} // namespace

PageFont RecordSheetPages::font(const SheetLabel& label) {
    PageFont f;
    f.name = label.fixedPitch ? QStringLiteral("Courier New") : QStringLiteral("Arial");
    f.points = 8;
    f.bold = label.bold;
    f.underline = label.underline;
    return f;
}

int RecordSheetPages::penTwips(const SheetLine& line) {
    // 1440 twips to the inch over 300 dots: 4.8 twips a dot.
    return line.penWidth() * 24 / 5;
}

PrintPage RecordSheetPages::window(const RecordSheet& sheet) {
    PrintPage page;
    for (const SheetLine& line : sheet.lines())
        if (line.visible) page.addLine(QPoint(line.x1, line.y1), QPoint(line.x2, line.y2), penTwips(line));
    for (const SheetLabel& label : sheet.labels())
        if (printed(label)) addLabel(page, sheet, label, label.top);
    return page;
}

QList<PrintPage> RecordSheetPages::pages(const RecordSheet& sheet) {
    QList<PrintPage> result(1);
    for (const SheetLine& line : sheet.lines())
        if (line.visible)
            result[0].addLine(QPoint(line.x1, line.y1), QPoint(line.x2, line.y2), penTwips(line));

    // Block rows below the last one that fits go on over further pages, row by row.
    const int lastTop = kPrintableHeight - kRowHeight;
    const int rowsPerPage = (kPrintableHeight - kContinuationTop) / kRowHeight;
    for (const SheetLabel& label : sheet.labels()) {
        if (!printed(label)) continue;
        if (!isBlockLine(label) || label.top <= lastTop) {
            addLabel(result[0], sheet, label, label.top);
            continue;
        }
        const int below = label.top - (lastTop + kRowHeight);
        const int row = below / kRowHeight;
        const int pageIndex = 1 + row / rowsPerPage;
        while (result.size() <= pageIndex) {
            PrintPage next;
            SheetLabel heading;
            heading.bold = true;
            heading.underline = true;
            const SheetLabel* name = sheet.label(QStringLiteral("LPrevName"));
            heading.text = (name ? name->text : QString()) + QStringLiteral(" (continued)");
            heading.left = 240;
            PageText text;
            text.x = heading.left;
            text.y = 120;
            text.text = heading.text;
            text.font = font(heading);
            next.addText(text);
            result.append(next);
        }
        addLabel(result[pageIndex], sheet, label,
                 kContinuationTop + (row % rowsPerPage) * kRowHeight + below % kRowHeight);
    }
    return result;
}
