// A vehicle database of 10,000 designs: refreshing the vehicle list, saving a new design,
// overwriting one, opening one into a design window and deleting one, each against a floor
// measured in the same run: a bare SQLite read of the same rows (every field of every row read
// as text, no record set, no order, no list lines). Each operation is the whole command as the
// user starts it, with the list refilled afterwards where the command does that.

#include "BenchDesigns.h"
#include "BenchTiming.h"
#include "ScriptedUi.h"

#include "catalogue/WeaponData.h"
#include "design/ui/frmVHL.h"
#include "platform/Database.h"
#include "platform/Program.h"
#include "platform/SettingsStore.h"
#include "platform/ui/LoadedWindows.h"
#include "shell/ui/Application.h"
#include "shell/ui/frmTool.h"
#include "TestPrinter.h"
#include "vehicledb/StoredDesign.h"
#include "vehicledb/StoredDesignCodec.h"
#include "vehicledb/VehicleDb.h"
#include "vehicledb/VehicleList.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

// main checks that the refreshed list holds exactly this many lines before any timing.
constexpr int kDesigns = 10000;
constexpr int kRepeats = 15;
// The median time of kRepeats runs of `body`, in ms; `between` runs ahead of each, off the clock.
double timeIt(const bench::Step& body, const bench::Step& between = {}) {
    return bench::medianMs(kRepeats, body, between);
}

// The floor: every field of every row read through SQLite's own calls into texts.
double bareRead(const QString& path) {
    // Each run opens the file read-only, steps through every row and closes it again, so opening
    // is inside the floor.
    return timeIt([&path] {
        sqlite3* db = nullptr;
        sqlite3_open_v2(QFile::encodeName(path).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
        sqlite3_stmt* st = nullptr;
        sqlite3_prepare_v2(db, "SELECT * FROM tblVehicles", -1, &st, nullptr);
        qint64 chars = 0;
        while (sqlite3_step(st) == SQLITE_ROW) {
            for (int c = 0; c < sqlite3_column_count(st); ++c) {
                const void* text = sqlite3_column_text16(st, c);
                const QString value =
                    QString::fromUtf16(static_cast<const char16_t*>(text), sqlite3_column_bytes16(st, c) / 2);
                chars += value.size();
            }
        }
        sqlite3_finalize(st);
        sqlite3_close(db);
        // Summing the lengths gives the loop a result that is used, and an empty table is
        // reported.
        if (chars == 0) std::fprintf(stderr, "nothing read\n");
    });
}

void fill(const QString& path) {
    Database db = Database::open(path);
    bench::fillDesigns(db, kDesigns, 3, 10, 1);
}

} // namespace

int main(int argc, char* argv[]) {
    // Offscreen unless a platform is set, so the benchmark needs no display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    // The weapon data file is copied into the temporary program folder; zStartUp fails without it.
    QFile::copy(QStringLiteral(KESTRUM_BIN_DIR "/WeapData.Bin"),
                dir.filePath(QStringLiteral("WeapData.Bin")));
    ScriptedUi ui;

    TestPrinter printer;
    Application application(printer, ui, ProgramFolders(dir.path()),
                            dir.filePath(QStringLiteral("settings.ini")));

    frmTool tool(application);
    if (!tool.zStartUp()) {
        std::fprintf(stderr, "The weapon data file is missing beside the build's program.\n");
        return 1;
    }
    // The designs are written into the database file the application uses, then the list is
    // refreshed to show them.
    const QString path = application.vehicles().defaultPath();
    fill(path);
    application.vehicles().zRefreshOpenDialog(true);
    if (application.vehicles().list().count() != kDesigns) {
        std::fprintf(stderr, "the list holds %d lines\n", application.vehicles().list().count());
        return 1;
    }

    const double floor = bareRead(path);
    const double refresh = timeIt([&] { application.vehicles().zRefreshOpenDialog(true); });

    // One design window serves both the save and the overwrite steps.
    frmVHL* w = tool.zNewVehicle();
    int saved = 0;
    const double saveNew = timeIt([&] {
        // A fresh name each run, "New design 1", "New design 2" and so on, makes every save a new
        // design.
        w->sheet().TName_Change(QStringLiteral("New design %1").arg(++saved));
        w->sheet().zDoSave();
    });
    // The name stays that of the last save, so each run overwrites; a Yes is queued off the clock
    // for the question the save asks.
    const double overwrite = timeIt([&] { w->sheet().zDoSave(); }, [&] { ui.answer(MsgAnswer::Yes); });
    // The line in the middle of the list, index 5000, is chosen before every open.
    const QString line = application.vehicles().list().lines().at(kDesigns / 2);
    const double open = timeIt([&] { application.vehicles().zOpenVhl(); },
                               [&] {
                                   // Design windows other than w are deleted before each run, so
                                   // opened windows do not pile up between runs.
                                   for (QWidget* other : application.loadedWindows().newestFirst())
                                       if (auto* d = qobject_cast<frmVHL*>(other); d && d != w) delete d;
                                   ui.chooseVehicleLine(line);
                               });
    int deleteAt = 0;
    const double remove =
        timeIt([&] { application.vehicles().zDeleteVhl(); },
               [&] {
                   // The list is read again each run because every delete shortens it.
                   ui.chooseVehicleLine(application.vehicles().list().lines().at(deleteAt++ * 7));
                   ui.answer(MsgAnswer::Yes);
               });
    // Design windows still open are counted for the summary line.
    const QList<QWidget*> windows = application.loadedWindows().newestFirst();
    const int opened = static_cast<int>(std::count_if(
        windows.begin(), windows.end(), [](QWidget* x) { return qobject_cast<frmVHL*>(x) != nullptr; }));

    std::printf("vehicle database of %d designs (median of %d runs)\n", kDesigns, kRepeats);
    std::printf("  floor: bare SQLite read of every row : %8.3f ms\n", floor);
    // Prints one timed step with its ratio to the floor and its share of a 60 Hz frame.
    auto line_ = [&](const char* what, double ms, const char* goal) {
        std::printf("  %-36s: %8.3f ms  %6.2fx floor  %6.1f %% of a 60 Hz frame  (%s)\n", what, ms,
                    ms / floor, bench::frameShare(ms), goal);
    };
    line_("refresh the vehicle list", refresh, "goal <= 2x floor");
    line_("save a new design", saveNew, "goal < half a frame");
    line_("overwrite a design", overwrite, "goal < half a frame");
    line_("open a design into a window", open, "goal < 1 frame");
    line_("delete a design", remove, "goal < half a frame");
    std::printf("  messages shown: %d, unanswered questions: %d, design windows: %d\n",
                static_cast<int>(ui.messages.size()), ui.unscripted, opened);
    for (int i = 0; i < ui.messages.size() && i < 3; ++i)
        std::printf("  message: %s\n", qPrintable(ui.messages.at(i).title + QStringLiteral(": ") +
                                                  ui.messages.at(i).text.left(120)));
    // Every design window is marked saved so none holds unsaved changes when the program ends.
    for (QWidget* other : application.loadedWindows().newestFirst())
        if (auto* d = qobject_cast<frmVHL*>(other)) d->sheet().setWSaved(true);
    return 0;
}
