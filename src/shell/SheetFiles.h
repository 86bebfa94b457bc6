#pragma once

#include "reports/PrintPage.h"
#include "shell/CommandLine.h"

#include <QImage>
#include <QLocale>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <memory>

// Files of printed pages written by a command. Each is written under a temporary name beside
// its place and renamed into place only when complete, so an interrupted or failed run leaves
// no partial file. Failures throw FileProblem naming the file.
namespace SheetFiles {

// Exported pages have quarter-inch margins, as the printer uses, on the paper chosen.
inline constexpr int kMarginTwips = 360;
inline constexpr int kPngDpi = 150;

// The paper asked for; for Paper::Locale the paper the print dialog offers first where the
// user lives: Letter where the locale measures in US units or its country prints on Letter,
// A4 everywhere else.
QPageSize paper(CommandLine::Paper choice, const QLocale& locale = QLocale::system());

// A PDF document that takes pages one at a time; the writer streams them out, so memory does
// not grow with the number of pages.
class PdfDocument {
public:
    // path "-" is standard output, which gets the document when it is complete.
    PdfDocument(const QString& path, const QString& title, const QPageSize& paper);
    ~PdfDocument();
    PdfDocument(const PdfDocument&) = delete;
    PdfDocument& operator=(const PdfDocument&) = delete;

    void addPage(const PrintPage& page);
    int pageCount() const { return m_pages; }
    // Finishes the document and puts it in place.
    void commit();

private:
    QString m_path;
    std::unique_ptr<QIODevice> m_file; // a QSaveFile, or a buffer for standard output
    std::unique_ptr<QPdfWriter> m_writer;
    QPainter m_painter;
    int m_pages = 0;
};

// The page on white paper at kPngDpi, placed on the paper as the PDF places it.
QImage pageImage(const PrintPage& page, const QPageSize& paper);
void writePng(const QString& path, const PrintPage& page, const QPageSize& paper);

} // namespace SheetFiles
