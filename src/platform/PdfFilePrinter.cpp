/*
 * Writes a painted document into one PDF file and turns each failure into a reason the user can
 * read. print wraps writePdf, whose empty return means success. writePdf opens the file itself and
 * sets up a QPdfWriter on it. Then, for each page, it scales the painter to twips and calls the
 * caller's paint function.
 */
#include "platform/PdfFilePrinter.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>

#include <utility>

PdfFilePrinter::PdfFilePrinter(QString path, QPageSize pageSize)
    : m_path(std::move(path)), m_pageSize(std::move(pageSize)) {}

Printer::Result PdfFilePrinter::print(const QString& documentName, int pageCount,
                                      const PaintPage& paintPage) {
    const QString reason = writePdf(m_path, m_pageSize, documentName, pageCount, paintPage);
    if (reason.isEmpty()) return {Outcome::Printed, QString()};
    return {Outcome::Failed, reason};
}

QString PdfFilePrinter::writePdf(const QString& path, const QPageSize& pageSize, const QString& documentName,
                                 int pageCount, const PaintPage& paintPage) {
    // QPdfWriter cannot tell why it failed to open its file, so the file is opened here first.
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return QStringLiteral("the file %1 cannot be written (%2)")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    QPdfWriter writer(&file);
    writer.setTitle(documentName);
    writer.setCreator(QStringLiteral("Vehicle Kestrum"));
    // At 1200 dots per inch, scaleToTwips scales by 1200/1440, about 0.833, so 1440 units span one
    // inch.
    writer.setResolution(1200);
    writer.setPageSize(pageSize);
    writer.setPageMargins(QMarginsF(kPdfMarginInches, kPdfMarginInches, kPdfMarginInches, kPdfMarginInches),
                          QPageLayout::Inch);
    QPainter painter;
    if (!painter.begin(&writer)) return QStringLiteral("the PDF file could not be started");
    for (int page = 0; page < pageCount; ++page) {
        // The writer begins on its first page, so only the later pages need newPage.
        if (page > 0 && !writer.newPage()) return QStringLiteral("a new page could not be started");
        // Saving and restoring keeps one page's scaling and painter settings from adding onto the
        // next page.
        painter.save();
        scaleToTwips(painter);
        paintPage(painter, page);
        painter.restore();
    }
    if (!painter.end()) return QStringLiteral("the PDF file could not be finished");
    // Closing writes out what is still buffered, so a write error can show only after it.
    file.close();
    if (file.error() != QFileDevice::NoError)
        return QStringLiteral("the file %1 cannot be written (%2)")
            .arg(QDir::toNativeSeparators(path), file.errorString());
    return QString();
}
