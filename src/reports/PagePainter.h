#pragma once

#include "reports/PrintPage.h"

#include <QImage>
#include <QList>
#include <QString>

class Printer;
class QPainter;
class UserInterface;

// The one painting function of printed pages and the ways to put pages out. A window's preview,
// the printer, a PDF file and an image all go through paint(), so what is seen is what prints.
class PagePainter {
public:
    // Paints the page onto a painter whose unit is one twip (Printer::scaleToTwips, or any
    // scaling of the caller's for a zoomed preview). The painter's state is restored after.
    static void paint(QPainter& painter, const PrintPage& page);
    // The same on a printer or PDF page whose painter is in twips: a page larger than the
    // printable area (a sheet laid out for Letter on A4) is drawn smaller as a whole.
    static void paintFitted(QPainter& painter, const PrintPage& page);

    // Prints the pages through printer as one document, after its dialog. Each
    // page starts at the corner of the printable area; a page larger than that area is drawn
    // smaller as a whole, so nothing falls off the paper. A failure the printer reports is shown in a message
    // box of ui titled with the application title, "Printing failed: " and the printer's reason; nothing
    // else changes. Returns whether it printed.
    static bool print(Printer& printer, UserInterface& ui, const QList<PrintPage>& pages,
                      const QString& documentName);

    // Writes the pages into a PDF file on Letter paper with quarter-inch margins, fitted as
    // print() fits them; the reason of a failure or an empty text.
    static QString writePdf(const QString& path, const QList<PrintPage>& pages, const QString& documentName);

    // The page drawn on a white image of the given size in pixels at dpi dots per inch.
    static QImage toImage(const PrintPage& page, QSize pixels, int dpi = 96);
};
