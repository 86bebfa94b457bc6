// Makes the vehicle database that the start-up benchmark opens: "Kestrum.Vhl" in the given
// folder, made as the program makes it, holding the given number of designs. startup.sh points
// the program's data folder there.
//   startup_fill FOLDER DESIGNS
#include "BenchDesigns.h"
#include "PlainVehicleDb.h"
#include "ScriptedUi.h"

#include "platform/Database.h"
#include "platform/Program.h"
#include "vehicledb/VehicleDb.h"

#include <QCoreApplication>
#include <QFileInfo>

#include <cstdio>

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: startup_fill FOLDER DESIGNS\n");
        return 2;
    }
    bool ok = false;
    const int designs = QString::fromLocal8Bit(argv[2]).toInt(&ok);
    if (!ok || designs < 0) {
        std::fprintf(stderr, "DESIGNS is a count\n");
        return 2;
    }
    ScriptedUi ui;
    const PlainVehicleDb plain(ui, ProgramFolders(QString::fromLocal8Bit(argv[1])));
    const QString path = plain.db.defaultPath();
    makeVehicleFile(path);
    if (!QFileInfo::exists(path)) {
        std::fprintf(stderr, "no database was made at %s\n", qPrintable(path));
        return 1;
    }
    Database db = Database::open(path);
    bench::fillDesigns(db, designs, 4, 20, 2);
    return 0;
}
