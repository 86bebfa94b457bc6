#include "shell/ui/Application.h"

#include "design/DesignSheet.h"
#include "platform/UserInterface.h"
#include "reports/ui/RecordSheetPreview.h"
#include "shell/DesignFile.h"
#include "shell/ui/CompareDesigns.h"
#include "vehicledb/StoredDesignCodec.h"

bool Application::saveDesign(DesignSheet& sheet) {
    return m_vehicles.zDoSave(sheet);
}

bool Application::isOpenDatabase(const QString& path) const {
    return m_vehicles.isOpenDatabase(path);
}

void Application::zGenVhlCost(const DesignSheet& sheet) {
    m_reports.zGenVhlCost(sheet);
}

void Application::zGenVhlStats(const DesignSheet& sheet) {
    m_reports.zGenVhlStats(sheet);
}

void Application::clearGraph() {
    m_reports.clearGraph();
}

void Application::zPrintPreview(DesignSheet& sheet) {
    RecordSheetPreview::zShowPreview(sheet, m_printer);
}

void Application::compareDesign(const DesignSheet& sheet) {
    CompareDesigns::withOpenDesign(*this, sheet);
}

QString Application::openDatabase() const {
    return m_vehicles.dbVehicles().isOpen() ? m_vehicles.dbVehicles().path() : QString();
}

void Application::keepUnsaved(int window, const DesignSheet& sheet) {
    // A design never stored belongs to the database it would be saved into now.
    const DesignSheet::StoredPlace& place = sheet.storedPlace();
    const DesignRecovery::Note note{place.database.isEmpty() ? openDatabase() : place.database, place.name,
                                    place.base, QDateTime::currentDateTimeUtc()};
    try {
        m_recovery.keep(window, StoredDesignCodec::fromSheet(sheet), note);
        m_keepFailed.remove(window);
    } catch (const FileProblem& problem) {
        // The design stays in its window; a box at every pause in typing would only get in the
        // way, so the log says it, once for each window.
        if (!m_keepFailed.contains(window))
            m_ui.log().zWriteLog(QStringLiteral("Unsaved design not kept: ") + problem.text);
        m_keepFailed.insert(window);
    }
}

void Application::dropUnsaved(int window) {
    m_recovery.drop(window);
    m_keepFailed.remove(window);
}
