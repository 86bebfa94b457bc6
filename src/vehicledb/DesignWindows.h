#pragma once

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
};
