#pragma once

#include <QPointer>

class frmCost;
class frmStats;

// The cost and statistics windows, one of each for the whole program: loaded on first use (the
// start-up loads them hidden), hidden after each use, destroyed with this object. Making one
// connects the design windows' "&Cost Sheet" and "S&tatistics" buttons and the clearing of the
// graph to them; destroying it disconnects them.
class ReportWindows {
public:
    ReportWindows();
    ~ReportWindows();
    ReportWindows(const ReportWindows&) = delete;
    ReportWindows& operator=(const ReportWindows&) = delete;

    // The program's report windows; nullptr while none exists.
    static ReportWindows* installed();

    frmCost& costWindow();
    frmStats& statsWindow();

private:
    QPointer<frmCost> m_cost;
    QPointer<frmStats> m_stats;
};
