#pragma once

#include "vehicledb/DesignWindows.h"

#include <QPointer>

class DesignServices;
class LoadedWindows;
class SettingsStore;
class frmTool;

// The design windows on the screen, as the vehicle database opens them: new ones at the main
// window's next cascade position, saving and showing their reports through the services.
// Until the main window is there (or after it has gone) they open at the system's place and
// the caption goes nowhere.
class ScreenDesignWindows final : public DesignWindows {
public:
    // The windows of the run join loaded; the list of recent databases is kept in store.
    ScreenDesignWindows(DesignServices& services, LoadedWindows& loaded, const SettingsStore& store)
        : m_services(services), m_loaded(loaded), m_store(store) {}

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
    LoadedWindows& m_loaded;
    const SettingsStore& m_store;
    QPointer<frmTool> m_tool;
};
