#pragma once

#include "catalogue/Catalogue.h"
#include "design/DesignServices.h"
#include "platform/Printer.h"
#include "platform/ProgramFolders.h"
#include "platform/SettingsStore.h"
#include "platform/ui/LoadedWindows.h"
#include "reports/ui/ReportWindows.h"
#include "shell/DesignRecovery.h"
#include "shell/Settings.h"
#include "shell/ui/ScreenDesignWindows.h"
#include "vehicledb/VehicleDb.h"

#include <QSet>

class frmTool;

// What lives for one run of the program with windows, and the services the design windows ask
// through: the program's folders, the weapon catalogue, the open vehicle database and the
// settings, the loaded windows, the cost and statistics windows and the record sheet preview,
// the printer they print on and the user interface everything asks and tells through. main()
// makes it, a window test makes its own; the main window and every design window it opens are
// handed it, so nothing reaches these services any other way.
class Application : public DesignServices {
public:
    // Printing goes to printer, questions and messages to ui; the weapon data is read from the
    // program folder of folders, what the user makes goes into its data folder, and the settings
    // are kept in settingsFile (the user's own file when none is given).
    Application(Printer& printer, UserInterface& ui, const ProgramFolders& folders,
                const QString& settingsFile = QString())
        : m_ui(ui), m_folders(folders), m_store(settingsFile), m_printer(printer),
          m_reports(printer, ui, m_loaded), m_windows(*this, m_loaded, m_store),
          m_vehicles(m_windows, ui, m_folders), m_settings(m_vehicles, m_store), m_recovery(m_folders) {}
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The weapon catalogue, loaded by the start-up.
    Catalogue& weapons() { return m_catalogue; }
    ReportWindows& reports() { return m_reports; }
    Printer& printer() { return m_printer; }
    VehicleDb& vehicles() { return m_vehicles; }
    Settings& settings() { return m_settings; }
    // The folders of the run; a test moves the data folder before the start-up.
    ProgramFolders& folders() { return m_folders; }
    // The windows of the run in the order they were loaded.
    LoadedWindows& loadedWindows() { return m_loaded; }

    // The main window for as long as it is there: retrieved designs open at its cascade, and
    // it shows the open database's caption.
    void attachMainWindow(frmTool* tool) { m_windows.setMainWindow(tool); }
    // The copies of unsaved designs this run keeps.
    DesignRecovery& recovery() { return m_recovery; }
    // The open vehicle database's file; empty while none is open.
    QString openDatabase() const;

    // DesignServices
    const Catalogue& catalogue() const override { return m_catalogue; }
    UserInterface& ui() override { return m_ui; }
    const SettingsStore& settingsStore() const override { return m_store; }
    bool saveDesign(DesignSheet& sheet) override;
    bool isOpenDatabase(const QString& path) const override;
    void zGenVhlCost(const DesignSheet& sheet) override;
    void zGenVhlStats(const DesignSheet& sheet) override;
    void clearGraph() override;
    void zPrintPreview(DesignSheet& sheet) override;
    void compareDesign(const DesignSheet& sheet) override;
    void keepUnsaved(int window, const DesignSheet& sheet) override;
    void dropUnsaved(int window) override;
    int newWindowNumber() override { return ++m_lastWindow; }

private:
    UserInterface& m_ui;
    ProgramFolders m_folders;
    SettingsStore m_store;
    Catalogue m_catalogue;
    Printer& m_printer;
    LoadedWindows m_loaded;
    ReportWindows m_reports;
    ScreenDesignWindows m_windows;
    VehicleDb m_vehicles;
    Settings m_settings;
    DesignRecovery m_recovery;
    // The windows whose copy failed to be written, reported once each.
    QSet<int> m_keepFailed;
    int m_lastWindow = 0;
};
