#pragma once

#include "catalogue/Catalogue.h"
#include "design/DesignServices.h"
#include "platform/Printer.h"
#include "reports/ui/ReportWindows.h"

// What lives for one run of the program with windows, and the services the design windows ask
// through: the weapon catalogue, saving into the open vehicle database, the cost and statistics windows and
// the record sheet preview, and the printer they print on. main() makes it, a window test makes its own; the
// main window and every design window it opens are handed it, so nothing reaches these services any other
// way.
class Application : public DesignServices {
public:
    // Printing goes to printer.
    explicit Application(Printer& printer) : m_printer(printer), m_reports(printer) {}
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The weapon catalogue, loaded by the start-up.
    Catalogue& weapons() { return m_catalogue; }
    ReportWindows& reports() { return m_reports; }
    Printer& printer() { return m_printer; }

    // DesignServices
    const Catalogue& catalogue() const override { return m_catalogue; }
    bool saveDesign(DesignSheet& sheet) override;
    bool isOpenDatabase(const QString& path) const override;
    void zGenVhlCost(const DesignSheet& sheet) override;
    void zGenVhlStats(const DesignSheet& sheet) override;
    void clearGraph() override;
    void zPrintPreview(DesignSheet& sheet) override;

private:
    Catalogue m_catalogue;
    Printer& m_printer;
    ReportWindows m_reports;
};
