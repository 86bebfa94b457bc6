#pragma once

#include "platform/Printer.h"

#include <QPrinter>

// The system printer behind Qt's printer dialog. One QPrinter lives as long as this object, so
// the choices made in the dialog (printer, paper, a PDF file as output) are offered again.
class QtPrinter final : public Printer {
public:
    QtPrinter();

    Result print(const QString& documentName, int pageCount, const PaintPage& paintPage) override;

    // The printer the dialog edits.
    QPrinter& printer() { return m_printer; }

private:
    // Puts the page's origin at the corner of the printable area, a PDF page's a quarter inch in.
    void keepOffTheEdges();

    QPrinter m_printer;
};
