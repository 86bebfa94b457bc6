#include "shell/StartUp.h"

#include "catalogue/WeaponData.h"
#include "library/KError.h"
#include "platform/FileDialog.h"
#include "platform/FileDialogs.h"
#include "platform/Program.h"
#include "platform/ProgramFolders.h"
#include "platform/Status.h"
#include "platform/UserInterface.h"
#include "shell/Settings.h"
#include "shell/StartUpFolders.h"
#include "vehicledb/VehicleDb.h"
#include "vehicledb/VehicleFile.h"

#include <QDir>
#include <QFileInfo>

namespace {

const QString kOpenTitle = QStringLiteral("Open Vehicle Database");

// Why path cannot be opened as a vehicle database; empty when it can.
QString refusal(const QString& path) {
    const QFileInfo info(path);
    if (!info.exists()) return QStringLiteral("there is no such file");
    if (!info.isFile()) return QStringLiteral("it is not a file");
    try {
        VehicleFile::open(path).close();
    } catch (const KError& error) {
        return QStringLiteral("it is not a vehicle database (%1)").arg(error.text());
    }
    return QString();
}

// The data folder cannot hold the default database: the user opens or makes one elsewhere,
// or quits. No design window opens before a database is open, so nothing is designed that
// could not be saved. False when the user quit.
bool zOpenElsewhere(VehicleDb& vehicles, const StartUpFolders::FolderCheck& folder) {
    const QString text =
        QStringLiteral("Vehicle Kestrum keeps your designs in the folder") + QStringLiteral("\n\n") +
        vehicles.folders().dataFolder() + QStringLiteral("\n\n") +
        QStringLiteral("but that folder cannot be used (") + folder.reason + QStringLiteral(").") +
        QStringLiteral("\n\n") +
        QStringLiteral(
            "Open a vehicle database kept elsewhere, or make a new one in a folder you can write to.");
    const QStringList buttons{QStringLiteral("Open Database..."), QStringLiteral("New Database..."),
                              QStringLiteral("Quit")};
    for (;;) {
        const int choice = vehicles.ui().askChoice(text, QStringLiteral("Designs cannot be kept"),
                                                   MsgIcon::Exclamation, buttons);
        if (choice == 0) {
            // A dialog of its own, so that a cancel never brings back an earlier choice.
            FileDialog dialog(vehicles.ui());
            const QString path = zGetOpenFile(
                dialog, kOpenTitle, QStringLiteral("All Files (*.*)|*.*|Vehicle Databases (*.vhl)|*.vhl"), 2,
                QString(), QDir::homePath());
            if (!path.isEmpty()) StartUp::zOpenNamedDatabase(vehicles, path);
        } else if (choice == 1) {
            vehicles.zMakeNewVhlDB();
        } else {
            return false;
        }
        if (vehicles.dbVehicles().isOpen()) return true;
    }
}

} // namespace

bool StartUp::zRun(StartUpHost& host, Catalogue& catalogue, Settings& settings, VehicleDb& vehicles,
                   const QString& givenFile) {
    UserInterface& ui = vehicles.ui();
    const ProgramFolders& folders = vehicles.folders();
    // The data folder is made ready and the log started in it as soon as the main window is
    // up, which is all the user waits for: neither is seen, and what the user must know about
    // the folder is told later. A failure before then starts them first, so that its report
    // is written to the log.
    StartUpFolders::FolderCheck folder;
    StartUpFolders::OldDatabaseMove move;
    const auto prepareDataFolder = [&] {
        folder = StartUpFolders::prepareDataFolder(folders.dataFolder());
        // Earlier versions kept it beside the program, which is the weapon data's folder in a
        // build.
        if (folder.usable)
            move = StartUpFolders::moveOldDefaultDatabase(folders.folder(), folders.dataFolder());
        ui.log().zStartLog(folders.dataFolder());
    };
    try {
        host.setCaption(Program::applicationTitle());
        host.setStartingUp(true);
        // The main window's settings are read before it is shown at its stored place.
        const Settings::Position place = settings.zReadINI();
        host.placeMainWindow(place.left, place.top);
        host.showMainWindow();
    } catch (...) {
        prepareDataFolder();
        throw;
    }
    prepareDataFolder();
    // From here on the user sees the status line; each text also lets the windows repaint.
    zSetStatus(ui, QStringLiteral("Loading cost sheet..."));
    host.loadCostWindow();
    zSetStatus(ui, QStringLiteral("Loading stats sheet..."));
    host.loadStatsWindow();

    WeaponData::zLoadWeaponData(catalogue, ui, folders.folder());
    if (catalogue.wWeapDataFailed) {
        // The loader has told the user and written the log; the program cannot design
        // anything without its catalogue. The toolbar stays inert while the window closes.
        host.closeMainWindow();
        return false;
    }
    if (move.outcome != StartUpFolders::OldDatabaseMove::Outcome::NothingToMove) {
        const bool failed = move.outcome == StartUpFolders::OldDatabaseMove::Outcome::Failed;
        ui.tell(move.text(), move.title(), failed ? MsgIcon::Exclamation : MsgIcon::Information);
        if (failed) ui.log().zWriteLog(move.text());
    }

    if (givenFile.isEmpty() || !zOpenNamedDatabase(vehicles, givenFile)) {
        const QString last = vehicles.strLastDB();
        // The last database or the default one, created when missing; where the default one
        // cannot be kept, only a last database that is still there is tried before the user
        // is asked, so that no failure to make a file is reported before the plain box.
        if (folder.usable || (!last.isEmpty() && QFileInfo(last).isFile()))
            vehicles.zOpenDB(QStringLiteral("Default DB"));
        if (!folder.usable && !vehicles.dbVehicles().isOpen() && !zOpenElsewhere(vehicles, folder)) {
            host.closeMainWindow();
            return false;
        }
    }
    if (!host.deliverPendingInput()) return false;
    host.setStartingUp(false);
    host.offerRecoveredDesigns();
    return true;
}

QString StartUp::windowedFile(const QStringList& arguments) {
    if (arguments.size() != 1) return QString();
    const QString& argument = arguments.constFirst();
    if (argument.isEmpty() || argument.startsWith(QLatin1Char('-'))) return QString();
    const bool looksLikeFile = argument.endsWith(QStringLiteral(".vhl"), Qt::CaseInsensitive) ||
                               argument.contains(QLatin1Char('/')) || QFileInfo(argument).isFile();
    return looksLikeFile ? QFileInfo(argument).absoluteFilePath() : QString();
}

bool StartUp::zOpenNamedDatabase(VehicleDb& vehicles, const QString& path) {
    if (const QString why = refusal(path); !why.isEmpty()) {
        vehicles.ui().tell(path + QStringLiteral("\n\n") + QStringLiteral("cannot be opened: ") + why +
                               QLatin1Char('.'),
                           kOpenTitle, MsgIcon::Stop);
        return false;
    }
    const QString previous = vehicles.strLastDB();
    vehicles.setStrLastDB(path);
    vehicles.zOpenDB(QStringLiteral("Default DB"));
    if (vehicles.isOpenDatabase(path)) return true;
    // The open reported its own failure; the database that was open stays the last one.
    vehicles.setStrLastDB(previous);
    return false;
}
