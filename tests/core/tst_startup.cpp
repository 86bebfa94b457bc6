/*
 * Tests two start-up decisions made before any window opens. StartUp::windowedFile picks from the
 * command-line arguments the file the windows should open. StartUp::zOpenNamedDatabase opens a
 * named vehicle database or refuses it. Each test gets a fresh temporary folder and a
 * PlainVehicleDb over a ScriptedUi, whose recorded messages show what the user would have been
 * told.
 */
#include "PlainVehicleDb.h"
#include "ScriptedUi.h"

#include "platform/Program.h"
#include "shell/StartUp.h"
#include "vehicledb/VehicleDb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// What the start-up decides on its own, without windows: which arguments name a file for the
// windows, and which files it opens as a vehicle database. The start-up's steps with the main
// window are tested with it (tst_frmtool).
class tst_StartUp : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void windowedFile_data();
    void windowedFile();
    void namedDatabaseOpenedOrRefusedWithOneBox_data();
    void namedDatabaseOpenedOrRefusedWithOneBox();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedUi> m_ui;
    std::unique_ptr<PlainVehicleDb> m_plain;
};

void tst_StartUp::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    m_ui = std::make_unique<ScriptedUi>();
    m_plain = std::make_unique<PlainVehicleDb>(*m_ui, ProgramFolders(m_dir->path()));
}

// The database goes before the UI it reports to. m_dir stays until the next init replaces it.
void tst_StartUp::cleanup() {
    m_plain.reset();
    m_ui.reset();
}

// A single argument that is neither empty, nor a command such as "list", nor starting with '-'
// names a file, whatever its ending and whether or not it exists ("designs/Force" does not). A
// command word, even one followed by a file, leaves the windows without a file.
void tst_StartUp::windowedFile_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<bool>("windowed");
    // clang-format off
    QTest::newRow("no argument")            << QStringList{}                          << false;
    QTest::newRow("database")               << QStringList{"Force.vhl"}               << true;
    QTest::newRow("any letter case")        << QStringList{"FORCE.VHL"}               << true;
    QTest::newRow("a path")                 << QStringList{"designs/Force"}           << true;
    QTest::newRow("an existing file")       << QStringList{"notes.txt"}               << true;
    QTest::newRow("a command")              << QStringList{"list"}                    << false;
    QTest::newRow("a command with a file")  << QStringList{"list", "Force.vhl"}       << false;
    QTest::newRow("an option")              << QStringList{"--help"}                  << false;
    QTest::newRow("a dash first")           << QStringList{"-x.vhl"}                  << false;
    QTest::newRow("empty")                  << QStringList{""}                        << false;
    // clang-format on
}

void tst_StartUp::windowedFile() {
    QFETCH(QStringList, arguments);
    QFETCH(bool, windowed);
    const QString before = QDir::currentPath();
    // Relative arguments are resolved against the current folder, so it is switched to the
    // temporary one and notes.txt is made there.
    QVERIFY(QDir::setCurrent(m_dir->path()));
    QFile notes(QStringLiteral("notes.txt"));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.close();
    const QString file = StartUp::windowedFile(arguments);
    // Restored before comparing, so a failed QCOMPARE does not leave the process in the temporary
    // folder.
    QDir::setCurrent(before);
    // A file is expected to come back as the first argument made absolute within the temporary
    // folder.
    QCOMPARE(file, windowed ? QDir(m_dir->path()).filePath(arguments.first()) : QString());
}

void tst_StartUp::namedDatabaseOpenedOrRefusedWithOneBox_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("why"); // empty: opened
    // clang-format off
    QTest::newRow("vehicle database") << "Force.vhl"  << "";
    QTest::newRow("missing")          << "Gone.vhl"   << "there is no such file";
    QTest::newRow("a folder")         << "Folder.vhl" << "it is not a file";
    QTest::newRow("a text")           << "Notes.vhl"  << "it is not a vehicle database";
    // clang-format on
}

void tst_StartUp::namedDatabaseOpenedOrRefusedWithOneBox() {
    QFETCH(QString, name);
    QFETCH(QString, why);
    const QDir dir(m_dir->path());
    // Force.vhl is made as a real vehicle database, for the row that must open.
    m_plain->db.zMakeNewVhlDB(dir.filePath(QStringLiteral("Open.vhl")));
    m_plain->db.zMakeNewVhlDB(dir.filePath(QStringLiteral("Force.vhl")));
    // With the last database cleared, zOpenDB falls to the default database. That gives a refusal
    // something open to leave untouched, and strLastDB a known value.
    m_plain->db.setStrLastDB(QString());
    m_plain->db.zOpenDB(QStringLiteral("Default DB")); // makes and opens the default one
    // The folder and the text file both carry the .vhl ending, so a refusal must come from what
    // they are, not from their name.
    QVERIFY(dir.mkdir(QStringLiteral("Folder.vhl")));
    QFile notes(dir.filePath(QStringLiteral("Notes.vhl")));
    QVERIFY(notes.open(QIODevice::WriteOnly));
    notes.write("a shopping list, not a database\n");
    notes.close();
    // Messages from the setup are dropped, so only those from the call under test are counted.
    m_ui->messages.clear();

    const QString path = dir.filePath(name);
    // Returns true exactly when the file was opened.
    QCOMPARE(StartUp::zOpenNamedDatabase(m_plain->db, path), why.isEmpty());

    if (why.isEmpty()) {
        QVERIFY(m_plain->db.isOpenDatabase(path));
        QCOMPARE(m_plain->db.strLastDB(), path);
        QVERIFY(m_ui->messages.isEmpty());
        return;
    }
    // One plain box naming the file and why; the database that was open stays open.
    QCOMPARE(m_ui->messages.size(), 1);
    QCOMPARE(m_ui->messages.at(0).title, QStringLiteral("Open Vehicle Database"));
    QVERIFY(m_ui->messages.at(0).text.startsWith(path));
    QVERIFY2(m_ui->messages.at(0).text.contains(why), qPrintable(m_ui->messages.at(0).text));
    // The message must give the specific reason, not a generic "Bad call" text.
    QVERIFY(!m_ui->messages.at(0).text.contains(QStringLiteral("Bad call")));
    QVERIFY(m_plain->db.isOpenDatabase(m_plain->db.defaultPath()));
    QCOMPARE(m_plain->db.strLastDB(), m_plain->db.defaultPath());
}

QTEST_GUILESS_MAIN(tst_StartUp)
#include "tst_startup.moc"
