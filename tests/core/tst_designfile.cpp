// How the command line reads a vehicle database: the file is checked as the window checks it
// before anything of it is believed, and reading it changes nothing and leaves nothing behind.
#include "tst_vehicledb_fixture.h"

#include "design/DesignSheet.h"
#include "platform/Database.h"
#include "shell/DesignFile.h"
#include "vehicledb/StoredDesignCodec.h"
#include "vehicledb/VehicleDb.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTemporaryFile>
#include <QtTest>

#include <sqlite3.h>
#include <unistd.h>

namespace {

const QString kTable = QStringLiteral("tblVehicles");

QMap<QString, QString> plainRow(const QString& name) {
    return {{"Base", "0"}, {"Level", "0"},   {"Type", "0"}, {"Name", name},   {"Ton", "20"},
            {"Spd", "4"},  {"EngType", "0"}, {"HS", "0"},   {"FArm", "1"},    {"RArm", "1"},
            {"LArm", "1"}, {"RearArm", "1"}, {"TArm", "0"}, {"ArmType", "0"}, {"HasTur", "0"},
            {"Wpns", ""},  {"Ammo", ""}};
}

// A vehicle database as the program makes it, holding designs "Design 1" to "Design count".
void makeFile(const QString& path, int count) {
    Database db = Database::create(path);
    db.transaction([&] {
        db.defineTable(QStringLiteral("tblCertification"),
                       {{QStringLiteral("Certification"), FieldKind::ShortText}});
        db.defineTable(kTable, StoredDesignCodec::fields());
        RecordSet cert = db.openRecordSet(QStringLiteral("tblCertification"), RecordSet::Updatable);
        cert.addNew();
        cert.setField(QStringLiteral("Certification"), VehicleDb::certificationText());
        cert.update();
        RecordSet rs = db.openRecordSet(kTable, RecordSet::Updatable);
        for (int i = 1; i <= count; ++i) {
            const QMap<QString, QString> row = plainRow(QStringLiteral("Design %1").arg(i));
            rs.addNew();
            for (auto it = row.begin(); it != row.end(); ++it)
                rs.setField(it.key(), it.value());
            rs.update();
        }
    });
}

// Another tool's connection to the file.
class OtherTool {
public:
    explicit OtherTool(const QString& path) {
        sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    }
    ~OtherTool() { sqlite3_close_v2(m_db); }
    OtherTool(const OtherTool&) = delete;
    OtherTool& operator=(const OtherTool&) = delete;
    // The file's own checks of its values do not bind another tool.
    bool exec(const QString& sql) {
        const QString all = QStringLiteral("PRAGMA ignore_check_constraints = ON; ") + sql;
        return sqlite3_exec(m_db, all.toUtf8().constData(), nullptr, nullptr, nullptr) == SQLITE_OK;
    }

private:
    sqlite3* m_db = nullptr;
};

QByteArray contents(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The file at path; the notes on it, when asked for, go to notes.
DesignFile readOrFail(const QString& path, QStringList* notes = nullptr) {
    try {
        if (notes) return DesignFile::read(path, [notes](const QString& text) { notes->append(text); });
        return DesignFile::read(path);
    } catch (const FileProblem& problem) {
        qWarning("%s", qPrintable(problem.text));
        return DesignFile();
    }
}

QStringList namesOf(const DesignFile& file) {
    QStringList names;
    for (const DesignFile::Entry& entry : file.entries())
        names << entry.design.name;
    return names;
}

} // namespace

class tst_DesignFile : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() { m_dir = std::make_unique<QTemporaryDir>(); }

    void damagedFilesAreRefused_data();
    void damagedFilesAreRefused();
    void foreignSchemaRefusesTheFileUnchanged_data();
    void foreignSchemaRefusesTheFileUnchanged();
    void valuesLongerThanADesignHoldsRefuseTheFile_data();
    void valuesLongerThanADesignHoldsRefuseTheFile();
    void numbersOutOfRangeNameTheirField_data();
    void numbersOutOfRangeNameTheirField();
    void unfinishedSaveIsRolledBack();
    void readingLeavesNoFileBehind();
    void droppedItemsAreReadAsOpeningReadsThem();

private:
    QString path(const QString& name) const { return m_dir->filePath(name); }
    std::unique_ptr<QTemporaryDir> m_dir;
};

// A file cut short reads back with designs missing; one whose page was written over by its
// neighbour lists designs twice and others not at all.
void tst_DesignFile::damagedFilesAreRefused_data() {
    QTest::addColumn<int>("cut");
    QTest::addColumn<bool>("lastPageCopied");
    QTest::newRow("1 byte cut off") << 1 << false;
    QTest::newRow("a page written over the next") << 0 << true;
}

void tst_DesignFile::damagedFilesAreRefused() {
    QFETCH(int, cut);
    QFETCH(bool, lastPageCopied);
    const QString file = path(QStringLiteral("Force.Vhl"));
    makeFile(file, 401);
    QCOMPARE(DesignFile::read(file).entries().size(), 401);
    QByteArray bytes = contents(file);
    const int pageSize = (static_cast<uchar>(bytes.at(16)) << 8) | static_cast<uchar>(bytes.at(17));
    if (lastPageCopied)
        bytes.replace(bytes.size() - pageSize, pageSize, bytes.mid(bytes.size() - 2 * pageSize, pageSize));
    bytes.chop(cut);
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
    f.close();

    try {
        DesignFile::read(file);
        QFAIL("a damaged file was read");
    } catch (const FileProblem& problem) {
        QVERIFY2(problem.text.contains(QStringLiteral("failed its check")) ||
                     problem.text.contains(QStringLiteral("cut short")),
                 qPrintable(problem.text));
    }
}

// Triggers would run the file's own code on every save; a view, an index or a virtual table is
// nothing this program makes. Any of them refuses the file, which is left as it was.
void tst_DesignFile::foreignSchemaRefusesTheFileUnchanged_data() {
    QTest::addColumn<QString>("sql");
    QTest::addColumn<QString>("named");
    // clang-format off
    QTest::newRow("trigger dropping saves")
        << "CREATE TRIGGER keep BEFORE INSERT ON tblVehicles BEGIN SELECT RAISE(IGNORE); END" << "keep";
    QTest::newRow("trigger deleting designs")
        << "CREATE TRIGGER prune AFTER INSERT ON tblVehicles BEGIN DELETE FROM tblVehicles WHERE rowid <> new.rowid; END"
        << "prune";
    QTest::newRow("view")           << "CREATE VIEW tanks AS SELECT Name FROM tblVehicles" << "tanks";
    QTest::newRow("index")          << "CREATE INDEX byName ON tblVehicles (Name)" << "byName";
    QTest::newRow("virtual table")  << "CREATE VIRTUAL TABLE notes USING fts4(body)" << "notes";
    QTest::newRow("another table")  << "CREATE TABLE extra (a)" << "extra";
    QTest::newRow("another field")  << "ALTER TABLE tblVehicles ADD COLUMN Owner TEXT" << "Owner";
    // clang-format on
}

void tst_DesignFile::foreignSchemaRefusesTheFileUnchanged() {
    QFETCH(QString, sql);
    QFETCH(QString, named);
    const QString file = path(QStringLiteral("Force.Vhl"));
    makeFile(file, 3);
    QVERIFY(OtherTool(file).exec(sql));
    const QByteArray before = contents(file);
    try {
        DesignFile::read(file);
        QFAIL("a file with a foreign schema was read");
    } catch (const FileProblem& problem) {
        QVERIFY2(problem.text.contains(named), qPrintable(problem.text));
        QVERIFY2(problem.text.contains(QStringLiteral("not a vehicle database")), qPrintable(problem.text));
    }
    QCOMPARE(contents(file), before);
}

// No design ever stores a name over 50 characters, another field over 255 or lists longer than
// its items allow: such a value is refused before it is read whole.
void tst_DesignFile::valuesLongerThanADesignHoldsRefuseTheFile_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value"); // SQL
    QTest::addColumn<bool>("refused");
    // clang-format off
    QTest::newRow("name of 50")            << "Name" << "printf('%.50c', 'N')"                 << false;
    QTest::newRow("name of 51")            << "Name" << "printf('%.51c', 'N')"                 << true;
    QTest::newRow("name of 10 million")    << "Name" << "printf('%.10000000c', 'N')"           << true;
    QTest::newRow("name after a NUL")      << "Name" << "CAST(x'00' || zeroblob(300) AS TEXT)" << true;
    QTest::newRow("tons of 256")           << "Ton"  << "printf('%.256c', '9')"                << true;
    QTest::newRow("weapons of 1 MB")       << "Wpns" << "printf('%.1000000c', ',')"            << true;
    QTest::newRow("ammunition as a blob")  << "Ammo" << "zeroblob(100000)"                     << true;
    // clang-format on
}

void tst_DesignFile::valuesLongerThanADesignHoldsRefuseTheFile() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(bool, refused);
    const QString file = path(QStringLiteral("Force.Vhl"));
    makeFile(file, 3);
    QVERIFY(OtherTool(file).exec(
        QStringLiteral("UPDATE tblVehicles SET %1 = %2 WHERE Name = 'Design 2'").arg(field, value)));
    try {
        const DesignFile read = DesignFile::read(file);
        QVERIFY(!refused);
        QCOMPARE(read.entries().size(), 3);
    } catch (const FileProblem& problem) {
        QVERIFY2(refused, qPrintable(problem.text));
        QVERIFY2(problem.text.contains(field), qPrintable(problem.text));
        QVERIFY(problem.text.size() < 300);
    }
}

// A number field holds a finite whole number in its range whatever the type another tool
// stored it as; anything else is refused with the field named, never read as 0.
void tst_DesignFile::numbersOutOfRangeNameTheirField_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value"); // SQL
    QTest::addColumn<bool>("good");
    // clang-format off
    QTest::newRow("FArm infinite")        << "FArm"    << "9e999"                << false;
    QTest::newRow("RArm infinite")        << "RArm"    << "9e999"                << false;
    QTest::newRow("LArm infinite")        << "LArm"    << "9e999"                << false;
    QTest::newRow("RearArm infinite")     << "RearArm" << "9e999"                << false;
    QTest::newRow("TArm minus infinite")  << "TArm"    << "-9e999"               << false;
    QTest::newRow("Spd infinite")         << "Spd"     << "9e999"                << false;
    QTest::newRow("FArm huge real")       << "FArm"    << "1e300"                << false;
    QTest::newRow("FArm a half")          << "FArm"    << "0.5"                  << false;
    QTest::newRow("FArm huge integer")    << "FArm"    << "99999999999"          << false;
    QTest::newRow("FArm text inf")        << "FArm"    << "'inf'"                << false;
    QTest::newRow("FArm a blob")          << "FArm"    << "x'ff'"                << false;
    QTest::newRow("FArm no value")        << "FArm"    << "NULL"                 << false;
    QTest::newRow("FArm whole real")      << "FArm"    << "12.0"                 << true;
    QTest::newRow("FArm integer")         << "FArm"    << "12"                   << true;
    // clang-format on
}

void tst_DesignFile::numbersOutOfRangeNameTheirField() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(bool, good);
    const QString file = path(QStringLiteral("Force.Vhl"));
    makeFile(file, 1);
    // Another tool's table keeps numbers as numbers: its fields have no type.
    QStringList fields;
    for (const FieldDef& f : StoredDesignCodec::fields())
        fields << f.name;
    QVERIFY(OtherTool(file).exec(
        QStringLiteral("CREATE TABLE other (%1); INSERT INTO other SELECT * FROM tblVehicles; "
                       "DROP TABLE tblVehicles; ALTER TABLE other RENAME TO tblVehicles; "
                       "UPDATE tblVehicles SET %2 = %3")
            .arg(fields.join(QStringLiteral(", ")), field, value)));
    const DesignFile read = readOrFail(file);
    QCOMPARE(read.entries().size(), 1);
    const DesignFile::Entry& entry = read.entries().first();
    if (good) {
        QCOMPARE(entry.fault, QString());
        QCOMPARE(entry.design.frontArmour, QStringLiteral("12"));
        return;
    }
    QVERIFY2(entry.fault.contains(QStringLiteral("field ") + field), qPrintable(entry.fault));
}

// A program killed while saving leaves its journal beside the file; reading takes the file
// back to its last complete save, which is the engine's own recovery, and says so.
void tst_DesignFile::unfinishedSaveIsRolledBack() {
    const QString file = path(QStringLiteral("Force.Vhl"));
    makeFile(file, 3);
    const QString copy = path(QStringLiteral("Killed.Vhl"));
    {
        OtherTool saving(file);
        QVERIFY(saving.exec(QStringLiteral("PRAGMA cache_size = 2")));
        QVERIFY(saving.exec(QStringLiteral("BEGIN")));
        // Enough to spill changed pages into the file before the save ends.
        QVERIFY(saving.exec(
            QStringLiteral("INSERT INTO tblVehicles (Name, Wpns) SELECT 'Unsaved', printf('%.3000c', 'x') "
                           "FROM tblVehicles, tblVehicles AS b, tblVehicles AS c")));
        QVERIFY(QFile::exists(file + QStringLiteral("-journal")));
        // The files as a kill at this moment leaves them.
        QVERIFY(QFile::copy(file, copy));
        QVERIFY(QFile::copy(file + QStringLiteral("-journal"), copy + QStringLiteral("-journal")));
        QVERIFY(saving.exec(QStringLiteral("ROLLBACK")));
    }
    QVERIFY(contents(copy) != contents(file));

    QStringList notes;
    const DesignFile read = readOrFail(copy, &notes);
    const QString said = notes.join(u'\n');
    QCOMPARE(namesOf(read), QStringList({"Design 1", "Design 2", "Design 3"}));
    QVERIFY2(said.contains(copy) && said.contains(QStringLiteral("rolled back")), qPrintable(said));
    QVERIFY(!QFile::exists(copy + QStringLiteral("-journal")));

    // Once rolled back, it is a file like any other.
    notes.clear();
    QCOMPARE(readOrFail(copy, &notes).entries().size(), 3);
    QVERIFY(notes.isEmpty());
}

// The command line promises to change nothing: a file in write-ahead-log mode gets no log or
// shared-memory file beside it from being read.
void tst_DesignFile::readingLeavesNoFileBehind() {
    const QString file = path(QStringLiteral("Force.Vhl"));
    makeFile(file, 3);
    {
        OtherTool tool(file);
        QVERIFY(tool.exec(QStringLiteral("PRAGMA journal_mode = WAL")));
    }
    const QStringList before = QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden);
    QCOMPARE(before, QStringList{QStringLiteral("Force.Vhl")});
    const QByteArray bytes = contents(file);

    QCOMPARE(readOrFail(file).entries().size(), 3);

    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), before);
    QCOMPARE(contents(file), bytes);
}

// The items a command says a design lost are those that opening it passes over: blanks around
// a stored name do not make an item the weapon data lacks.
void tst_DesignFile::droppedItemsAreReadAsOpeningReadsThem() {
    ScriptedUi ui;
    Catalogue catalogue;
    QVERIFY(vdb::loadCatalogue(m_dir->path(), catalogue, ui));
    const QString file = path(QStringLiteral("Force.Vhl"));
    makeFile(file, 1);
    QVERIFY(OtherTool(file).exec(QStringLiteral(
        "UPDATE tblVehicles SET Wpns = ' Medium Laser ;Front Side,Plasma Whip;Rear Side, SRM 2;Body', "
        "Ammo = 'SRM 2 ammo;1;50,Whip ammo;1;10'")));
    const DesignFile read = readOrFail(file);
    QCOMPARE(read.entries().size(), 1);
    const DesignFile::Entry& entry = read.entries().first();
    DesignSheet sheet(catalogue, ui);
    DesignFile::fill(sheet, entry);
    QCOMPARE(sheet.lvSelected().size(), 4);
    QCOMPARE(DesignFile::droppedItems(sheet, entry), QStringList({"Plasma Whip"}));
}

QTEST_GUILESS_MAIN(tst_DesignFile)
#include "tst_designfile.moc"
