#pragma once

#include "platform/Printer.h"

#include <QPageSize>

// A printer without a dialog that writes every document into one PDF file, replacing it. The
// page is Letter with quarter-inch margins unless set otherwise, about the printable area of
// a desk printer.
class PdfFilePrinter final : public Printer {
public:
    explicit PdfFilePrinter(QString path, QPageSize pageSize = QPageSize(QPageSize::Letter));

    Result print(const QString& documentName, int pageCount, const PaintPage& paintPage) override;

    // Writes the pages into path; the reason of the failure, or an empty text.
    static QString writePdf(const QString& path, const QPageSize& pageSize, const QString& documentName,
                            int pageCount, const PaintPage& paintPage);

private:
    QString m_path;
    QPageSize m_pageSize;
};
