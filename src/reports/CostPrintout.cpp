/*
 * Lays the construction bill out as printed lines on pages of a given printable height, through a
 * PrintCursor that keeps the position, the current font and the page breaks. Each section sets its
 * heading style, then prints its item lines with figureLine, which puts the words and the
 * right-aligned figure on one line in two fonts; zonedFigureLine indents the subtotals. The
 * cursor's font is shared state, and both line helpers leave it in the text font and unbolded, so
 * the next line starts from a known style.
 */
#include "reports/CostPrintout.h"

#include "reports/PrintCursor.h"

#include <algorithm>

namespace {

const QString kTextFont = QStringLiteral("Arial");
const QString kFigureFont = QStringLiteral("Courier");
const QString kFiveBlanks = QStringLiteral("     ");

void setStyle(PrintCursor& out, double points, bool bold, bool underline) {
    out.font.points = points;
    out.font.bold = bold;
    out.font.underline = underline;
}

// The words at the position (or at x), then the figure on the same line in the figure column.
void figureLine(PrintCursor& out, const QString& words, double wordsX, bool boldWords, const QString& figure,
                const QString& suffix = QString()) {
    // The figure's font starts as a copy of the current one, so it keeps the size but drops bold;
    // its line spacing can differ from the text font's.
    PageFont figureFont = out.font;
    figureFont.name = kFigureFont;
    figureFont.bold = false;
    // Room for the taller of the two fonts is made before anything prints, so the words and their
    // figure never land on different pages.
    out.makeRoom(std::max(out.lineHeight(), figureFont.metrics().lineSpacing()));
    const double top = out.y;
    out.font.bold = boldWords;
    out.x = wordsX;
    out.printLine(words);
    out.font.bold = false;
    // Going back to the line's top puts the figure beside the words rather than on the next line,
    // since printLine has already moved y down.
    out.y = top;
    out.x = CostPrintout::kFigureColumn;
    out.font.name = kFigureFont;
    out.printLine(CostPrintout::figureField(figure) + suffix);
    // Restoring the text font matters because setStyle changes only size, bold and underline, so
    // the next heading would otherwise come out in Courier.
    out.font.name = kTextFont;
}

// "     ", next zone, then the words.
void zonedFigureLine(PrintCursor& out, const QString& words, bool boldWords, const QString& figure,
                     const QString& suffix = QString()) {
    // x is reset first so the zone after the five blanks is measured from the left edge, not from
    // where the previous line ended.
    out.x = 0;
    figureLine(out, words, out.nextZone(kFiveBlanks), boldWords, figure, suffix);
}

} // namespace

QString CostPrintout::figureField(const QString& figure) {
    // rightJustified pads on the left and does not truncate, so "12000" becomes four blanks and
    // the five digits, and a figure longer than nine characters runs past the column.
    return figure.rightJustified(9, QLatin1Char(' '));
}

QList<PrintPage> CostPrintout::pages(const CostSheet& bill, int printableHeight) {
    PrintCursor out(printableHeight);
    out.font.name = kTextFont;

    setStyle(out, 14, true, true);
    // A long design name is set smaller, so the caption stays whole on the paper.
    PageText title;
    title.text = bill.caption;
    title.font = out.font;
    title.fit(kPrintableWidth - kTitleLeft, 8);
    out.font = title.font;
    out.x = kTitleLeft;
    out.printLine(title.text);
    out.emptyLines(3);

    setStyle(out, 12, true, true);
    out.printLine(QStringLiteral("Standard Parts Costs"));
    out.emptyLines(2);
    setStyle(out, 8, false, false);
    for (int i = 0; i < 4; ++i)
        figureLine(out, bill.LCostStdDesc[i], 0, false, bill.LCostStd[i].text());
    out.emptyLines(1);
    zonedFigureLine(out, QStringLiteral("Subtotal 1 : "), false, bill.LCostStdSub1.text());
    out.emptyLines(2);
    for (int i = 4; i < 8; ++i)
        figureLine(out, bill.LCostStdDesc[i], 0, false, bill.LCostStd[i].text());
    out.emptyLines(1);
    zonedFigureLine(out, QStringLiteral("Subtotal 2 : "), false, bill.LCostStdSub2.text());
    out.emptyLines(2);
    zonedFigureLine(out, bill.LCostMultiDesc + QStringLiteral(" : "), false, bill.LCostMulti.text());
    out.emptyLines(2);
    zonedFigureLine(out, QStringLiteral("Standard parts subtotal : "), true, bill.LCostStdSubtotal.text(),
                    QStringLiteral(" C-Bills"));
    out.emptyLines(4);

    setStyle(out, 12, true, true);
    out.printLine(QStringLiteral("Weapons and Equipment Costs"));
    out.emptyLines(2);
    setStyle(out, 8, false, false);
    // Every line is printed, also beyond the twenty the window has room for.
    for (const CostSheet::Line& line : bill.lines)
        figureLine(out, kFiveBlanks + line.label, 0, false, line.cost.text());
    out.emptyLines(1);
    zonedFigureLine(out, QStringLiteral("Weapons and Equipment subtotal : "), true,
                    bill.LCostWeapSubtotal.text(), QStringLiteral(" C-Bills"));
    out.emptyLines(3);

    setStyle(out, 12, true, false);
    out.x = 0;
    // The total is a single line of text: its figure is padded to the field but printed in the
    // 12-point text font, not in the figure column.
    out.printLine(QStringLiteral("Total Vehicle Construction Cost : ") + figureField(bill.LCostTotal.text()) +
                  QStringLiteral(" C-Bills"));
    return out.pages();
}
