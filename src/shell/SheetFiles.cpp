/*
 * Turns printed pages into PDF and PNG files through QSaveFile, so each file appears only on a
 * successful commit, and reports each failure by throwing FileProblem through fail. paper picks
 * the page size both formats use. A PdfDocument takes its pages through addPage and then needs
 * commit; pageImage renders one page, which writePng encodes and saves.
 */
#include "shell/SheetFiles.h"

#include "reports/PagePainter.h"
#include "shell/DesignFile.h"

#include <QBuffer>
#include <QDir>
#include <QPageLayout>

#include <cmath>
#include <cstdio>

namespace {

[[noreturn]] void fail(const QString& path, const QString& why) {
    throw FileProblem{QStringLiteral("%1: %2").arg(QDir::toNativeSeparators(path), why)};
}

} // namespace

namespace SheetFiles {

QPageSize paper(CommandLine::Paper choice, const QLocale& locale) {
    switch (choice) {
    case CommandLine::Paper::Letter:
        return QPageSize(QPageSize::Letter);
    case CommandLine::Paper::A4:
        return QPageSize(QPageSize::A4);
    case CommandLine::Paper::Locale:
        break;
    }
    // Checked before the territory list, so a US-unit locale gets Letter whatever its territory.
    if (locale.measurementSystem() == QLocale::ImperialUSSystem) return QPageSize(QPageSize::Letter);
    // The countries that print on Letter although they measure in metric units.
    static const QList<QLocale::Territory> letter{
        QLocale::UnitedStates,      QLocale::Canada,      QLocale::Mexico,     QLocale::Chile,
        QLocale::Colombia,          QLocale::CostaRica,   QLocale::Panama,     QLocale::Guatemala,
        QLocale::DominicanRepublic, QLocale::Philippines, QLocale::PuertoRico, QLocale::Venezuela,
        QLocale::ElSalvador,        QLocale::Nicaragua};
    return QPageSize(letter.contains(locale.territory()) ? QPageSize::Letter : QPageSize::A4);
}

PdfDocument::PdfDocument(const QString& path, const QString& title, const QPageSize& paper) : m_path(path) {
    // Standard output is buffered whole and written only by commit, so a failed document sends
    // nothing there.
    if (path == QLatin1String("-")) {
        auto buffer = std::make_unique<QBuffer>();
        buffer->open(QIODevice::WriteOnly);
        m_file = std::move(buffer);
    } else {
        auto file = std::make_unique<QSaveFile>(path);
        if (!file->open(QIODevice::WriteOnly))
            fail(path, QStringLiteral("cannot be written (%1)").arg(file->errorString()));
        m_file = std::move(file);
    }
    m_writer = std::make_unique<QPdfWriter>(m_file.get());
    m_writer->setTitle(title);
    m_writer->setCreator(QStringLiteral("Vehicle Kestrum"));
    m_writer->setResolution(1200);
    m_writer->setPageLayout(
        QPageLayout(paper, QPageLayout::Portrait, QMarginsF(0.25, 0.25, 0.25, 0.25), QPageLayout::Inch));
}

PdfDocument::~PdfDocument() {
    if (m_painter.isActive()) m_painter.end();
    // Without a commit the temporary file goes with the QSaveFile.
}

void PdfDocument::addPage(const PrintPage& page) {
    if (m_pages == 0) {
        // Beginning the painter opens the document's first page, so newPage is called only for the
        // pages after it.
        if (!m_painter.begin(m_writer.get()))
            fail(m_path, QStringLiteral("the PDF document could not be started"));
    } else if (!m_writer->newPage()) {
        fail(m_path, QStringLiteral("a new page could not be started"));
    }
    // save and restore keep each page's scale from piling onto the next one.
    m_painter.save();
    // Pages are laid out in twips, 1440 to the inch, so at the 1200 dpi set above each twip is
    // about 0.833 dots.
    m_painter.scale(m_writer->logicalDpiX() / 1440.0, m_writer->logicalDpiY() / 1440.0);
    PagePainter::paintFitted(m_painter, page);
    m_painter.restore();
    ++m_pages;
}

void PdfDocument::commit() {
    // A document with no pages gets one blank page; otherwise the painter would never have been
    // begun and end would fail.
    if (m_pages == 0) addPage(PrintPage());
    if (!m_painter.end()) fail(m_path, QStringLiteral("the PDF document could not be finished"));
    // Only a QSaveFile's commit moves the finished file into place; the buffer for standard output
    // is handled below.
    if (auto* file = dynamic_cast<QSaveFile*>(m_file.get())) {
        if (!file->commit()) fail(m_path, QStringLiteral("cannot be written (%1)").arg(file->errorString()));
        return;
    }
    // m_file is otherwise the buffer the constructor made for "-".
    const QByteArray& bytes = static_cast<QBuffer*>(m_file.get())->data();
    if (std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stdout) !=
        static_cast<size_t>(bytes.size()))
        fail(QStringLiteral("standard output"), QStringLiteral("cannot be written"));
}

QImage pageImage(const PrintPage& page, const QPageSize& paper) {
    const auto pixels = [](int twips) { return static_cast<int>(std::lround(twips * kPngDpi / 1440.0)); };
    // A point is 20 twips: Letter's 612 x 792 points become 12240 x 15840 twips and, at 150 dpi,
    // 1275 x 1650 pixels.
    const QSize twips = paper.sizePoints() * 20;
    QImage image(pixels(twips.width()), pixels(twips.height()), QImage::Format_RGB32);
    // 150 / 0.0254 rounds to 5906 dots per metre.
    const int dotsPerMeter = static_cast<int>(std::lround(kPngDpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.scale(kPngDpi / 1440.0, kPngDpi / 1440.0);
    // The origin moves past the margin before the page is scaled, so the margin itself is not
    // shrunk.
    painter.translate(kMarginTwips, kMarginTwips);
    // Scaled to the paper less its margins as the PDF scales it.
    const double scale = std::min({1.0, double(twips.width() - 2 * kMarginTwips) / std::max(1, page.right()),
                                   double(twips.height() - 2 * kMarginTwips) / std::max(1, page.bottom())});
    if (scale < 1.0) painter.scale(scale, scale);
    PagePainter::paint(painter, page);
    painter.end();
    return image;
}

void writePng(const QString& path, const PrintPage& page, const QPageSize& paper) {
    // Encoded in memory first: the image library reports a failed write on standard error in
    // its own words, while the file's own error names the cause.
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!pageImage(page, paper).save(&buffer, "PNG"))
        fail(path, QStringLiteral("the image could not be made"));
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
    // Only this commit replaces the file at path; a fail before it leaves the temporary file to be
    // dropped with the QSaveFile.
    if (!file.commit()) fail(path, QStringLiteral("cannot be written (%1)").arg(file.errorString()));
}

} // namespace SheetFiles
