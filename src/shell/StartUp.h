#pragma once

#include <QString>

// What the start-up needs from the main window: it runs before any other window exists.
class StartUpHost {
public:
    virtual ~StartUpHost() = default;
    virtual void setCaption(const QString& caption) = 0;
    // Places the main window (twips) before it is shown.
    virtual void placeMainWindow(int leftTwips, int topTwips) = 0;
    virtual void showMainWindow() = 0;
    // Closes the main window, which runs the shutdown and ends the program.
    virtual void closeMainWindow() = 0;
    // Hands the clicks made during start-up to the windows while the toolbar still ignores
    // them (the status line lets windows repaint but holds user input back). Returns false
    // when one of them closed the main window.
    virtual bool deliverPendingInput() = 0;
    // Load the shared cost and statistics windows without showing them.
    virtual void loadCostWindow() = 0;
    virtual void loadStatsWindow() = 0;
    // Set from just before the settings are read until the vehicle database is open; the
    // toolbar ignores clicks meanwhile.
    virtual void setStartingUp(bool startingUp) = 0;
};

// The program's start: the steps run in a fixed order, each calling into its subsystem.
class StartUp {
public:
    // Runs the start-up. Returns false when the program ended during it (the weapon data could
    // not be loaded); the main window has then been closed.
    static bool zRun(StartUpHost& host);
};
