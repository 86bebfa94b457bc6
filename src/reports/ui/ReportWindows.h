#pragma once

#include <QPointer>

class DesignSheet;
class LoadedWindows;
class UserInterface;
class Printer;
class frmCost;
class frmStats;

// The cost and statistics windows, one of each for the whole program: loaded on first use (the
// start-up loads them hidden), hidden after each use, destroyed with this object. The
// application object owns it and sends the design windows' "&Cost Sheet" and "S&tatistics"
// buttons and the clearing of the graph here.
class ReportWindows {
public:
    // The cost window prints through printer and reports through ui; both windows join the
    // run's loaded windows.
    ReportWindows(Printer& printer, UserInterface& ui, LoadedWindows& loaded)
        : m_printer(printer), m_ui(ui), m_loaded(loaded) {}
    ~ReportWindows();
    ReportWindows(const ReportWindows&) = delete;
    ReportWindows& operator=(const ReportWindows&) = delete;

    frmCost& costWindow();
    frmStats& statsWindow();

    // The construction bill of the design in the cost window, shown modally.
    void zGenVhlCost(const DesignSheet& sheet);
    // The combat statistics of the design in the statistics window, shown modally.
    void zGenVhlStats(const DesignSheet& sheet);
    // Empties the statistics graph, when the window has been loaded.
    void clearGraph();

private:
    Printer& m_printer;
    UserInterface& m_ui;
    LoadedWindows& m_loaded;
    QPointer<frmCost> m_cost;
    QPointer<frmStats> m_stats;
};
