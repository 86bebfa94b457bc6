#pragma once

#include "vehicledb/DesignWindows.h"

#include <QPointer>

class DesignServices;
class frmTool;

// The design windows on the screen, as the vehicle database opens them: new ones at the main
// window's next cascade position, saving and showing their reports through the services.
// Until the main window is there (or after it has gone) they open at the system's place and
// the caption goes nowhere.
class ScreenDesignWindows final : public DesignWindows {
public:
    explicit ScreenDesignWindows(DesignServices& services) : m_services(services) {}

    void setMainWindow(frmTool* tool);

    DesignSheet& zNewHiddenWindow() override;
    void zShowWindow(DesignSheet& sheet) override;
    void zDiscardWindow(DesignSheet& sheet) override;
    QList<DesignSheet*> zOpenSheets() override;
    void zBringToFront(DesignSheet& sheet) override;
    void zRetitleWindows() override;
    void zDatabaseOpened(const QString& path, const QString& caption) override;

private:
    DesignServices& m_services;
    QPointer<frmTool> m_tool;
};
