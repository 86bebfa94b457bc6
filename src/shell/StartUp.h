#pragma once

#include <QString>
#include <QStringList>

struct Catalogue;
class Settings;
class VehicleDb;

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
    // Offers the unsaved designs that an earlier run left behind when it ended without closing
    // its windows (a crash, a kill, a power cut); the last step, once a database is open.
    virtual void offerRecoveredDesigns() = 0;
};

// The program's start: the steps run in a fixed order, each calling into its subsystem.
class StartUp {
public:
    // Runs the start-up, loading the weapon data into catalogue, the settings into settings and
    // opening the database in vehicles. The user's data folder of vehicles is made ready, the log of
    // vehicles' user interface started in it and a default database left beside the program by an
    // earlier version moved into it right after the main window is shown (or before a failure is
    // reported, should showing it fail). Opens givenFile when one is given (the
    // file a file manager asked the program to open), else the last or the default vehicle database. Returns
    // false when the program ended during it (the weapon data could not be loaded, or no database could be
    // opened where designs can be saved and the user chose to quit); the main window has then been closed.
    static bool zRun(StartUpHost& host, Catalogue& catalogue, Settings& settings, VehicleDb& vehicles,
                     const QString& givenFile = QString());

    // The file named by the arguments of a run with windows: a single argument that is not an
    // option and names a file (an existing one, one ending in ".vhl" in any letter case, or a
    // path), made absolute. Empty for no argument and for a command of the command line.
    static QString windowedFile(const QStringList& arguments);

    // Opens path as the vehicle database, when it is one: anything else (a missing file, a
    // folder, a file of another kind) is refused with one box that says why, and what was open
    // stays open. True when path is the open database afterwards.
    static bool zOpenNamedDatabase(VehicleDb& vehicles, const QString& path);
};
