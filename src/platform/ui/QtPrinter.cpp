#include "platform/ui/QtPrinter.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinterInfo>

#include <algorithm>

QtPrinter::QtPrinter() : m_printer(QPrinter::HighResolution) {}

void QtPrinter::keepOffTheEdges() {
    // A printer's own margins are its printable area. A PDF file has none of its own, and Qt
    // gives it 10 points, which most printers cannot print into.
    m_printer.setFullPage(false);
    if (m_printer.outputFormat() != QPrinter::PdfFormat) return;
    const QMarginsF now = m_printer.pageLayout().margins(QPageLayout::Inch);
    const double least = kPdfMarginInches;
    m_printer.setPageMargins(QMarginsF(std::max(now.left(), least), std::max(now.top(), least),
                                       std::max(now.right(), least), std::max(now.bottom(), least)),
                             QPageLayout::Inch);
}

Printer::Result QtPrinter::print(const QString& documentName, int pageCount, const PaintPage& paintPage) {
    m_printer.setDocName(documentName);
    QPrintDialog dialog(&m_printer, QApplication::activeWindow());
    dialog.setOption(QAbstractPrintDialog::PrintToFile, true);
    // Cancel prints nothing: the user asked for no printout.
    if (dialog.exec() != QDialog::Accepted) return {Outcome::Cancelled, QString()};

    const bool toFile = !m_printer.outputFileName().isEmpty();
    if (!toFile && QPrinterInfo::availablePrinters().isEmpty())
        return {Outcome::Failed, QStringLiteral("no printer is available")};
    if (toFile) {
        // The PDF engine does not say why it cannot open its file; the folder is the usual cause.
        const QFileInfo target(m_printer.outputFileName());
        if (!target.absoluteDir().exists())
            return {Outcome::Failed, QStringLiteral("the folder %1 does not exist")
                                         .arg(QDir::toNativeSeparators(target.absolutePath()))};
    }

    keepOffTheEdges();

    QPainter painter;
    if (!painter.begin(&m_printer)) {
        if (toFile)
            return {Outcome::Failed, QStringLiteral("the file %1 cannot be written")
                                         .arg(QDir::toNativeSeparators(m_printer.outputFileName()))};
        return {Outcome::Failed,
                QStringLiteral("the printer %1 could not start the document").arg(m_printer.printerName())};
    }
    for (int page = 0; page < pageCount; ++page) {
        if (page > 0 && !m_printer.newPage()) {
            painter.end();
            return {Outcome::Failed, QStringLiteral("the printer could not start a new page")};
        }
        painter.save();
        scaleToTwips(painter);
        paintPage(painter, page);
        painter.restore();
    }
    painter.end();
    if (m_printer.printerState() == QPrinter::Error)
        return {Outcome::Failed, QStringLiteral("the printer reported an error")};
    if (m_printer.printerState() == QPrinter::Aborted)
        return {Outcome::Failed, QStringLiteral("the printout was aborted")};
    return {Outcome::Printed, QString()};
}
