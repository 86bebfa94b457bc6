// Makes the vehicle database that the start-up benchmark opens: "Kestrum.Vhl" in the given
// folder, made as the program makes it, holding the given number of designs. startup.sh points
// the program's data folder there.
//   startup_fill FOLDER DESIGNS
#include "ScriptedUi.h"

#include "platform/Database.h"
#include "platform/Program.h"
#include "vehicledb/StoredDesign.h"
#include "vehicledb/StoredDesignCodec.h"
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
    Program::setFolder(QString::fromLocal8Bit(argv[1]));
    Program::setDataFolder(QString::fromLocal8Bit(argv[1]));
    ScriptedUi ui;
    const QString path = VehicleDb::defaultPath();
    VehicleDb::zMakeNewVhlDB(path);
    if (!QFileInfo::exists(path)) {
        std::fprintf(stderr, "no database was made at %s\n", qPrintable(path));
        return 1;
    }
    Database db = Database::open(path);
    const QString names[] = {QStringLiteral("Hunter"), QStringLiteral("Scout"), QStringLiteral("Warden"),
                             QStringLiteral("Striker")};
    db.transaction([&] {
        RecordSet rs = db.openRecordSet(StoredDesignCodec::table(), RecordSet::Updatable);
        for (int i = 0; i < designs; ++i) {
            StoredDesign d;
            d.base = QString::number(i % 2);
            d.level = QStringLiteral("0");
            d.type = QString::number(i % 4);
            d.name = QStringLiteral("%1 %2").arg(names[i % 4]).arg(i);
            d.tons = QString::number(5 * (1 + i % 20));
            d.speed = QStringLiteral("4");
            d.engine = QStringLiteral("0");
            d.heatSinks = QStringLiteral("0");
            d.frontArmour = d.rightArmour = d.leftArmour = d.rearArmour = QStringLiteral("4");
            d.turretArmour = QStringLiteral("0");
            d.armourType = QStringLiteral("0");
            d.hasTurret = QStringLiteral("0");
            d.weapons = QStringLiteral("Medium Laser;Front Side,Machine Gun;Rear Side,Cargo Space;Body;1");
            d.ammo = QStringLiteral("Machine Gun ammo;0.5;100");
            rs.addNew();
            StoredDesignCodec::write(d, rs);
            rs.update();
        }
    });
    return 0;
}
