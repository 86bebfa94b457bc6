#pragma once

#include <QList>
#include <QString>

class DesignSheet;

// The windows the vehicle database works with: retrieval gets a design window to fill from them,
// and they show which database is open. They live above the core, so the application hands its
// windows to the vehicle database it makes, and tests hand plain sheets.
class DesignWindows {
public:
    virtual ~DesignWindows() = default;

    // A new design window at the next cascade position, not yet shown; its sheet.
    virtual DesignSheet& zNewHiddenWindow() = 0;
    // Shows the window of a filled sheet (not modal); it is the user's from now on.
    virtual void zShowWindow(DesignSheet& sheet) = 0;
    // Takes away the window of a sheet whose filling failed, so no half-built design stays.
    virtual void zDiscardWindow(DesignSheet& sheet) = 0;

    // The sheets of the design windows the user has, oldest first: a stored design that one of
    // them shows already is not opened a second time.
    virtual QList<DesignSheet*> zOpenSheets() = 0;
    // Brings the window of a sheet to the front, restored when it was minimised.
    virtual void zBringToFront(DesignSheet& sheet) = 0;
    // Every design window shows its title again: the open database changed, and a title names
    // the file of a design that is not stored in the open one.
    virtual void zRetitleWindows() = 0;
    // A database was opened from path: the main window's caption, and the recent databases.
    virtual void zDatabaseOpened(const QString& path, const QString& caption) = 0;
};
