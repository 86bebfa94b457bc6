#include "reports/ui/ReportWindows.h"

#include "design/ReportRequests.h"
#include "platform/ui/LoadedWindows.h"
#include "reports/CombatStats.h"
#include "reports/CostSheet.h"
#include "reports/ui/frmCost.h"
#include "reports/ui/frmStats.h"

namespace {
ReportWindows* g_installed = nullptr;
}

ReportWindows::ReportWindows() {
    g_installed = this;
    ReportRequests::install(
        [this](const DesignSheet& sheet) {
            const CostSheet bill = CostSheet::zGenVhlCost(sheet);
            frmCost& window = costWindow();
            window.showBill(bill);
            window.exec();
        },
        [this](const DesignSheet& sheet) {
            const CombatStats stats = CombatStats::zGenVhlStats(sheet);
            frmStats& window = statsWindow();
            window.showStats(stats);
            window.exec();
        },
        [this] {
            if (m_stats) m_stats->clearGraph();
        });
}

ReportWindows::~ReportWindows() {
    if (g_installed == this) {
        g_installed = nullptr;
        ReportRequests::install({}, {}, {});
    }
    delete m_cost.data();
    delete m_stats.data();
}

ReportWindows* ReportWindows::installed() {
    return g_installed;
}

frmCost& ReportWindows::costWindow() {
    if (!m_cost) {
        m_cost = new frmCost;
        LoadedWindows::add(m_cost);
    }
    return *m_cost;
}

frmStats& ReportWindows::statsWindow() {
    if (!m_stats) {
        m_stats = new frmStats;
        LoadedWindows::add(m_stats);
    }
    return *m_stats;
}
