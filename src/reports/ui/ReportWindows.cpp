/*
 * Keeps one cost and one statistics window, created on first request, registered with the loaded
 * windows and reused for every design; each report is computed, shown in its window and run
 * modally.
 */
#include "reports/ui/ReportWindows.h"

#include "platform/ui/LoadedWindows.h"
#include "reports/CombatStats.h"
#include "reports/CostSheet.h"
#include "reports/ui/frmCost.h"
#include "reports/ui/frmStats.h"

// delete on a null QPointer does nothing, so a window already destroyed elsewhere is skipped.
ReportWindows::~ReportWindows() {
    delete m_cost.data();
    delete m_stats.data();
}

frmCost& ReportWindows::costWindow() {
    if (!m_cost) {
        m_cost = new frmCost(m_printer, m_ui);
        m_loaded.add(m_cost);
    }
    return *m_cost;
}

frmStats& ReportWindows::statsWindow() {
    if (!m_stats) {
        m_stats = new frmStats;
        m_loaded.add(m_stats);
    }
    return *m_stats;
}

void ReportWindows::zGenVhlCost(const DesignSheet& sheet) {
    const CostSheet bill = CostSheet::zGenVhlCost(sheet);
    frmCost& window = costWindow();
    window.showBill(bill);
    window.exec();
}

void ReportWindows::zGenVhlStats(const DesignSheet& sheet) {
    const CombatStats stats = CombatStats::zGenVhlStats(sheet);
    frmStats& window = statsWindow();
    window.showStats(stats);
    window.exec();
}

void ReportWindows::clearGraph() {
    if (m_stats) m_stats->clearGraph();
}
