// A program killed in the middle of saving leaves a vehicle database that opens, holding every
// design whose save had returned, each complete. The test runs itself a second time as the
// program that saves, and kills that run with SIGKILL part way.
#include "tst_vehicledb_fixture.h"

#include "platform/Database.h"
#include "vehicledb/VehicleDb.h"
#include "vehicledb/VehicleList.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdio>
#include <memory>

namespace {

const char* kChildFolder = "KESTRUM_SAVING_CHILD_FOLDER";
constexpr int kDesigns = 100;

QString nameOf(int i) {
    return QStringLiteral("Design %1").arg(i);
}

int tonsOf(int i) {
    return 20 + 5 * (i % 5);
}

// The saving run: 100 designs into the folder's Kestrum.Vhl, a line on stdout after each save
// that returned.
int saveDesigns(const QString& folder) {
    ScriptedUi ui;
    Catalogue catalogue;
    WeaponData::zLoadWeaponData(catalogue, ui, folder);
    if (catalogue.wWeapDataFailed) return 2;
    StoringServices services(catalogue, ui);
    PlainVehicleDb plain(ui, ProgramFolders(folder));
    services.setVehicles(plain.db);
    plain.db.zOpenDB(QStringLiteral("Default DB"));
    for (int i = 1; i <= kDesigns; ++i) {
        DesignSheet s(services);
        s.loadNewDesign();
        while (s.wTonnage() < tonsOf(i))
            s.scrlTons(DesignSheet::Spin::Up);
        s.TName_Change(nameOf(i));
        ui.chooseLocation(QStringLiteral("Front Side"));
        s.setLvAvailIndex(vdb::availRow(s, QStringLiteral("Medium Laser")));
        s.zAddWeapon();
        if (!s.zDoSave()) return 3;
        std::printf("saved %d\n", i);
        std::fflush(stdout);
    }
    return 0;
}

} // namespace

class tst_VehicleDbKill : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void killedWhileSaving_data();
    void killedWhileSaving();
};

void tst_VehicleDbKill::killedWhileSaving_data() {
    QTest::addColumn<int>("killAfter");
    // clang-format off
    QTest::newRow("early")  << 5;
    QTest::newRow("middle") << 40;
    QTest::newRow("late")   << 85;
    // clang-format on
}

void tst_VehicleDbKill::killedWhileSaving() {
    QFETCH(int, killAfter);
    QTemporaryDir dir;
    {
        ScriptedUi ui;
        Catalogue catalogue;
        QVERIFY(vdb::loadCatalogue(dir.path(), catalogue, ui));
        makeVehicleFile(PlainVehicleDb(ui, ProgramFolders(dir.path())).db.defaultPath());
    }

    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QLatin1String(kChildFolder), dir.path());
    child.setProcessEnvironment(env);
    child.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(child.waitForStarted());
    int returned = 0;
    QByteArray pending;
    while (returned < killAfter) {
        QVERIFY2(child.waitForReadyRead(60000), "the saving run stopped answering");
        pending += child.readAllStandardOutput();
        int end;
        while ((end = pending.indexOf('\n')) >= 0) {
            const QByteArray line = pending.left(end);
            pending.remove(0, end + 1);
            if (line.startsWith("saved ")) returned = line.mid(6).toInt();
        }
    }
    child.kill(); // SIGKILL: no handler, no clean-up of any kind
    QVERIFY(child.waitForFinished());
    QCOMPARE(child.exitStatus(), QProcess::CrashExit);

    // The saves went to the log beside the file, which the kill left there.
    ScriptedUi ui;
    const ProgramFolders folders(dir.path());
    const QString file = PlainVehicleDb(ui, folders).db.defaultPath();
    QVERIFY(QFile::exists(file + QStringLiteral("-wal")));
    int stored = 0;
    {
        Database db = Database::open(file);
        db.verify();
        RecordSet rs = db.openRecordSet(QStringLiteral("tblVehicles"));
        stored = rs.recordCount();
        QVERIFY(stored >= returned);
        QVERIFY(stored <= kDesigns);
        int row = 0;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            ++row;
            // The rows are the saves in order, each with every field of its design.
            QCOMPARE(rs.text(QStringLiteral("Name")), nameOf(row));
            QCOMPARE(rs.text(QStringLiteral("Ton")), QString::number(tonsOf(row)));
            QCOMPARE(rs.text(QStringLiteral("Wpns")), QStringLiteral("Medium Laser;Front Side"));
            QCOMPARE(rs.text(QStringLiteral("HasTur")), QStringLiteral("0"));
            QCOMPARE(rs.text(QStringLiteral("Ammo")), QString());
        }
    }
    // And the program opens it as it is, and leaves it one file again when it has done.
    {
        PlainVehicleDb plain(ui, folders);
        plain.db.zOpenDB(QStringLiteral("Default DB"));
        QVERIFY(ui.messages.isEmpty());
        QCOMPARE(plain.db.list().count(), stored);
    }
    QVERIFY(!QFile::exists(file + QStringLiteral("-wal")));
    Database::openReadOnly(file).verify();
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QString folder = qEnvironmentVariable(kChildFolder);
    if (!folder.isEmpty()) return saveDesigns(folder);
    tst_VehicleDbKill test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_vehicledb_kill.moc"
