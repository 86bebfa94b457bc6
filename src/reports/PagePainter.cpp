/*
 * Draws a PrintPage's texts, lines and shapes, in the order they were added, onto any QPainter
 * working in twips, and feeds that same drawing to the printer, a PDF writer and an image. print()
 * and writePdf() hand paintFitted() to a per-page callback; it scales an oversized page down and
 * then calls paint(). toImage() sets up twips itself and calls paint() unfitted. Each painting
 * step saves and restores the painter, so the caller's pen, brush and transform survive.
 */
#include "reports/PagePainter.h"

#include "platform/PdfFilePrinter.h"
#include "platform/Printer.h"
#include "platform/Program.h"
#include "platform/UserInterface.h"

#include <QPainter>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace {

void paintText(QPainter& painter, const PageText& text) {
    painter.setFont(text.font.toQFont());
    // The printer's current position is the top of the line; Qt places text by its baseline.
    const double ascent = text.font.metrics().ascent();
    double x = text.x;
    // Alignment needs a box: AlignLeft or a width of 0 leaves x as given. Any alignment without
    // AlignLeft or AlignRight is centred. With width 2000 and a text 1200 wide, free is 800: right
    // alignment adds 800, centring adds 400. A text wider than its box gets a negative free and
    // starts left of x.
    if (text.width > 0 && !(text.alignment & Qt::AlignLeft)) {
        const double free = text.width - text.font.width(text.text);
        x += (text.alignment & Qt::AlignRight) ? free : free / 2.0;
    }
    painter.drawText(QPointF(x, text.y + ascent), text.text);
}

QPen pagePen(int width) {
    QPen pen(Qt::black);
    pen.setWidth(width);
    // Flat caps keep a line's ends at its given points rather than half a pen beyond them.
    pen.setCapStyle(Qt::FlatCap);
    pen.setJoinStyle(Qt::MiterJoin);
    return pen;
}

void paintShape(QPainter& painter, const PageShape& shape) {
    painter.setPen(pagePen(shape.penWidth));
    // Outlines need NoBrush set explicitly, because the painter otherwise keeps the brush of an
    // earlier filled shape.
    painter.setBrush(shape.filled ? QBrush(Qt::black) : QBrush(Qt::NoBrush));
    switch (shape.kind) {
    case PageShape::Kind::Rectangle:
        painter.drawRect(shape.box);
        break;
    case PageShape::Kind::Ellipse:
        painter.drawEllipse(shape.box);
        break;
    case PageShape::Kind::Polygon:
        painter.drawPolygon(shape.corners);
        break;
    }
}

} // namespace

// A page larger than the printable area is scaled down evenly to fit it, so nothing of it falls
// off the paper.
void PagePainter::paintFitted(QPainter& painter, const PrintPage& page) {
    painter.save();
    if (const QPaintDevice* device = painter.device()) {
        // Device size in twips is pixels times 1440 over dots per inch: 5100 pixels at 600 dpi
        // gives 12240 twips.
        const double width = device->width() * 1440.0 / device->logicalDpiX();
        const double height = device->height() * 1440.0 / device->logicalDpiY();
        const double scale =
            std::min({1.0, width / std::max(1, page.right()), height / std::max(1, page.bottom())});
        if (scale < 1.0) painter.scale(scale, scale);
    }
    PagePainter::paint(painter, page);
    painter.restore();
}

void PagePainter::paint(QPainter& painter, const PrintPage& page) {
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    painter.setPen(Qt::black);
    for (const PrintPage::Item& item : page.items()) {
        switch (item.kind) {
        case PrintPage::Item::Kind::Text:
            // Texts draw with the pen, so black is set again after a line or shape set its own
            // pen.
            painter.setPen(Qt::black);
            paintText(painter, page.texts().at(item.index));
            break;
        case PrintPage::Item::Kind::Line: {
            const PageLine& line = page.lines().at(item.index);
            painter.setPen(pagePen(line.penWidth));
            painter.drawLine(line.from, line.to);
            break;
        }
        case PrintPage::Item::Kind::Shape:
            paintShape(painter, page.shapes().at(item.index));
            break;
        }
    }
    painter.restore();
}

bool PagePainter::print(Printer& printer, UserInterface& ui, const QList<PrintPage>& pages,
                        const QString& documentName) {
    const Printer::Result result =
        printer.print(documentName, static_cast<int>(pages.size()),
                      [&pages](QPainter& painter, int index) { paintFitted(painter, pages.at(index)); });
    if (result.outcome == Printer::Outcome::Failed) {
        ui.messageBox(QStringLiteral("Printing failed: ") + result.reason, Program::applicationTitle(),
                      MsgIcon::Stop, MsgButtons::Ok);
    }
    // Only Printed counts; an outcome other than Failed or Printed returns false with no message.
    return result.outcome == Printer::Outcome::Printed;
}

QString PagePainter::writePdf(const QString& path, const QList<PrintPage>& pages,
                              const QString& documentName) {
    return PdfFilePrinter::writePdf(
        path, QPageSize(QPageSize::Letter), documentName, static_cast<int>(pages.size()),
        [&pages](QPainter& painter, int index) { paintFitted(painter, pages.at(index)); });
}

QImage PagePainter::toImage(const PrintPage& page, QSize pixels, int dpi) {
    QImage image(pixels, QImage::Format_RGB32);
    // 96 dpi gives 96 / 0.0254 = 3779.5, rounded to 3780 dots per metre, so the image reports
    // about the given dpi as its logical dpi.
    const int dotsPerMeter = static_cast<int>(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A new Format_RGB32 image has undefined contents, so the white fill must come before
    // painting.
    image.fill(Qt::white);
    QPainter painter(&image);
    Printer::scaleToTwips(painter);
    paint(painter, page);
    return image;
}
