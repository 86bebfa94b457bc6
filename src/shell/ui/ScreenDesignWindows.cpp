/*
 * Puts the vehicle database's design windows on the screen. Each sheet is matched back to its
 * frmVHL by searching the loaded windows for the window that holds that sheet. A new window starts
 * hidden, at the main window's next cascade step, and is shown only by zShowWindow once its sheet
 * is filled. The main window is held by a guarded pointer, so placing and retitling are skipped
 * while it is absent.
 */
#include "shell/ui/ScreenDesignWindows.h"

#include "design/ui/frmVHL.h"
#include "platform/ui/LoadedWindows.h"
#include "platform/ui/Twips.h"
#include "platform/ui/WindowTitle.h"
#include "shell/RecentDatabases.h"
#include "shell/ui/frmTool.h"

namespace {

// The window holding this very sheet, newest first, or null when it has none.
frmVHL* windowOf(const LoadedWindows& loaded, DesignSheet& sheet) {
    for (QWidget* w : loaded.newestFirst()) {
        auto* design = qobject_cast<frmVHL*>(w);
        if (design && &design->sheet() == &sheet) return design;
    }
    return nullptr;
}

} // namespace

DesignSheet& ScreenDesignWindows::zNewHiddenWindow() {
    // The window is made but not shown, so the caller can fill its sheet first.
    auto* window = new frmVHL(m_services);
    m_loaded.add(window);
    if (m_tool) {
        // The next cascade step is reckoned from the main window's left, top and outer height in
        // twips.
        const QPoint place =
            m_tool->cascade().zNextStep(m_tool->leftTwips(), m_tool->topTwips(), m_tool->outerHeightTwips());
        window->place(Twips::point(place.x(), place.y()), m_tool);
    }
    return window->sheet();
}

void ScreenDesignWindows::zShowWindow(DesignSheet& sheet) {
    // A sheet with no window is passed over quietly.
    if (frmVHL* window = windowOf(m_loaded, sheet)) {
        // The design as stored is the state undo calls saved.
        window->markSavedState();
        window->zRefresh();
        window->show();
    }
}

void ScreenDesignWindows::zDiscardWindow(DesignSheet& sheet) {
    // Deleting null does nothing when the sheet has no window.
    delete windowOf(m_loaded, sheet);
}

QList<DesignSheet*> ScreenDesignWindows::zOpenSheets() {
    QList<DesignSheet*> sheets;
    for (QWidget* w : m_loaded.newestFirst()) {
        auto* design = qobject_cast<frmVHL*>(w);
        // Prepending while walking newest first gives oldest first; hidden windows, such as ones
        // not yet shown, are left out.
        if (design && design->isVisible()) sheets.prepend(&design->sheet());
    }
    return sheets;
}

void ScreenDesignWindows::zBringToFront(DesignSheet& sheet) {
    if (frmVHL* window = windowOf(m_loaded, sheet)) {
        window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
        window->raise();
        window->activateWindow();
    }
}

void ScreenDesignWindows::zRetitleWindows() {
    for (QWidget* w : m_loaded.newestFirst()) {
        // Every design window is refreshed, whether shown or hidden.
        if (auto* design = qobject_cast<frmVHL*>(w)) design->zRefresh();
    }
}

void ScreenDesignWindows::zDatabaseOpened(const QString& path, const QString& caption) {
    // The database opened goes to the front of the File menu's recent databases.
    RecentDatabases::add(m_store, path);
    if (m_tool) {
        m_tool->setWindowTitle(literalWindowTitle(caption));
        m_tool->refreshRecentMenu();
    }
}

void ScreenDesignWindows::setMainWindow(frmTool* tool) {
    m_tool = tool;
}
