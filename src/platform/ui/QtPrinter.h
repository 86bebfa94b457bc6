#pragma once

#include "platform/Printer.h"

#include <QPrinter>

#include <memory>

// The system printer behind Qt's printer dialog. One QPrinter lives as long as this object, so
// the choices made in the dialog (printer, paper, a PDF file as output) are offered again. It
// is made when first used: making it asks the system's print service for its printers, which
// the program's start need not wait for.
class QtPrinter final : public Printer {
public:
    QtPrinter();

    Result print(const QString& documentName, int pageCount, const PaintPage& paintPage) override;

    // The printer the dialog edits.
    QPrinter& printer();

private:
    // Puts the page's origin at the corner of the printable area, a PDF page's a quarter inch in.
    void keepOffTheEdges();

    std::unique_ptr<QPrinter> m_printer;
};
