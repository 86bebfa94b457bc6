/*
 * Connects the main window to the vehicle database. attach gives VehicleDb two things: a
 * CascadedDesignWindows factory, and a caption handler that retitles the window and records the
 * database as recent. detach takes both away again and destroys the factory and the options
 * window. The factory makes each retrieved design as a hidden frmVHL at the main window's next
 * cascade step, and finds it again later by searching the loaded windows for the one that owns the
 * given sheet. Both objects sit in function-local statics.
 */
#include "shell/ui/VehicleCommands.h"

#include "design/ui/frmVHL.h"
#include "platform/ui/LoadedWindows.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowTitle.h"
#include "shell/RecentDatabases.h"
#include "shell/Settings.h"
#include "shell/ui/Application.h"
#include "shell/ui/frmSett.h"
#include "shell/ui/frmTool.h"
#include "vehicledb/DesignWindows.h"
#include "vehicledb/VehicleDb.h"

#include <memory>
#include <QPointer>

namespace {

// Searches newest first and compares addresses, so it finds the window that owns this very sheet.
// It returns nullptr when no loaded frmVHL owns it, and zDiscardWindow then deletes nullptr, which
// does nothing.
frmVHL* windowOf(DesignSheet& sheet) {
    for (QWidget* w : LoadedWindows::newestFirst()) {
        auto* design = qobject_cast<frmVHL*>(w);
        if (design && &design->sheet() == &sheet) return design;
    }
    return nullptr;
}

// Retrieved designs open as new design windows at the main window's next cascade position.
class CascadedDesignWindows final : public DesignWindows {
public:
    // m_tool is a QPointer. If the main window is destroyed first, new windows stay at their
    // default place instead of reading a dangling pointer.
    explicit CascadedDesignWindows(frmTool& tool) : m_app(tool.app()), m_tool(&tool) {}

    // The window is left hidden. zShowWindow later shows it and zDiscardWindow deletes it, and
    // both find it again by its sheet.
    DesignSheet& zNewHiddenWindow() override {
        auto* window = new frmVHL(m_app);
        if (m_tool) {
            // zNextStep takes the main window's left, top and outer height in twips and returns
            // the next cascade point in twips, which Twips::point converts for move.
            const QPoint place = m_tool->cascade().zNextStep(m_tool->leftTwips(), m_tool->topTwips(),
                                                             m_tool->outerHeightTwips());
            window->move(Twips::point(place.x(), place.y()));
        }
        return window->sheet();
    }
    void zShowWindow(DesignSheet& sheet) override {
        if (frmVHL* window = windowOf(sheet)) {
            // The design as stored is the state undo calls saved.
            window->markSavedState();
            window->zRefresh();
            window->show();
        }
    }
    void zDiscardWindow(DesignSheet& sheet) override { delete windowOf(sheet); }
    // Walking newest first and prepending puts the oldest window first. Windows not yet shown,
    // such as one from zNewHiddenWindow, are left out.
    QList<DesignSheet*> zOpenSheets() override {
        QList<DesignSheet*> sheets;
        for (QWidget* w : LoadedWindows::newestFirst()) {
            auto* design = qobject_cast<frmVHL*>(w);
            if (design && design->isVisible()) sheets.prepend(&design->sheet());
        }
        return sheets;
    }
    void zBringToFront(DesignSheet& sheet) override {
        if (frmVHL* window = windowOf(sheet)) {
            // Clearing only the minimized flag restores a minimized window and keeps a maximized
            // one maximized.
            window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
            window->raise();
            window->activateWindow();
        }
    }
    // Unlike zOpenSheets, this refreshes hidden frmVHL windows as well.
    void zRetitleWindows() override {
        for (QWidget* w : LoadedWindows::newestFirst()) {
            if (auto* design = qobject_cast<frmVHL*>(w)) design->zRefresh();
        }
    }

private:
    Application& m_app;
    QPointer<frmTool> m_tool;
};

// Created empty on first use and kept for the program's life. attach fills it and detach empties
// it.
std::unique_ptr<CascadedDesignWindows>& designWindows() {
    static std::unique_ptr<CascadedDesignWindows> windows;
    return windows;
}

// A QPointer clears itself when the window is destroyed elsewhere, so showOptions then builds a
// new one.
QPointer<frmSett>& optionsWindow() {
    static QPointer<frmSett> window;
    return window;
}

} // namespace

namespace VehicleCommands {

void attach(frmTool& tool) {
    designWindows() = std::make_unique<CascadedDesignWindows>(tool);
    // VehicleDb gets only the raw pointer; the static unique_ptr keeps ownership.
    VehicleDb::setDesignWindows(designWindows().get());
    // The handler may outlive the window. It skips the title and menu once the window is gone but
    // still records the database.
    QPointer<frmTool> guard(&tool);
    // The caption changes exactly when a database has been opened, the one strLastDB names:
    // it goes to the front of the File menu's recent databases.
    VehicleDb::setCaptionHandler([guard](const QString& caption) {
        if (guard) guard->setWindowTitle(literalWindowTitle(caption));
        RecentDatabases::add(VehicleDb::strLastDB());
        if (guard) guard->refreshRecentMenu();
    });
}

void detach(frmTool&) {
    // VehicleDb lets go of the factory before the factory is destroyed, so it is never left
    // pointing at a deleted object.
    VehicleDb::setDesignWindows(nullptr);
    VehicleDb::setCaptionHandler({});
    designWindows().reset();
    // data() is null if the window was never made or is already gone, and deleting null does
    // nothing.
    delete optionsWindow().data();
}

void showOptions(frmTool& tool) {
    QPointer<frmSett>& window = optionsWindow();
    // Built once with the main window's top and left in twips, then reused. exec returns when the
    // window is closed.
    if (!window) window = new frmSett({tool.topTwips(), tool.leftTwips()});
    window->exec();
}

void storeOnShutdown(frmTool& tool) {
    try {
        Settings::zStoreOnShutdown({tool.topTwips(), tool.leftTwips()});
    } catch (...) {
        // A store that cannot be written loses the positions, not the shutdown.
    }
}

} // namespace VehicleCommands
