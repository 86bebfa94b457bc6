#pragma once

#include <QList>

class DesignSheet;

// How retrieval gets a design window to fill: the windows live above the core, so the
// application installs them here (VehicleDb::setDesignWindows) and tests install plain sheets.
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
};
