/*
 * Prints through one QPrinter that is made on first use. print runs the dialog and checks that the
 * chosen printer or file can be used. It then moves a PDF's margins off the page edge and paints
 * each page through the caller's PaintPage. Finally it turns Qt's printer states into an Outcome
 * with a message.
 */
#include "platform/ui/QtPrinter.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>

#include <algorithm>

QtPrinter::QtPrinter() = default;

QPrinter& QtPrinter::printer() {
    // The printer is made on the first call only, so later calls and dialogs all work on the same
    // one.
    if (!m_printer) m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    return *m_printer;
}

void QtPrinter::keepOffTheEdges() {
    // A printer's own margins are its printable area. A PDF file has none of its own, and Qt
    // gives it 10 points, which most printers cannot print into.
    printer().setFullPage(false);
    if (printer().outputFormat() != QPrinter::PdfFormat) return;
    const QMarginsF now = printer().pageLayout().margins(QPageLayout::Inch);
    const double least = kPdfMarginInches;
    // Each side keeps the larger of its current margin and kPdfMarginInches, so margins already
    // set wider stay as they are.
    printer().setPageMargins(QMarginsF(std::max(now.left(), least), std::max(now.top(), least),
                                       std::max(now.right(), least), std::max(now.bottom(), least)),
                             QPageLayout::Inch);
}

Printer::Result QtPrinter::print(const QString& documentName, int pageCount, const PaintPage& paintPage) {
    printer().setDocName(documentName);
    QPrintDialog dialog(&printer(), QApplication::activeWindow());
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    // Cancel prints nothing: the user asked for no printout.
    if (dialog.exec() != QDialog::Accepted) return {Outcome::Cancelled, QString()};

    // An output file name set in the dialog means printing to a file; an empty one means a real
    // printer.
    const bool toFile = !printer().outputFileName().isEmpty();
    if (!toFile && QPrinterInfo::availablePrinters().isEmpty())
        return {Outcome::Failed, QStringLiteral("no printer is available")};
    if (toFile) {
        // The PDF engine does not say why it cannot open its file; the folder is the usual cause.
        const QFileInfo target(printer().outputFileName());
        if (!target.absoluteDir().exists())
            return {Outcome::Failed, QStringLiteral("the folder %1 does not exist")
                                         .arg(QDir::toNativeSeparators(target.absolutePath()))};
    }

    // This runs after the dialog because the dialog may have switched the output between a printer
    // and a PDF file.
    keepOffTheEdges();

    QPainter painter;
    if (!painter.begin(&printer())) {
        if (toFile)
            return {Outcome::Failed, QStringLiteral("the file %1 cannot be written")
                                         .arg(QDir::toNativeSeparators(printer().outputFileName()))};
        return {Outcome::Failed,
                QStringLiteral("the printer %1 could not start the document").arg(printer().printerName())};
    }
    // A pageCount of 0 or less paints no page, yet the document is still begun and ended.
    for (int page = 0; page < pageCount; ++page) {
        // The first page exists once painting begins; only each later page needs newPage.
        if (page > 0 && !printer().newPage()) {
            painter.end();
            return {Outcome::Failed, QStringLiteral("the printer could not start a new page")};
        }
        // save and restore keep one page's scaling from stacking onto the next page's transform.
        painter.save();
        scaleToTwips(painter);
        paintPage(painter, page);
        painter.restore();
    }
    painter.end();
    if (printer().printerState() == QPrinter::Error)
        return {Outcome::Failed, QStringLiteral("the printer reported an error")};
    if (printer().printerState() == QPrinter::Aborted)
        return {Outcome::Failed, QStringLiteral("the printout was aborted")};
    return {Outcome::Printed, QString()};
}
