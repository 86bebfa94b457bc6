#pragma once

#include "shell/DesignRecovery.h"

#include <QWidget>

class frmTool;
class frmVHL;
class QLabel;
class QPushButton;
class QTreeWidget;

// "Recover Designs": the unsaved designs that an earlier run left behind, each with its name,
// database and the time it was kept, to restore (a design window with the design, unsaved) or
// discard. Files that could not be read are named, as they were set aside. While the window is
// open it holds the designs' files, so no other copy of the program offers them meanwhile; what
// is neither restored nor discarded when it closes is offered again at the next start.
class frmRecover : public QWidget {
    Q_OBJECT
public:
    // Looks for designs left behind and shows the window when there are any; when there are
    // only unreadable files, a message names them. Returns the window, or none.
    static frmRecover* offer(frmTool& tool);

    frmRecover(frmTool& tool, DesignRecovery::LeftBehind found);
    ~frmRecover() override;

    // Restores the chosen designs, each in a design window of its own; returns the windows.
    QList<frmVHL*> restoreChosen();
    // Discards the chosen designs once the user confirms.
    void discardChosen();

private:
    frmVHL* restore(const DesignRecovery::Kept& kept);
    QList<int> chosenRows() const;
    void removeRows(const QList<int>& rows);
    void fillList();

    frmTool& m_tool;
    DesignRecovery::LeftBehind m_found;
    QTreeWidget* lvRecovered = nullptr;
    QLabel* LUnreadable = nullptr;
    QPushButton* PButRestore = nullptr;
    QPushButton* PButDiscard = nullptr;
    QPushButton* PButClose = nullptr;
};
