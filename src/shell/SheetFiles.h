#pragma once

#include "reports/PrintPage.h"

#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <memory>

// Files of printed pages written by a command. Each is written under a temporary name beside
// its place and renamed into place only when complete, so an interrupted or failed run leaves
// no partial file. Failures throw FileProblem naming the file.
namespace SheetFiles {

// The paper of every exported page: Letter with quarter-inch margins, as the printer uses.
inline constexpr int kMarginTwips = 360;
inline constexpr int kPaperWidthTwips = 12240;
inline constexpr int kPaperHeightTwips = 15840;
inline constexpr int kPngDpi = 150;

// A PDF document that takes pages one at a time; the writer streams them out, so memory does
// not grow with the number of pages.
class PdfDocument {
public:
    PdfDocument(const QString& path, const QString& title);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    void addPage(const PrintPage& page);
    int pageCount() const { return m_pages; }
    // Finishes the document and puts it in place.
    void commit();

private:
    QString m_path;
    QSaveFile m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    int m_pages = 0;
};

// The page on white paper at kPngDpi, placed on the paper as the PDF places it.
QImage pageImage(const PrintPage& page);
void writePng(const QString& path, const PrintPage& page);

} // namespace SheetFiles
