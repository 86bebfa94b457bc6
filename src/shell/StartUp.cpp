#include "shell/StartUp.h"

#include "catalogue/WeaponData.h"
#include "platform/Log.h"
#include "platform/Program.h"
#include "platform/Status.h"
#include "shell/Settings.h"
#include "vehicledb/VehicleDb.h"

bool StartUp::zRun(StartUpHost& host) {
    // The log comes first so that every later failure can be written to it.
    zStartLog();
    host.setCaption(Program::applicationTitle());
    host.setStartingUp(true);
    // The main window's settings are read before it is shown at its stored place.
    const Settings::Position place = Settings::zReadINI();
    host.placeMainWindow(place.left, place.top);
    host.showMainWindow();
    // From here on the user sees the status line; each text also lets the windows repaint.
    zSetStatus(QStringLiteral("Loading cost sheet..."));
    host.loadCostWindow();
    zSetStatus(QStringLiteral("Loading stats sheet..."));
    host.loadStatsWindow();

    WeaponData::zLoadWeaponData();
    if (WeaponData::wWeapDataFailed) {
        // The loader has told the user and written the log; the program cannot design
        // anything without its catalogue. The toolbar stays inert while the window closes.
        host.closeMainWindow();
        return false;
    }
    // The last or the default vehicle database, created when missing.
    VehicleDb::zOpenDB(QStringLiteral("Default DB"));
    if (!host.deliverPendingInput()) return false;
    host.setStartingUp(false);
    return true;
}
