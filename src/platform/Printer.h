#pragma once

#include <QString>

#include <functional>

class QPainter;

// The system printer as a page printout needs it: the printer dialog, then one painter per page
// whose unit is one twip and whose origin is the top-left corner of the printable area. The
// application object holds the implementation over the real printer dialog and hands it to the
// windows that print; tests and the benchmarks hand them one that writes a PDF file.
class Printer {
public:
    enum class Outcome { Printed, Cancelled, Failed };
    struct Result {
        Outcome outcome = Outcome::Printed;
        // Why the printer failed, in words the user can read; empty unless Failed.
        QString reason;
    };
    // Paints page pageIndex (from 0) in twips.
    using PaintPage = std::function<void(QPainter& painter, int pageIndex)>;

    // The margin of a PDF page in inches: what most printers cannot print into, so that the
    // file prints whole on any of them.
    static constexpr double kPdfMarginInches = 0.25;

    virtual ~Printer() = default;

    // Shows the printer dialog and prints pageCount pages as one document. When the dialog's
    // output is a file, the same pages go into that file as PDF.
    virtual Result print(const QString& documentName, int pageCount, const PaintPage& paintPage) = 0;

    // Scales a painter that has begun on its device so that one unit is one twip.
    static void scaleToTwips(QPainter& painter);
};
