#pragma once

#include "platform/Printer.h"

// The printer a test hands to the windows it makes once, pointed at the printer each test
// case prints on; pointed at none, it fails as a machine without a printer would.
class TestPrinter final : public Printer {
public:
    Printer* current = nullptr;

    Result print(const QString& documentName, int pageCount, const PaintPage& paintPage) override {
        if (!current) return {Outcome::Failed, QStringLiteral("no printer is available")};
        return current->print(documentName, pageCount, paintPage);
    }
};
