#include "shell/SheetFiles.h"

#include "reports/PagePainter.h"
#include "shell/DesignFile.h"

#include <QBuffer>
#include <QDir>
#include <QPageLayout>

#include <cmath>

namespace {

[[noreturn]] void fail(const QString& path, const QString& why) {
    throw FileProblem{QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why)};
}

} // namespace

namespace SheetFiles {

PdfDocument::PdfDocument(const QString& path, const QString& title) : m_path(path), m_file(path) {
    if (!m_file.open(QIODevice::WriteOnly))
        fail(path, QStringLiteral("cannot be written (%1)").arg(m_file.errorString()));
    m_writer = std::make_unique<QPdfWriter>(&m_file);
    m_writer->setTitle(title);
    m_writer->setCreator(QStringLiteral("Vehicle Kestrum"));
    m_writer->setResolution(1200);
    m_writer->setPageLayout(QPageLayout(QPageSize(QPageSize::Letter), QPageLayout::Portrait,
                                        QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
}

PdfDocument::~PdfDocument() {
    if (m_painter.isActive()) m_painter.end();
    // Without a commit the temporary file goes with the QSaveFile.
}

void PdfDocument::addPage(const PrintPage& page) {
    if (m_pages == 0) {
        if (!m_painter.begin(m_writer.get()))
            fail(m_path, QStringLiteral("the PDF document could not be started"));
    } else if (!m_writer->newPage()) {
        fail(m_path, QStringLiteral("a new page could not be started"));
    }
    m_painter.save();
    m_painter.scale(m_writer->logicalDpiX() / 1440.0, m_writer->logicalDpiY() / 1440.0);
    PagePainter::paint(m_painter, page);
    m_painter.restore();
    ++m_pages;
}

void PdfDocument::commit() {
    if (m_pages == 0) addPage(PrintPage());
    if (!m_painter.end()) fail(m_path, QStringLiteral("the PDF document could not be finished"));
    if (!m_file.commit()) fail(m_path, QStringLiteral("cannot be written (%1)").arg(m_file.errorString()));
}

QImage pageImage(const PrintPage& page) {
    const auto pixels = [](int twips) { return static_cast<int>(std::lround(twips * kPngDpi / 1440.0)); };
    QImage image(pixels(kPaperWidthTwips), pixels(kPaperHeightTwips), QImage::Format_RGB32);
    const int dotsPerMeter = static_cast<int>(std::lround(kPngDpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(kPngDpi / 1440.0, kPngDpi / 1440.0);
    painter.translate(kMarginTwips, kMarginTwips);
    PagePainter::paint(painter, page);
    painter.end();
    return image;
}

void writePng(const QString& path, const PrintPage& page) {
    // Encoded in memory first: the image library reports a failed write on standard error in
    // its own words, while the file's own error names the cause.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!pageImage(page).save(&buffer, "PNG")) fail(path, QStringLiteral("the image could not be made"));
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        fail(path, QStringLiteral("cannot be written (%1)").arg(file.errorString()));
    // A write cut short (a full disk, a size limit) reports no error of its own: the rest is
    // written again, which then fails with the cause.
    for (qint64 done = 0; done < bytes.size();) {
        const qint64 written = file.write(bytes.constData() + done, bytes.size() - done);
        if (written <= 0) fail(path, QStringLiteral("cannot be written (%1)").arg(file.errorString()));
        done += written;
    }
    if (!file.commit()) fail(path, QStringLiteral("cannot be written (%1)").arg(file.errorString()));
}

} // namespace SheetFiles
