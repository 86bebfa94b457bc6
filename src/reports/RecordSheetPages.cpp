#include "reports/RecordSheetPages.h"

namespace {

// A line of text at 8 points stands 240 twips high on the sheet (the block's row pitch).
constexpr int kRowHeight = 240;

bool isBlockLine(const SheetLabel& label) {
    return label.name == QLatin1String("LPrevWeap") || label.name == QLatin1String("LPrevAmmo") ||
           label.name == QLatin1String("LPrevAmmoName");
}

void addLabel(PrintPage& page, const SheetLabel& label, int top) {
    PageText text;
    text.x = label.left;
    text.y = top;
    text.text = label.text;
    text.font = RecordSheetPages::font(label);
    page.addText(text);
}

bool printed(const SheetLabel& label) {
    return label.visible && !label.text.isEmpty();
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
        if (printed(label)) addLabel(page, label, label.top);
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
            addLabel(result[0], label, label.top);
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
            addLabel(next, heading, 120);
            result.append(next);
        }
        addLabel(result[pageIndex], label,
                 kContinuationTop + (row % rowsPerPage) * kRowHeight + below % kRowHeight);
    }
    return result;
}
