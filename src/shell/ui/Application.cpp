#include "shell/ui/Application.h"

#include "reports/ui/RecordSheetPreview.h"
#include "shell/ui/CompareDesigns.h"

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
