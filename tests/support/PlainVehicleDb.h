#pragma once

#include "ScriptedUi.h"

#include "platform/ProgramFolders.h"
#include "vehicledb/DesignWindows.h"
#include "vehicledb/VehicleDb.h"

#include <QtGlobal>

// Design windows for a vehicle database that never opens a design: tests that only make, open
// or list files. Opening a design through them is a mistake in the test.
class NoDesignWindows final : public DesignWindows {
public:
    DesignSheet& zNewHiddenWindow() override { qFatal("this test opens no design window"); }
    void zShowWindow(DesignSheet&) override {}
    void zDiscardWindow(DesignSheet&) override {}
    QList<DesignSheet*> zOpenSheets() override { return {}; }
    void zBringToFront(DesignSheet&) override {}
    void zRetitleWindows() override {}
    void zDatabaseOpened(const QString&, const QString& caption) override { lastCaption = caption; }

    QString lastCaption;
};

// A vehicle database and the windows it works with, for a test that needs no design window; it
// asks and tells through ui, and its default database lies in the data folder of folders.
struct PlainVehicleDb {
    PlainVehicleDb(UserInterface& ui, const ProgramFolders& folders)
        : folders(folders), db(windows, ui, this->folders) {}

    ProgramFolders folders;
    NoDesignWindows windows;
    VehicleDb db;
};

// Makes a new, empty vehicle database file at path, as File > New Database does, without a word
// to the test's own interface.
inline void makeVehicleFile(const QString& path) {
    ScriptedUi quiet;
    PlainVehicleDb plain(quiet, ProgramFolders());
    plain.db.zMakeNewVhlDB(path);
}
