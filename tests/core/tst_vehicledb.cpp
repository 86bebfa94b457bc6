/*
 * These tests run the vehicle database layer on real files in a temporary folder. They cover
 * creating and opening .Vhl files; saving, overwriting, opening and deleting designs; the sorted
 * lines of the selection window; and files or rows that another program wrote or damaged. init
 * gives each test a fresh folder, a reset scripted UI, a new window set and a new VehicleDb.
 * cleanup then requires that no unscripted dialog appeared and that no window is still loading.
 * The scripted UI receives its answers, files and lines before the call that asks for them, and it
 * records messages, status texts, pointers and dialogs for the checks.
 */
#include "tst_vehicledb_fixture.h"

#include "library/KError.h"
#include "platform/Database.h"
#include "platform/Program.h"
#include "platform/SettingsStore.h"
#include "platform/TextFold.h"
#include "reports/CombatStats.h"
#include "vehicledb/StoredDesignCodec.h"
#include "vehicledb/VehicleDb.h"
#include "vehicledb/VehicleList.h"
#include "vehicledb/VehicleSort.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

#include <optional>
#include <sqlite3.h>

#include <memory>

// This lets vehicle types serve as columns in the data functions and be read with QFETCH.
Q_DECLARE_METATYPE(DesignSheet::VehicleType)

namespace {

// The designs table. The helpers below reach it directly, without VehicleDb.
const QString kTable = QStringLiteral("tblVehicles");

// The database is opened on a connection of its own, so the field names come from the file as it
// stands.
QStringList fieldsOf(const QString& path, const QString& table) {
    return Database::open(path).fieldNames(table);
}

// This returns the Name of every row in the order the record set gives them. Tests use it to see
// exactly which rows a save or a delete left.
QStringList names(const QString& path) {
    QStringList out;
    RecordSet rs = Database::open(path).openRecordSet(kTable);
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << rs.text(QStringLiteral("Name"));
    return out;
}

// A row written straight into the file, as another program or an older copy could have.
void insertRow(const QString& path, const QMap<QString, QString>& values) {
    // A connection of its own writes the row. VehicleDb's list only learns of it when it reads the
    // file again.
    Database db = Database::open(path);
    RecordSet rs = db.openRecordSet(kTable, RecordSet::Updatable);
    rs.addNew();
    for (auto it = values.begin(); it != values.end(); ++it)
        rs.setField(it.key(), it.value());
    rs.update();
}

// This is a complete row with every column set. All numbers are 0 except the tons (20 by default)
// and the base (0 by default, which lists as IS; 1 lists as Clan). The weapon and ammunition lists
// are empty.
QMap<QString, QString> plainRow(const QString& name, const QString& tons = QStringLiteral("20"),
                                const QString& base = QStringLiteral("0")) {
    return {{"Base", base}, {"Level", "0"},   {"Type", "0"}, {"Name", name},   {"Ton", tons},
            {"Spd", "4"},   {"EngType", "0"}, {"HS", "0"},   {"FArm", "0"},    {"RArm", "0"},
            {"LArm", "0"},  {"RearArm", "0"}, {"TArm", "0"}, {"ArmType", "0"}, {"HasTur", "0"},
            {"Wpns", ""},   {"Ammo", ""}};
}

// An error caught by the code under test appears as a message starting "Bad call in 'label'",
// where label names the failing routine. The function is true when any recorded message starts
// that way.
bool reportedUnder(const ScriptedUi& ui, const QString& label) {
    for (const ScriptedUi::Message& m : ui.messages)
        if (m.text.startsWith(QStringLiteral("Bad call in '") + label + QLatin1Char('\''))) return true;
    return false;
}

} // namespace

// Runs the database tests against a temporary folder with scripted dialogs. Members are built in
// declaration order, and m_services relies on that: it takes m_catalogue and *m_ui, which come
// before it.
class tst_VehicleDb : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void newFileHasItsTablesAndCertification();
    void firstStartCreatesTheDefaultDatabase();
    void missingRecordedDatabaseGivesWayToTheDefault();
    void newDatabaseQuestions();
    void newDatabaseNameTakesItsExtensionFirst();
    void failedCreationLeavesNoFileBehind();
    void staleTemporaryFilesAreRemoved();
    void badFilesAreRefusedWhole_data();
    void badFilesAreRefusedWhole();

    void roundTrip_data();
    void roundTrip();
    void combatValueAtTheTonnageSaved();
    void awkwardNamesSavedAndOpened_data();
    void awkwardNamesSavedAndOpened();
    void nameLongerThanTheListColumnIsCut();
    void overwriteAsksAndRewritesTheSameRow();
    void otherBaseIsAnotherDesign();
    void openPrefersTheExactNameDeleteTakesOnlyIt();
    void namesMatchByLetterCaseOnly_data();
    void namesMatchByLetterCaseOnly();
    void namesDifferingOnlyByBlanks();
    void openDesignIsNotOpenedTwice();
    void saveIntoAnotherDatabaseAsksFirst();
    void emptyDatabaseAndCancel();
    void listLinesAndSortOrders_data();
    void listLinesAndSortOrders();
    void linesByColumn_data();
    void linesByColumn();
    void oneChangeMovesOneLine();
    void listFollowsChangesAsARefillWould_data();
    void listFollowsChangesAsARefillWould();

    void damagedRowsAreReportedWhole_data();
    void damagedRowsAreReportedWhole();
    void randomDamageNeverCrashes();
    void lockedFileIsReportedAndKept();
    void defaultFileLiesInItsRunsDataFolder();

private:
    QString dbPath(const QString& name) const { return QDir(m_dir->path()).filePath(name); }
    void openNew(const QString& name);
    std::unique_ptr<DesignSheet> design(const QString& name, DesignSheet::VehicleType type, int tons);
    QString lineOf(const QString& name) const;

    // This folder is created once in initTestCase, and the catalogue is loaded from it. It is held
    // for the whole run, while m_dir is replaced for each test.
    std::unique_ptr<QTemporaryDir> m_catalogueDir;
    std::unique_ptr<QTemporaryDir> m_dir;
    // m_ui is created with the object rather than in init, because m_services holds a reference to
    // it from construction. init only calls startOver on it.
    std::unique_ptr<ScriptedUi> m_ui = std::make_unique<ScriptedUi>();
    ProgramFolders m_folders;
    Catalogue m_catalogue;
    // This is optional so that init can emplace a new window set for each test and cleanup can
    // destroy it.
    std::optional<vdb::SheetWindows> m_windows;
    StoringServices m_services{m_catalogue, *m_ui};
    std::unique_ptr<VehicleDb> m_db;
};

void tst_VehicleDb::initTestCase() {
    m_catalogueDir = std::make_unique<QTemporaryDir>();
    ScriptedUi ui;
    // The catalogue is loaded through its own ScriptedUi, so anything shown while loading never
    // reaches the messages the tests check.
    QVERIFY(vdb::loadCatalogue(m_catalogueDir->path(), m_catalogue, ui));
}

void tst_VehicleDb::init() {
    // Each test gets a fresh empty folder, which is also the program folder of m_folders. That
    // makes the default database path the file Kestrum.Vhl in that folder.
    m_dir = std::make_unique<QTemporaryDir>();
    m_folders = ProgramFolders(m_dir->path());
    m_ui->startOver();
    m_windows.emplace(m_catalogue, *m_ui);
    // The database is built on the new windows, the UI and the folders, so it must come after all
    // three.
    m_db = std::make_unique<VehicleDb>(*m_windows, *m_ui, m_folders);
    // The windows' services and m_services are both pointed at the new database. Sheets made by
    // design() and sheets the windows open then save through this test's database.
    m_windows->services.setVehicles(*m_db);
    m_services.setVehicles(*m_db);
}

void tst_VehicleDb::cleanup() {
    QCOMPARE(m_ui->unscripted, 0);
    QVERIFY(!m_windows->anyLoading());
    // m_db is reset before m_windows because it was built on a reference to *m_windows.
    m_db.reset();
    m_windows.reset();
}

// This creates a database and makes it the current one. The message announcing the creation is
// cleared, so later checks count only their own messages.
void tst_VehicleDb::openNew(const QString& name) {
    m_db->zMakeNewVhlDB(dbPath(name));
    QCOMPARE(m_db->strLastDB(), dbPath(name));
    m_ui->messages.clear();
}

std::unique_ptr<DesignSheet> tst_VehicleDb::design(const QString& name, DesignSheet::VehicleType type,
                                                   int tons) {
    // The sheet is built on m_services, so it saves through the current test's database and UI.
    auto s = std::make_unique<DesignSheet>(m_services);
    s->loadNewDesign();
    s->CmboType_Click(type);
    // Tons rise one step of 5 at a time until they are at least tons, so a multiple of 5 is
    // reached exactly. Asking for 20 takes 3 steps from 5.
    while (s->wTonnage() < tons)
        s->scrlTons(DesignSheet::Spin::Up);
    s->TName_Change(name);
    return s;
}

QString tst_VehicleDb::lineOf(const QString& name) const {
    // The first 50 characters of a line are the name column. The trimmed name must equal the given
    // name exactly, and the first such line is returned. An empty string means no line matched.
    for (const QString& line : m_db->list().lines())
        if (line.left(50).trimmed() == name) return line;
    return QString();
}

// ---- Files -------------------------------------------------------------------------------------

void tst_VehicleDb::newFileHasItsTablesAndCertification() {
    const QString path = dbPath(QStringLiteral("Tanks.Vhl"));
    // The full path includes the extension, so no question about an existing file arises.
    m_db->zMakeNewVhlDB(path);

    // The columns must come in this order, with these names.
    QCOMPARE(fieldsOf(path, kTable),
             QStringList({"Base", "Level", "Type", "Name", "Ton", "Spd", "EngType", "HS", "FArm", "RArm",
                          "LArm", "RearArm", "TArm", "ArmType", "HasTur", "Wpns", "Ammo"}));
    // The certification table must hold exactly one row, whose text equals
    // VehicleDb::certificationText.
    RecordSet cert = Database::open(path).openRecordSet(QStringLiteral("tblCertification"));
    QCOMPARE(cert.recordCount(), 1);
    QCOMPARE(cert.text(QStringLiteral("Certification")), VehicleDb::certificationText());
    // The main window's caption is set once, to the program title followed by the new file's path.
    QCOMPARE(m_windows->captions, QStringList{Program::applicationTitle() + QStringLiteral(" - ") + path});
    QCOMPARE(m_ui->messages.size(), 1);
    QCOMPARE(m_ui->messages.at(0).text, QStringLiteral("New database '%1' created.").arg(path));
    QCOMPARE(m_ui->messages.at(0).title, QStringLiteral("New database created"));
    // A new file lists no designs.
    QCOMPARE(m_db->list().count(), 0);
    // Nothing but the file itself is left in the folder.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("Tanks.Vhl")});
}

void tst_VehicleDb::firstStartCreatesTheDefaultDatabase() {
    // No database has been recorded yet. Opening the default therefore first says there is none
    // and then creates it, giving two messages.
    m_db->zOpenDB(QStringLiteral("Default DB"));
    const QString path = m_db->defaultPath();
    QVERIFY(QFile::exists(path));
    QCOMPARE(m_db->strLastDB(), path);
    QCOMPARE(m_ui->messages.size(), 2);
    QCOMPARE(m_ui->messages.at(0).title, QStringLiteral("No default DB"));
    QCOMPARE(m_ui->messages.at(0).icon, MsgIcon::Information);
    QCOMPARE(m_ui->messages.at(1).text, QStringLiteral("New database '%1' created.").arg(path));
    // The operation ends by emptying the status line.
    QCOMPARE(m_ui->statusTexts.last(), QString());
}

void tst_VehicleDb::missingRecordedDatabaseGivesWayToTheDefault() {
    openNew(QStringLiteral("Kestrum.Vhl"));
    // The recorded database is a file that does not exist, so opening it must fall back to the
    // default.
    m_db->setStrLastDB(dbPath(QStringLiteral("Gone.Vhl")));
    // The default path is Kestrum.Vhl in the test folder, which openNew has just made. The
    // fallback therefore opens it without asking or announcing anything.
    m_db->zOpenDB(QStringLiteral("Default DB"));
    QCOMPARE(m_db->strLastDB(), m_db->defaultPath());
    QVERIFY(m_ui->messages.isEmpty());
    // A file of the chosen name in another letter case is the same file.
    openNew(QStringLiteral("Other.Vhl"));
    // The chosen name differs from the file on disk only in letter case. The recorded path must be
    // the file's own spelling.
    m_ui->chooseFile(dbPath(QStringLiteral("OTHER.vhl")));
    m_db->zOpenDB();
    QCOMPARE(m_db->strLastDB(), dbPath(QStringLiteral("Other.Vhl")));
    // The open dialog is identified by its title.
    QCOMPARE(m_ui->fileDialogs.last().title, QStringLiteral("Open Vehicle Database"));
    QCOMPARE(m_ui->fileDialogs.last().filterIndex, 2);
}

void tst_VehicleDb::newDatabaseQuestions() {
    openNew(QStringLiteral("Tanks.Vhl"));
    // This row shows whether the existing file survives each answer.
    insertRow(dbPath(QStringLiteral("Tanks.Vhl")), plainRow(QStringLiteral("Keep me")));

    // No "." in the path: ".Vhl" is appended, and the file found then asks the second question.
    m_ui->answer(MsgAnswer::No);
    // The path has no dot, so ".Vhl" is appended. Tanks.Vhl exists, so the question is "Database
    // already exists", and No keeps the file with its row.
    m_db->zMakeNewVhlDB(dbPath(QStringLiteral("Tanks")));
    QCOMPARE(m_ui->messages.size(), 1);
    QCOMPARE(m_ui->messages.at(0).title, QStringLiteral("Database already exists"));
    QCOMPARE(m_ui->messages.at(0).icon, MsgIcon::Information);
    QCOMPARE(m_ui->messages.at(0).buttons, MsgButtons::YesNoDefaultNo);
    QCOMPARE(names(dbPath(QStringLiteral("Tanks.Vhl"))), QStringList{QStringLiteral("Keep me")});
    // The name without the extension was never made into a file.
    QVERIFY(!QFile::exists(dbPath(QStringLiteral("Tanks"))));

    // The file named as it is: the first question; No keeps it.
    m_ui->messages.clear();
    m_ui->answer(MsgAnswer::No);
    // Given the full file name, the question is instead "Overwrite?". No again keeps the row.
    m_db->zMakeNewVhlDB(dbPath(QStringLiteral("Tanks.Vhl")));
    QCOMPARE(m_ui->messages.size(), 1);
    QCOMPARE(m_ui->messages.at(0).text,
             dbPath(QStringLiteral("Tanks.Vhl")) +
                 QStringLiteral(" already exists, would you like to overwrite it?"));
    QCOMPARE(m_ui->messages.at(0).title, QStringLiteral("Overwrite?"));
    QCOMPARE(m_ui->messages.at(0).buttons, MsgButtons::YesNoDefaultNo);
    QCOMPARE(names(dbPath(QStringLiteral("Tanks.Vhl"))).size(), 1);

    // Yes replaces it with an empty database, without asking again.
    m_ui->messages.clear();
    // Yes replaces the file. That gives two messages: the question and then the announcement of
    // the new database.
    m_ui->answer(MsgAnswer::Yes);
    m_db->zMakeNewVhlDB(dbPath(QStringLiteral("Tanks.Vhl")));
    QCOMPARE(m_ui->messages.size(), 2);
    QCOMPARE(m_ui->messages.at(1).title, QStringLiteral("New database created"));
    QVERIFY(names(dbPath(QStringLiteral("Tanks.Vhl"))).isEmpty());

    // A cancelled dialog ends quietly.
    m_ui->messages.clear();
    // An empty chosen file stands for a cancelled dialog. Nothing is made and nothing is said.
    m_ui->chooseFile(QString());
    m_db->zMakeNewVhlDB();
    QVERIFY(m_ui->messages.isEmpty());
    QCOMPARE(m_ui->fileDialogs.last().title, QStringLiteral("New Database"));
}

void tst_VehicleDb::newDatabaseNameTakesItsExtensionFirst() {
    // A database with designs, and a plain file of the name typed without the extension.
    openNew(QStringLiteral("Tanks.Vhl"));
    insertRow(dbPath(QStringLiteral("Tanks.Vhl")), plainRow(QStringLiteral("Keep me")));
    // A plain file holds the name without the extension. It must be neither asked about nor
    // touched.
    QFile plain(dbPath(QStringLiteral("Tanks")));
    QVERIFY(plain.open(QIODevice::WriteOnly));
    plain.write("not a database");
    plain.close();

    // The one question is about the file that would be replaced, Tanks.Vhl.
    m_ui->answer(MsgAnswer::No);
    m_db->zMakeNewVhlDB(dbPath(QStringLiteral("Tanks")));
    QCOMPARE(m_ui->messages.size(), 1);
    QCOMPARE(m_ui->messages.at(0).title, QStringLiteral("Database already exists"));
    // The last status is the empty one that ends the operation. The one before it names the path
    // with .Vhl added, which is the file actually being made.
    QCOMPARE(m_ui->statusTexts.at(m_ui->statusTexts.size() - 2),
             QStringLiteral("Making new database %1...").arg(dbPath(QStringLiteral("Tanks.Vhl"))));
    QCOMPARE(names(dbPath(QStringLiteral("Tanks.Vhl"))), QStringList{QStringLiteral("Keep me")});

    m_ui->messages.clear();
    m_ui->answer(MsgAnswer::Yes);
    m_db->zMakeNewVhlDB(dbPath(QStringLiteral("Tanks")));
    QCOMPARE(m_ui->messages.size(), 2);
    QCOMPARE(m_ui->messages.at(0).title, QStringLiteral("Database already exists"));
    QVERIFY(names(dbPath(QStringLiteral("Tanks.Vhl"))).isEmpty());
    QVERIFY(plain.open(QIODevice::ReadOnly));
    // Replacing Tanks.Vhl left the plain file's bytes unchanged.
    QCOMPARE(plain.readAll(), QByteArray("not a database"));
    plain.close();

    // A dot in a folder's name is no extension of the file.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral(".local/share.d")));
    m_ui->messages.clear();
    m_db->zMakeNewVhlDB(dbPath(QStringLiteral(".local/share.d/Tanks")));
    QCOMPARE(m_db->strLastDB(), dbPath(QStringLiteral(".local/share.d/Tanks.Vhl")));
    QVERIFY(!QFile::exists(dbPath(QStringLiteral(".local/share.d/Tanks"))));
    QCOMPARE(m_ui->messages.size(), 1);
}

void tst_VehicleDb::failedCreationLeavesNoFileBehind() {
    openNew(QStringLiteral("Kestrum.Vhl"));
    // A folder holds the name: the new file is complete but cannot be put in its place.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Blocked.Vhl")));
    m_db->zMakeNewVhlDB(dbPath(QStringLiteral("Blocked.Vhl")));
    // The failure is reported as a Bad call message from zMakeNewDB.
    QVERIFY(reportedUnder(*m_ui, QStringLiteral("zMakeNewDB")));
    // Hidden and system files are listed too, so a leftover temporary file would show here. Only
    // the database that was open may remain.
    QCOMPARE(
        QDir(m_dir->path()).entryList({QStringLiteral("*Vhl*")}, QDir::Files | QDir::Hidden | QDir::System),
        QStringList{QStringLiteral("Kestrum.Vhl")});
    // The database that was open stays current, and the status line is cleared as it is after
    // success.
    QCOMPARE(m_db->strLastDB(), dbPath(QStringLiteral("Kestrum.Vhl")));
    QCOMPARE(m_ui->statusTexts.last(), QString());
}

void tst_VehicleDb::staleTemporaryFilesAreRemoved() {
    // Leftovers this old count as stale. A file just written must be left alone.
    const QDateTime anHourAgo = QDateTime::currentDateTimeUtc().addSecs(-3600);
    auto place = [](const QString& path, const QDateTime& modified) {
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        QVERIFY(f.flush()); // a later write would make the file new again
        // An invalid time leaves the file with its current modification time, which is how fresh
        // gets made.
        if (modified.isValid()) QVERIFY(f.setFileTime(modified, QFileDevice::FileModificationTime));
    };
    // What a crash while a database was built leaves, and names that only look like it.
    const QStringList stale = {QStringLiteral(".Kestrum.Vhl.0badf00d.new"),
                               QStringLiteral(".Kestrum.Vhl.0badf00d.new-journal")};
    // Each kept name differs from the stale pattern in one detail: no middle part, no leading dot,
    // capital letters, an extra suffix, or one character fewer in the middle part.
    const QStringList kept = {QStringLiteral(".Kestrum.Vhl.new"), QStringLiteral("Kestrum.Vhl.0badf00d.new"),
                              QStringLiteral(".Kestrum.Vhl.0BADF00D.new"),
                              QStringLiteral(".Kestrum.Vhl.0badf00d.new.bak"),
                              QStringLiteral(".Kestrum.Vhl.badf00d.new")};
    const QString fresh = QStringLiteral(".Other.Vhl.12345678.new"); // another copy may be building it now

    openNew(QStringLiteral("Kestrum.Vhl"));
    for (const QString& name : stale + kept)
        place(dbPath(name), anHourAgo);
    place(dbPath(fresh), QDateTime());
    // Opening the default database clears stale leftovers from its folder. The database opened is
    // still Kestrum.Vhl.
    m_db->zOpenDB(QStringLiteral("Default DB"));
    QCOMPARE(m_db->strLastDB(), dbPath(QStringLiteral("Kestrum.Vhl")));
    for (const QString& name : stale)
        QVERIFY2(!QFile::exists(dbPath(name)), qPrintable(name));
    for (const QString& name : kept + QStringList{fresh})
        QVERIFY2(QFile::exists(dbPath(name)), qPrintable(name));

    // Making a database in another folder clears that folder too.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("sub")));
    place(dbPath(QStringLiteral("sub/.Tanks.Vhl.00c0ffee.new")), anHourAgo);
    // The new file's folder is cleared too, so New.Vhl is the only file left in sub.
    m_db->zMakeNewVhlDB(dbPath(QStringLiteral("sub/New.Vhl")));
    QCOMPARE(QDir(dbPath(QStringLiteral("sub"))).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("New.Vhl")});
}

// These are the kinds of file that opening must refuse, leaving both the file and the database
// that was open unchanged.
enum class BadFile {
    TextFile,
    NoVehicleTable,
    MissingField,
    Truncated,
    SavingTrigger,
    DeletingTrigger,
    OverlongName
};
Q_DECLARE_METATYPE(BadFile)

void tst_VehicleDb::badFilesAreRefusedWhole_data() {
    QTest::addColumn<BadFile>("kind");
    // clang-format off
    QTest::newRow("not a database")    << BadFile::TextFile;
    QTest::newRow("no tblVehicles")    << BadFile::NoVehicleTable;
    QTest::newRow("a field missing")   << BadFile::MissingField;
    QTest::newRow("cut short")         << BadFile::Truncated;
    QTest::newRow("trigger dropping saves")   << BadFile::SavingTrigger;
    QTest::newRow("trigger deleting designs") << BadFile::DeletingTrigger;
    QTest::newRow("a name of 51 characters")  << BadFile::OverlongName;
    // clang-format on
}

void tst_VehicleDb::badFilesAreRefusedWhole() {
    QFETCH(BadFile, kind);
    openNew(QStringLiteral("Good.Vhl"));
    insertRow(dbPath(QStringLiteral("Good.Vhl")), plainRow(QStringLiteral("Hunter")));
    // The list is refreshed so that it holds the good file's row. It is compared with that saved
    // list after the failed open.
    m_db->zRefreshOpenDialog(true);
    const QStringList lines = m_db->list().lines();

    const QString bad = dbPath(QStringLiteral("Bad.Vhl"));
    switch (kind) {
    case BadFile::TextFile: {
        QFile f(bad);
        QVERIFY(f.open(QIODevice::WriteOnly));
        // 5000 bytes of text, which no database reader accepts.
        f.write(QByteArray(5000, 'x'));
        break;
    }
    case BadFile::NoVehicleTable:
        Database::create(bad).defineTable(QStringLiteral("tblOther"),
                                          {{QStringLiteral("A"), FieldKind::ShortText}});
        break;
    case BadFile::MissingField:
        // The designs table exists, but it has only one of the fields.
        Database::create(bad).defineTable(kTable, {{QStringLiteral("Name"), FieldKind::ShortText}});
        break;
    // A real file is built through VehicleDb. 200 rows with long names make it big enough that
    // cutting it in half removes stored data.
    case BadFile::Truncated: {
        m_db->zMakeNewVhlDB(bad);
        for (int i = 0; i < 200; ++i)
            insertRow(bad, plainRow(QStringLiteral("Row %1").arg(i) + QString(100, QLatin1Char('x'))));
        m_db->zOpenDB(QStringLiteral("Default DB")); // back to nothing open of it
        // With Good.Vhl recorded and opened again, the later checks expect the same database and
        // lines as before the bad file was made.
        m_db->setStrLastDB(dbPath(QStringLiteral("Good.Vhl")));
        m_db->zOpenDB(QStringLiteral("Default DB"));
        QFile f(bad);
        QVERIFY(f.open(QIODevice::ReadWrite));
        // Cutting the file to half its size happens after VehicleDb has moved back to Good.Vhl.
        QVERIFY(f.resize(f.size() / 2));
        break;
    }
    case BadFile::SavingTrigger:
    case BadFile::DeletingTrigger:
    case BadFile::OverlongName: {
        {
            // The braces close this connection before SQLite opens the file directly below.
            Database made = Database::create(bad);
            made.defineTable(QStringLiteral("tblCertification"),
                             {{QStringLiteral("Certification"), FieldKind::ShortText}});
            made.defineTable(kTable, StoredDesignCodec::fields());
        }
        insertRow(bad, plainRow(QStringLiteral("Other")));
        // The statement is one of three. The first trigger silently drops every insert. The second
        // deletes every other row after an insert. The update sets every Name to 51 N characters,
        // one more than the name column holds.
        const char* sql =
            kind == BadFile::SavingTrigger
                ? "CREATE TRIGGER keep BEFORE INSERT ON tblVehicles BEGIN SELECT RAISE(IGNORE); END"
            : kind == BadFile::DeletingTrigger ? "CREATE TRIGGER prune AFTER INSERT ON tblVehicles BEGIN "
                                                 "DELETE FROM tblVehicles WHERE rowid <> new.rowid; END"
                                               : "UPDATE tblVehicles SET Name = printf('%.51c', 'N')";
        // A plain SQLite connection runs the statement on the file and is closed before the open
        // under test.
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(bad).constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, sql, nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
        break;
    }
    }
    // The bytes are saved before the open so the comparison afterwards shows that refusing the
    // file wrote nothing into it.
    QFile badFile(bad);
    QVERIFY(badFile.open(QIODevice::ReadOnly));
    const QByteArray before = badFile.readAll();
    badFile.close();
    m_ui->messages.clear();
    m_ui->chooseFile(bad);
    m_db->zOpenDB();
    // The refusal is reported as a Bad call message from zOpenDB.
    QVERIFY(reportedUnder(*m_ui, QStringLiteral("zOpenDB")));
    QVERIFY(badFile.open(QIODevice::ReadOnly));
    QCOMPARE(badFile.readAll(), before);
    // Nothing of the failed opening is left on the status line or the pointer.
    QCOMPARE(m_ui->statusTexts.last(), QString());
    QCOMPARE(m_ui->pointers.last(), Pointer::Arrow);
    // The database that was open stays open with its list.
    QCOMPARE(m_db->strLastDB(), dbPath(QStringLiteral("Good.Vhl")));
    QCOMPARE(m_db->list().lines(), lines);
    // The first line of the list kept from the good file still opens its design in exactly one
    // window.
    m_ui->chooseVehicleLine(lines.first());
    m_db->zOpenVhl();
    QCOMPARE(m_windows->shown.size(), size_t(1));
}

// ---- Saving and opening -------------------------------------------------------------------------

void tst_VehicleDb::roundTrip_data() {
    QTest::addColumn<DesignSheet::VehicleType>("type");
    QTest::addColumn<int>("tons");
    QTest::addColumn<bool>("turret");
    // clang-format off
    QTest::newRow("tracked with turret") << DesignSheet::Tracked    << 60 << true;
    QTest::newRow("wheeled")             << DesignSheet::Wheeled    << 40 << false;
    QTest::newRow("hovercraft")          << DesignSheet::Hovercraft << 30 << true;
    QTest::newRow("VTOL")                << DesignSheet::VTOL       << 25 << false;
    // clang-format on
}

void tst_VehicleDb::roundTrip() {
    QFETCH(DesignSheet::VehicleType, type);
    QFETCH(int, tons);
    QFETCH(bool, turret);
    // Each row starts a fresh Kestrum.Vhl, so the list holds only this design.
    openNew(QStringLiteral("Kestrum.Vhl"));
    auto s = design(QStringLiteral("Walker"), type, tons);
    s->CmboEng_Click(DesignSheet::Fusion);
    // A VTOL has its own armour arrows: front, side, rotor twice and rear. The other types get a
    // turret when the row asks for one, an extra ton and one point of front armour.
    if (type == DesignSheet::VTOL) {
        s->scrlVTOLFront(DesignSheet::Spin::Up);
        s->scrlVTOLSide(DesignSheet::Spin::Up);
        s->scrlVTOLRotor(DesignSheet::Spin::Up);
        s->scrlVTOLRotor(DesignSheet::Spin::Up);
        s->scrlVTOLRear(DesignSheet::Spin::Up);
    } else {
        s->CBoxTurret_Click(turret);
        s->PButAddATon_Click();
        s->scrlFArm(DesignSheet::Spin::Up);
    }
    // The scripted UI answers the location question of the next add. The Medium Laser goes into
    // the turret when there is one, and into the front side otherwise.
    m_ui->chooseLocation(turret ? QStringLiteral("Turret") : QStringLiteral("Front Side"));
    QVERIFY(vdb::add(*s, QStringLiteral("Medium Laser")));
    m_ui->chooseLocation(QStringLiteral("Rear Side"));
    // The amount typed answers the quantity question of the add that follows.
    m_ui->typeAmount(QStringLiteral("1"));
    QVERIFY(vdb::add(*s, QStringLiteral("SRM 2")));
    m_ui->chooseLocation(QStringLiteral("Left Side"));
    m_ui->typeAmount(QStringLiteral("0.5"));
    QVERIFY(vdb::add(*s, QStringLiteral("Machine Gun")));
    m_ui->typeAmount(QStringLiteral("3"));
    QVERIFY(vdb::add(*s, QStringLiteral("Cargo Space")));
    // The equipment must fit, meaning free tons not below zero. Otherwise the saved design would
    // not be a valid one to compare.
    QVERIFY2(s->LFreeTons().value() >= 0, qPrintable(s->LFreeTons().text()));
    // Every change leaves the design unsaved until zDoSave succeeds.
    QVERIFY(!s->wSaved());

    QVERIFY(s->zDoSave());
    QVERIFY(s->wSaved());
    // A first save under a new name asks nothing.
    QCOMPARE(m_ui->messages.size(), 0);
    QCOMPARE(m_db->list().count(), 1);
    m_ui->chooseVehicleLine(lineOf(QStringLiteral("Walker")));
    m_db->zOpenVhl();
    QCOMPARE(m_windows->shown.size(), size_t(1));
    const DesignSheet& back = *m_windows->shown.front();
    // The reopened design must match the saved one in every figure that picture captures, and it
    // opens marked as saved.
    QCOMPARE(vdb::picture(back), vdb::picture(*s));
    QVERIFY(back.wSaved());
    QCOMPARE(m_ui->statusTexts.last(), QString());
    // The cargo amount and the combat value raise of the launcher came back.
    QCOMPARE(StoredDesignCodec::weaponsText(back.zGetWeaponNames()).section(QLatin1Char(','), -1),
             QStringLiteral("Cargo Space;Body;1.5"));
}

void tst_VehicleDb::combatValueAtTheTonnageSaved() {
    openNew(QStringLiteral("Kestrum.Vhl"));
    auto s = design(QStringLiteral("Lancer"), DesignSheet::Tracked, 20);
    m_ui->chooseLocation(QStringLiteral("Front Side"));
    m_ui->typeAmount(QStringLiteral("1"));
    QVERIFY(vdb::add(*s, QStringLiteral("LRM 5")));
    // The launcher's 45 raised by its heat of 2 for every ton: 45 + 20 x 2.
    QCOMPARE(s->lvSelected().first().sub(SelCol::CV), QStringLiteral("85"));
    while (s->wTonnage() < 50)
        s->scrlTons(DesignSheet::Spin::Up);
    // 45 + 50 x 2; the statistic of 50 tons tracked, ICE, no armour, no heat sinks:
    // 50 x 9 + 145 + 5 + 0 + 0 + 50 x 2 + 50 x 8.
    QCOMPARE(s->lvSelected().first().sub(SelCol::CV), QStringLiteral("145"));
    // The vehicle total adds up to 450 + 145 + 5 + 0 + 0 + 100 + 400 = 1100.
    QCOMPARE(CombatStats::zGenVhlStats(*s).combatValue, 1100);

    QVERIFY(s->zDoSave());
    m_ui->chooseVehicleLine(lineOf(QStringLiteral("Lancer")));
    m_db->zOpenVhl();
    QCOMPARE(m_windows->shown.size(), size_t(1));
    const DesignSheet& back = *m_windows->shown.front();
    QCOMPARE(vdb::picture(back), vdb::picture(*s));
    // This collects the text of every combat statistic figure, so the comparison covers all of
    // them, not just the total.
    const auto stats = [](const DesignSheet& sheet) {
        const CombatStats c = CombatStats::zGenVhlStats(sheet);
        QStringList texts;
        for (const CombatStats::Figure& figure : CombatStats::figures())
            texts << figure.read(c).text();
        return texts;
    };
    QCOMPARE(stats(back), stats(*s));
}

void tst_VehicleDb::awkwardNamesSavedAndOpened_data() {
    QTest::addColumn<QString>("name");
    // clang-format off
    QTest::newRow("apostrophe")  << QStringLiteral("O'Brien's Tank");
    QTest::newRow("percent")     << QStringLiteral("100% Armour");
    QTest::newRow("underscore")  << QStringLiteral("Tank_2");
    QTest::newRow("accents")     << QStringLiteral("Żółw Çelik");
    QTest::newRow("50 letters")  << QString(50, QLatin1Char('N'));
    // clang-format on
}

void tst_VehicleDb::awkwardNamesSavedAndOpened() {
    QFETCH(QString, name);
    openNew(QStringLiteral("Kestrum.Vhl"));
    // Names that a wildcard or a quote would confuse with these stand beside them.
    for (const QString& other :
         {QStringLiteral("100 Armour"), QStringLiteral("Tank22"), QStringLiteral("OBriens Tank")}) {
        auto o = design(other, DesignSheet::Tracked, 20);
        QVERIFY(o->zDoSave());
    }
    auto s = design(name, DesignSheet::Tracked, 35);
    QVERIFY(s->zDoSave());
    // All four rows are listed: the awkward name did not overwrite any neighbour.
    QCOMPARE(m_db->list().count(), 4);
    const QString line = lineOf(name);
    QVERIFY(!line.isEmpty());
    m_ui->chooseVehicleLine(line);
    m_db->zOpenVhl();
    QCOMPARE(m_windows->shown.size(), size_t(1));
    QCOMPARE(m_windows->shown.front()->TName(), name);
    // The window opened shows exactly the name and tonnage of the awkward design, not those of a
    // neighbour.
    QCOMPARE(m_windows->shown.front()->wTonnage(), 35);

    m_ui->chooseVehicleLine(line);
    m_ui->answer(MsgAnswer::Yes);
    // The line chosen and the scripted Yes together delete only the awkward design.
    m_db->zDeleteVhl();
    QCOMPARE(m_db->list().count(), 3);
    QVERIFY(lineOf(name).isEmpty());
}

void tst_VehicleDb::nameLongerThanTheListColumnIsCut() {
    openNew(QStringLiteral("Kestrum.Vhl"));
    // A name of 51 characters is cut to 50 when typed, and the row stores the cut name.
    auto s = design(QString(50, QLatin1Char('N')) + QStringLiteral("X"), DesignSheet::Tracked, 20);
    QCOMPARE(s->TName(), QString(50, QLatin1Char('N')));
    QVERIFY(s->zDoSave());
    QCOMPARE(names(m_db->strLastDB()), QStringList{QString(50, QLatin1Char('N'))});
}

void tst_VehicleDb::overwriteAsksAndRewritesTheSameRow() {
    openNew(QStringLiteral("Kestrum.Vhl"));
    auto first = design(QStringLiteral("Hunter"), DesignSheet::Tracked, 20);
    QVERIFY(first->zDoSave());
    auto second = design(QStringLiteral("Hunter"), DesignSheet::Tracked, 45);

    // The same name and base is the same design, so saving asks about overwriting. No leaves the
    // design unsaved.
    m_ui->answer(MsgAnswer::No);
    QVERIFY(!second->zDoSave());
    QVERIFY(!second->wSaved());
    QCOMPARE(m_ui->messages.size(), 1);
    QCOMPARE(m_ui->messages.at(0).text,
             QStringLiteral(
                 "There is already an Inner Sphere vehicle named Hunter in the database, would you like to "
                 "overwrite it?"));
    QCOMPARE(m_ui->messages.at(0).title, QStringLiteral("Overwrite?"));
    QCOMPARE(m_ui->messages.at(0).icon, MsgIcon::Question);
    QCOMPARE(m_ui->messages.at(0).buttons, MsgButtons::YesNoDefaultNo);

    m_ui->answer(MsgAnswer::Yes);
    QVERIFY(second->zDoSave());
    QVERIFY(second->wSaved());
    RecordSet rs = Database::open(m_db->strLastDB()).openRecordSet(kTable);
    // Yes rewrites the existing row rather than adding one. The file therefore still holds one
    // row, now at 45 tons.
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.text(QStringLiteral("Ton")), QStringLiteral("45"));
    QCOMPARE(m_db->list().lines(), QStringList{lineOf(QStringLiteral("Hunter"))});
    // The list line shows the new tonnage, so the line was updated along with the row.
    QVERIFY(lineOf(QStringLiteral("Hunter")).contains(QStringLiteral(" 45  Tracked IS")));
}

void tst_VehicleDb::otherBaseIsAnotherDesign() {
    openNew(QStringLiteral("Kestrum.Vhl"));
    // A Clan row named Hunter is stored directly, next to the IS design about to be saved.
    insertRow(m_db->strLastDB(),
              plainRow(QStringLiteral("Hunter"), QStringLiteral("20"), QStringLiteral("1")));
    auto s = design(QStringLiteral("Hunter"), DesignSheet::Tracked, 20);
    // A different base makes it a different design, so saving adds a row without asking.
    QVERIFY(s->zDoSave());
    QVERIFY(m_ui->messages.isEmpty());
    QCOMPARE(names(m_db->strLastDB()).size(), 2);
    // The Clan row is listed, but the design window offers no Clan base: its opening fails
    // as a whole and leaves no window.
    m_ui->chooseVehicleLine(VehicleList::line(QStringLiteral("Hunter"), QStringLiteral("20"),
                                              QStringLiteral("0"), QStringLiteral("1")));
    m_db->zOpenVhl();
    QVERIFY(reportedUnder(*m_ui, QStringLiteral("zRetrieveVhlData")));
    // The report names the field and its value, and adds the base the code stands for.
    QVERIFY2(m_ui->messages.last().text.contains(QStringLiteral("the stored field Base holds '1' (Clan)")),
             qPrintable(m_ui->messages.last().text));
    QVERIFY(m_windows->shown.empty() && m_windows->hidden.empty());
    // The window prepared for the design is discarded, not left hidden or shown.
    QCOMPARE(m_windows->discarded, 1);

    // A code that is no base at all is listed as stored, and opening it names the field.
    insertRow(m_db->strLastDB(),
              plainRow(QStringLiteral("Oddball"), QStringLiteral("20"), QStringLiteral("7")));
    m_db->zRefreshOpenDialog(true);
    const QString oddball = lineOf(QStringLiteral("Oddball"));
    // A base code that stands for no base is listed as the stored number.
    QVERIFY2(oddball.endsWith(QStringLiteral("Tracked 7")), qPrintable(oddball));
    m_ui->chooseVehicleLine(oddball);
    m_db->zOpenVhl();
    QVERIFY2(m_ui->messages.last().text.contains(QStringLiteral("The stored field Base holds '7'")),
             qPrintable(m_ui->messages.last().text));
}

void tst_VehicleDb::openPrefersTheExactNameDeleteTakesOnlyIt() {
    openNew(QStringLiteral("Kestrum.Vhl"));
    const QString path = m_db->strLastDB();
    // Neither row is stored as exactly Hunter. One starts with that name and goes on, and the
    // other has blanks around it.
    insertRow(path, plainRow(QStringLiteral("Hunter II")));
    insertRow(path, plainRow(QStringLiteral(" Hunter ")));
    m_db->zRefreshOpenDialog(true);
    const QString hunter = VehicleList::line(QStringLiteral("Hunter"), QStringLiteral("20"),
                                             QStringLiteral("0"), QStringLiteral("0"));

    // This line names Hunter at 20 tons, IS. The row with blanks around the name is the one
    // opened, never Hunter II.
    m_ui->chooseVehicleLine(hunter);
    m_db->zOpenVhl();
    QCOMPARE(m_windows->shown.size(), size_t(1));
    QCOMPARE(m_windows->shown.front()->TName(), QStringLiteral(" Hunter "));

    m_ui->chooseVehicleLine(hunter);
    m_ui->answer(MsgAnswer::Yes);
    m_db->zDeleteVhl();
    // The delete question uses the stored name, blanks included. Yes removes only that row.
    QCOMPARE(m_ui->messages.last().text,
             QStringLiteral("Are you sure you want to delete the 20 ton IS vehicle named Hunter?"));
    QCOMPARE(m_ui->messages.last().buttons, MsgButtons::YesNoDefaultNo);
    QCOMPARE(names(path), QStringList{QStringLiteral("Hunter II")});

    // Nothing named so: the name, tonnage and base are shown.
    m_ui->chooseVehicleLine(hunter);
    m_ui->answer(MsgAnswer::Yes);
    m_db->zDeleteVhl();
    QCOMPARE(m_ui->messages.last().title, QStringLiteral("No match"));
    QCOMPARE(m_ui->messages.last().text,
             QStringLiteral("There doesn't appear to be a vehicle in the database that fits the following "
                            "criteria:\r\n\r\n\tName : Hunter\r\n\tTonnage : 20\r\n\tTech Base : IS"));
    QCOMPARE(names(path), QStringList{QStringLiteral("Hunter II")});

    // No at the question deletes nothing.
    m_ui->chooseVehicleLine(lineOf(QStringLiteral("Hunter II")));
    // No at the delete question keeps the row.
    m_ui->answer(MsgAnswer::No);
    m_db->zDeleteVhl();
    QCOMPARE(names(path), QStringList{QStringLiteral("Hunter II")});
}

void tst_VehicleDb::namesMatchByLetterCaseOnly_data() {
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("saved");
    QTest::addColumn<bool>("sameDesign");
    // clang-format off
    QTest::newRow("accent")        << QStringLiteral("Cafe")   << QStringLiteral("Café")   << false;
    QTest::newRow("umlaut")        << QStringLiteral("Jäger")  << QStringLiteral("Jager")  << false;
    QTest::newRow("ligature")      << QStringLiteral("fire")   << QStringLiteral("ﬁre")    << false;
    QTest::newRow("letter case")   << QStringLiteral("Hunter") << QStringLiteral("HUNTER") << true;
    QTest::newRow("accented case") << QStringLiteral("Jäger")  << QStringLiteral("JÄGER")  << true;
    QTest::newRow("composed or not") << QStringLiteral("Café") << QStringLiteral("Cafe\u0301") << true;
    // clang-format on
}

void tst_VehicleDb::namesMatchByLetterCaseOnly() {
    QFETCH(QString, stored);
    QFETCH(QString, saved);
    QFETCH(bool, sameDesign);
    openNew(QStringLiteral("Kestrum.Vhl"));
    QVERIFY(design(stored, DesignSheet::Tracked, 20)->zDoSave());
    // When the names count as the same, the overwrite question is answered No, so the second save
    // fails and one row remains.
    if (sameDesign) m_ui->answer(MsgAnswer::No);
    QCOMPARE(design(saved, DesignSheet::Tracked, 25)->zDoSave(), !sameDesign);
    QCOMPARE(m_ui->messages.size(), sameDesign ? 1 : 0);
    QCOMPARE(names(m_db->strLastDB()).size(), sameDesign ? 1 : 2);
    if (sameDesign) return;

    // Each line opens and deletes its own design.
    for (const QString& name : {saved, stored}) {
        m_ui->chooseVehicleLine(lineOf(name));
        m_db->zOpenVhl();
        QCOMPARE(m_windows->shown.back()->TName(), name);
    }
    m_ui->chooseVehicleLine(lineOf(saved));
    m_ui->answer(MsgAnswer::Yes);
    m_db->zDeleteVhl();
    QCOMPARE(names(m_db->strLastDB()), QStringList{stored});
}

void tst_VehicleDb::namesDifferingOnlyByBlanks() {
    openNew(QStringLiteral("Kestrum.Vhl"));
    const QString path = m_db->strLastDB();
    // A name is saved without its surrounding blanks, and is then the same design.
    QVERIFY(design(QStringLiteral(" Hunter "), DesignSheet::Tracked, 20)->zDoSave());
    QCOMPARE(names(path), QStringList{QStringLiteral("Hunter")});
    m_ui->answer(MsgAnswer::No);
    // Trailing blanks do not make a new name, so the save asks to overwrite. No refuses it.
    QVERIFY(!design(QStringLiteral("Hunter  "), DesignSheet::Tracked, 25)->zDoSave());
    QCOMPARE(m_ui->messages.last().title, QStringLiteral("Overwrite?"));

    // Rows that differ only by blanks already (another program wrote them): each line opens and
    // deletes its own row.
    insertRow(path, plainRow(QStringLiteral("  Hunter"), QStringLiteral("20")));
    m_db->zRefreshOpenDialog(true);
    const QString padded = VehicleList::line(QStringLiteral("  Hunter"), QStringLiteral("20"),
                                             QStringLiteral("0"), QStringLiteral("0"));
    const QString plain = VehicleList::line(QStringLiteral("Hunter"), QStringLiteral("20"),
                                            QStringLiteral("0"), QStringLiteral("0"));
    // The leading blanks show in the name column, so the two lines differ.
    QVERIFY(m_db->list().lines().contains(padded) && m_db->list().lines().contains(plain));
    for (const auto& [line, name] :
         {std::pair{padded, QStringLiteral("  Hunter")}, std::pair{plain, QStringLiteral("Hunter")}}) {
        m_ui->chooseVehicleLine(line);
        m_db->zOpenVhl();
        QCOMPARE(m_windows->shown.back()->TName(), name);
    }
    m_ui->chooseVehicleLine(padded);
    m_ui->answer(MsgAnswer::Yes);
    m_db->zDeleteVhl();
    QCOMPARE(m_ui->messages.last().text,
             QStringLiteral("Are you sure you want to delete the 20 ton IS vehicle named   Hunter?"));
    QCOMPARE(names(path), QStringList{QStringLiteral("Hunter")});

    // Blanks at the end of a name do not show: the lines read the same, and the row chosen in the
    // selection window tells them apart.
    m_windows->shown.clear(); // their windows were closed
    // The trailing blank disappears into the padding of the 50-character name column. Both lines
    // therefore read alike, and only the chosen row can tell them apart.
    insertRow(path, plainRow(QStringLiteral("Hunter "), QStringLiteral("20")));
    m_db->zRefreshOpenDialog(true);
    QCOMPARE(m_db->list().lines(), (QStringList{plain, plain}));
    QStringList opened;
    for (int row = 0; row < 2; ++row) {
        m_ui->chooseVehicleLine(plain);
        // The row chosen in the selection window decides which of the two equal lines is meant.
        // Rows 0 and 1 open one design each.
        m_db->list().setChosenRow(row);
        m_db->zOpenVhl();
        opened << m_windows->shown.back()->TName();
    }
    QCOMPARE(m_windows->shown.size(), size_t(2));
    m_ui->chooseVehicleLine(plain);
    // The chosen row is the one that opened the name with a trailing blank, so the delete removes
    // only that row.
    m_db->list().setChosenRow(static_cast<int>(opened.indexOf(QStringLiteral("Hunter "))));
    m_ui->answer(MsgAnswer::Yes);
    m_db->zDeleteVhl();
    QCOMPARE(names(path), QStringList{QStringLiteral("Hunter")});
}

void tst_VehicleDb::openDesignIsNotOpenedTwice() {
    openNew(QStringLiteral("Kestrum.Vhl"));
    QVERIFY(design(QStringLiteral("Scout"), DesignSheet::Tracked, 20)->zDoSave());
    m_ui->chooseVehicleLine(lineOf(QStringLiteral("Scout")));
    m_db->zOpenVhl();
    QCOMPARE(m_windows->shown.size(), size_t(1));
    DesignSheet* first = m_windows->shown.front().get();

    // Open again: the window that shows it comes to the front, and no second copy is made.
    m_ui->chooseVehicleLine(lineOf(QStringLiteral("Scout")));
    m_db->zOpenVhl();
    QCOMPARE(m_windows->shown.size(), size_t(1));
    // fronted records the window that was brought forward: the first one, with nothing new shown
    // or hidden.
    QCOMPARE(m_windows->fronted, QList<DesignSheet*>{first});
    QVERIFY(m_windows->hidden.empty());
    QCOMPARE(m_ui->statusTexts.last(), QString());

    // A design saved from a window is the one that window shows.
    auto saved = std::make_unique<DesignSheet>(m_services);
    saved->loadNewDesign();
    saved->TName_Change(QStringLiteral("Raider"));
    QVERIFY(saved->zDoSave());
    m_windows->shown.push_back(std::move(saved));
    m_ui->chooseVehicleLine(lineOf(QStringLiteral("Raider")));
    m_db->zOpenVhl();
    QCOMPARE(m_windows->shown.size(), size_t(2));
    QCOMPARE(m_windows->fronted.last(), m_windows->shown.back().get());

    // The same name in another database is another design.
    openNew(QStringLiteral("Other.Vhl"));
    QVERIFY(design(QStringLiteral("Scout"), DesignSheet::Tracked, 20)->zDoSave());
    m_ui->chooseVehicleLine(lineOf(QStringLiteral("Scout")));
    m_db->zOpenVhl();
    QCOMPARE(m_windows->shown.size(), size_t(3));
}

void tst_VehicleDb::saveIntoAnotherDatabaseAsksFirst() {
    openNew(QStringLiteral("Second.Vhl"));
    const QString second = m_db->strLastDB();
    QVERIFY(design(QStringLiteral("Scout"), DesignSheet::Tracked, 20)->zDoSave());
    m_ui->chooseVehicleLine(lineOf(QStringLiteral("Scout")));
    m_db->zOpenVhl();
    DesignSheet& scout = *m_windows->shown.front();
    QCOMPARE(scout.caption(), QStringLiteral("Scout"));

    // The count is kept so the check can show that switching databases retitles the open windows
    // exactly once.
    const int retitled = m_windows->retitled;
    openNew(QStringLiteral("Kestrum.Vhl"));
    QCOMPARE(m_windows->retitled, retitled + 1);
    // The caption names the database a design came from whenever that is not the current one.
    QCOMPARE(scout.caption(), QStringLiteral("Scout - Second.Vhl"));
    scout.scrlTons(DesignSheet::Spin::Up);

    // Saving into another database asks first. No stores nothing and leaves the design unsaved.
    m_ui->answer(MsgAnswer::No);
    QVERIFY(!scout.zDoSave());
    QCOMPARE(m_ui->messages.size(), 1);
    QCOMPARE(m_ui->messages.at(0).text,
             QStringLiteral("Scout was opened from Second.Vhl. Save it into Kestrum.Vhl?"));
    QCOMPARE(m_ui->messages.at(0).icon, MsgIcon::Question);
    QVERIFY(names(m_db->strLastDB()).isEmpty());
    QVERIFY(!scout.wSaved());

    m_ui->answer(MsgAnswer::Yes);
    QVERIFY(scout.zDoSave());
    QCOMPARE(names(m_db->strLastDB()), QStringList{QStringLiteral("Scout")});
    // Once saved into the current database, the design belongs to it and its caption loses the
    // origin's name.
    QCOMPARE(scout.caption(), QStringLiteral("Scout"));
    // The original stays as it was.
    RecordSet original = Database::open(second).openRecordSet(kTable);
    // Second.Vhl keeps its own 20-ton row. The larger tonnage went only to Kestrum.Vhl.
    QCOMPARE(original.text(QStringLiteral("Ton")), QStringLiteral("20"));
}

void tst_VehicleDb::emptyDatabaseAndCancel() {
    openNew(QStringLiteral("Kestrum.Vhl"));
    // On an empty database, opening and deleting each stop with the same message without asking
    // for a line, so vehicleChoices stays 0.
    m_db->zOpenVhl();
    m_db->zDeleteVhl();
    QCOMPARE(m_ui->vehicleChoices, 0);
    QCOMPARE(m_ui->messages.size(), 2);
    for (const ScriptedUi::Message& m : m_ui->messages) {
        QCOMPARE(m.text, QStringLiteral("There are no vehicles in this database."));
        QCOMPARE(m.title, QStringLiteral("Empty Database"));
        QCOMPARE(m.icon, MsgIcon::Stop);
    }
    insertRow(m_db->strLastDB(), plainRow(QStringLiteral("Hunter")));
    m_db->zRefreshOpenDialog(true);
    m_ui->messages.clear();
    // Two choices are queued. The open takes the empty one and the delete takes the blanks, and
    // both count as cancelled with nothing said.
    m_ui->chooseVehicleLine(QString());
    m_ui->chooseVehicleLine(QStringLiteral("   "));
    m_db->zOpenVhl();
    m_db->zDeleteVhl();
    QVERIFY(m_ui->messages.isEmpty());
    QVERIFY(m_windows->shown.empty());
    QCOMPARE(names(m_db->strLastDB()).size(), 1);

    // A line that no row fits any more (another copy deleted it): the criteria are shown.
    m_ui->chooseVehicleLine(VehicleList::line(QStringLiteral("Gone"), QStringLiteral("20"),
                                              QStringLiteral("0"), QStringLiteral("0")));
    m_db->zOpenVhl();
    QCOMPARE(m_ui->messages.size(), 1);
    QCOMPARE(m_ui->messages.at(0).title, QStringLiteral("No match"));
    QCOMPARE(m_ui->messages.at(0).icon, MsgIcon::Information);
    QVERIFY(m_windows->shown.empty());
}

void tst_VehicleDb::listLinesAndSortOrders_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("sortText");
    QTest::addColumn<QStringList>("order");
    // clang-format off
    QTest::newRow("no entry: type, then tons as text") << QString()                  << "Type,Ton"           << QStringList{"B", "A", "C", "D"};
    QTest::newRow("type asc, tons desc")               << QString("2,1,True,False")  << "Type Asc,Ton Desc"  << QStringList{"A", "B", "C", "D"};
    QTest::newRow("name desc, type asc")               << QString("0,2,False,True")  << "Name Desc,Type Asc" << QStringList{"D", "C", "B", "A"};
    // Sorted as text, the tons go "100", "20", "5", "95", which gives B, A, C, D.
    QTest::newRow("tons asc, name asc")                << QString("1,0,True,True")   << "Ton Asc,Name Asc"   << QStringList{"B", "A", "C", "D"};
    // An unknown key, missing words or any other text fall back to the plain "Type,Ton" order.
    QTest::newRow("key outside the list")              << QString("7,1,True,True")   << "Type,Ton"           << QStringList{"B", "A", "C", "D"};
    QTest::newRow("words missing")                     << QString("2")               << "Type,Ton"           << QStringList{"B", "A", "C", "D"};
    QTest::newRow("a field name in the entry")         << QString("Name; DROP,1,True,True") << "Type,Ton"    << QStringList{"B", "A", "C", "D"};
    // clang-format on
}

void tst_VehicleDb::listLinesAndSortOrders() {
    QFETCH(QString, entry);
    QFETCH(QString, sortText);
    QFETCH(QStringList, order);
    QCOMPARE(VehicleSort::sortOrderFromEntry(entry), sortText);
    m_db->setStrSortOrder(VehicleSort::sortOrderFromEntry(entry));
    openNew(QStringLiteral("Kestrum.Vhl"));
    const QString path = m_db->strLastDB();
    // The row is plain except for the given name, tons, type code and base code.
    auto row = [](const char* name, const char* tons, const char* type, const char* base) {
        QMap<QString, QString> r = plainRow(QLatin1String(name), QLatin1String(tons), QLatin1String(base));
        r[QStringLiteral("Type")] = QLatin1String(type);
        return r;
    };
    insertRow(path, row("C", "5", "2", "0"));
    insertRow(path, row("A", "20", "0", "1"));
    insertRow(path, row("B", "100", "0", "0"));
    insertRow(path, row("D", "95", "3", "1"));
    // The list is refilled to take in the rows stored directly, sorted by the order the entry
    // gave.
    m_db->zRefreshOpenDialog(true);
    QStringList got;
    for (const QString& line : m_db->list().lines())
        got << line.left(50).trimmed();
    QCOMPARE(got, order);
    // The columns: name 50, a blank, tons 4, type 8, base.
    QCOMPARE(lineOf(QStringLiteral("B")),
             QStringLiteral("B") + QString(49, QLatin1Char(' ')) + QStringLiteral(" 100 Tracked IS"));
    // Tons fill 4 columns and the type 8. Type code 2 shows as Hover and 3 as VTOL.
    QCOMPARE(lineOf(QStringLiteral("C")).mid(51), QStringLiteral("5   Hover   IS"));
    QCOMPARE(lineOf(QStringLiteral("D")).mid(51), QStringLiteral("95  VTOL    Clan"));
}

// The selection window's columns of a line, its sort by a column and its name filter.
void tst_VehicleDb::linesByColumn_data() {
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("a"); // name, tons, type code, base code
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("order"); // -1, 0 or 1 as a sorts before, with or after b
    // clang-format off
    QTest::newRow("tons by number, not text") << int(VehicleList::TonsColumn) << "A,50,0,0"  << "B,5,0,0"  << 1;
    // Tons compare as numbers here, unlike the stored sort order, so 100 comes after 20.
    QTest::newRow("100 after 20")             << int(VehicleList::TonsColumn) << "A,100,0,0" << "B,20,0,0" << 1;
    QTest::newRow("equal tons")               << int(VehicleList::TonsColumn) << "A,20,0,0"  << "B,20,1,1" << 0;
    // A tonnage that is not a number sorts after every number.
    QTest::newRow("no number after numbers")  << int(VehicleList::TonsColumn) << "A,x,0,0"   << "B,95,0,0" << 1;
    QTest::newRow("names, letter case aside") << int(VehicleList::NameColumn) << "hunter,5,0,0" << "Hunter,9,0,0" << 0;
    QTest::newRow("names in text order")      << int(VehicleList::NameColumn) << "Alpha,5,0,0"  << "bravo,5,0,0"  << -1;
    QTest::newRow("type texts")               << int(VehicleList::TypeColumn) << "A,5,3,0"   << "B,5,0,0"  << 1;
    QTest::newRow("base texts")               << int(VehicleList::BaseColumn) << "A,5,0,1"   << "B,5,0,0"  << -1;
    // clang-format on
}

void tst_VehicleDb::linesByColumn() {
    QFETCH(int, column);
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, order);
    const auto line = [](const QString& fields) {
        const QStringList f = fields.split(QLatin1Char(','));
        return VehicleList::line(f.at(0), f.at(1), f.at(2), f.at(3));
    };
    // The comparison is tested both ways round, so each row also checks that the order is
    // antisymmetric.
    QCOMPARE(VehicleList::compareByColumn(column, line(a), line(b)), order);
    QCOMPARE(VehicleList::compareByColumn(column, line(b), line(a)), -order);
    // Each column shows its part of the line without the blanks that fill it.
    const QString hover = VehicleList::line(QStringLiteral(" Long Tom"), QStringLiteral("100"),
                                            QStringLiteral("2"), QStringLiteral("1"));
    QCOMPARE(VehicleList::columnText(hover, VehicleList::NameColumn), QStringLiteral(" Long Tom"));
    QCOMPARE(VehicleList::columnText(hover, VehicleList::TonsColumn), QStringLiteral("100"));
    QCOMPARE(VehicleList::columnText(hover, VehicleList::TypeColumn), QStringLiteral("Hover"));
    QCOMPARE(VehicleList::columnText(hover, VehicleList::BaseColumn), QStringLiteral("Clan"));
    // The filter matches anywhere in the name and ignores letter case. The type column is not
    // searched, and an empty filter matches every line.
    QVERIFY(VehicleList::nameContains(hover, QStringLiteral("g t")));
    QVERIFY(VehicleList::nameContains(hover, QStringLiteral("LONG")));
    QVERIFY(!VehicleList::nameContains(hover, QStringLiteral("Hover")));
    QVERIFY(VehicleList::nameContains(hover, QString()));
}

// A save into a large database would otherwise read every row again: a change of one row moves
// that row's line alone, without "Retrieving vehicle data..." and without refilling the list
// (the selection window keeps its place in it).
void tst_VehicleDb::oneChangeMovesOneLine() {
    openNew(QStringLiteral("Kestrum.Vhl"));
    QVERIFY(design(QStringLiteral("Scout"), DesignSheet::Wheeled, 20)->zDoSave());
    m_db->zRefreshOpenDialog(true);
    const VehicleList& list = m_db->list();
    // Each spy counts one kind of change. changed stands for a full refill, which must never
    // happen in this test.
    QSignalSpy refilled(&list, &VehicleList::changed);
    QSignalSpy inserted(&list, &VehicleList::lineInserted);
    QSignalSpy removed(&list, &VehicleList::lineRemoved);
    QSignalSpy changed(&list, &VehicleList::lineChanged);
    m_ui->statusTexts.clear();

    QVERIFY(design(QStringLiteral("Hunter"), DesignSheet::Tracked, 45)->zDoSave());
    QCOMPARE(inserted.size(), 1);
    QCOMPARE(inserted.at(0).at(0).toInt(), 0); // Tracked before Wheeled
    m_ui->answer(MsgAnswer::Yes);
    // An overwrite that keeps the sort position changes its line in place.
    QVERIFY(design(QStringLiteral("Hunter"), DesignSheet::Tracked, 50)->zDoSave());
    QCOMPARE(changed.size(), 1);
    m_ui->answer(MsgAnswer::Yes);
    // The new type of the same name moves the line. It is removed and inserted again, and lands
    // last because VTOL sorts after Wheeled.
    QVERIFY(design(QStringLiteral("HUNTER"), DesignSheet::VTOL, 30)->zDoSave());
    QCOMPARE(removed.size(), 1);
    QCOMPARE(inserted.size(), 2);
    QCOMPARE(list.lines().last(), lineOf(QStringLiteral("HUNTER")));
    // The first line is now Scout, and deleting it removes one more line.
    m_ui->chooseVehicleLine(list.lines().first());
    m_ui->answer(MsgAnswer::Yes);
    m_db->zDeleteVhl();
    QCOMPARE(removed.size(), 2);
    QCOMPARE(list.lines(), QStringList{lineOf(QStringLiteral("HUNTER"))});

    // None of the four changes refilled the list or read the rows again.
    QCOMPARE(refilled.size(), 0);
    QVERIFY(!m_ui->statusTexts.contains(QStringLiteral("Retrieving vehicle data...")));
}

// A save, an overwrite or a delete moves one line of the list instead of reading every row
// again; the list must read exactly as a refill from the file would. A seeded run of random
// changes, replayed from its seed when it fails, compares the two after every step.
void tst_VehicleDb::listFollowsChangesAsARefillWould_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<quint32>("seed");
    // clang-format off
    QTest::newRow("type, then tons")         << QString()                       << 1u;
    QTest::newRow("name descending")         << QStringLiteral("0,1,False,True") << 2u;
    QTest::newRow("tons, then type reversed") << QStringLiteral("1,2,True,False") << 3u;
    // clang-format on
}

void tst_VehicleDb::listFollowsChangesAsARefillWould() {
    QFETCH(QString, entry);
    QFETCH(quint32, seed);
    m_db->setStrSortOrder(VehicleSort::sortOrderFromEntry(entry));
    openNew(QStringLiteral("Kestrum.Vhl"));
    const QString path = m_db->strLastDB();
    // Names that are one design in another letter case, that differ by an accent, and that
    // contain one another; tonnages that sort apart as texts ("100" before "20").
    const QStringList names{
        QStringLiteral("Hunter"),     QStringLiteral("HUNTER"),     QStringLiteral("Hunter II"),
        QStringLiteral("J\u00e4ger"), QStringLiteral("J\u00c4GER"), QStringLiteral("Jager"),
        QStringLiteral("Scout"),      QStringLiteral("scout 2"),    QStringLiteral("Warden")};
    const DesignSheet::VehicleType types[] = {DesignSheet::Tracked, DesignSheet::Wheeled,
                                              DesignSheet::Hovercraft, DesignSheet::VTOL};
    // The seed fixes the whole sequence of steps, so a failure named with its seed and step can be
    // replayed.
    QRandomGenerator random(seed);
    // A name counts as listed when the program's own name folding treats it as equal to some
    // listed name, which is when the save will ask about overwriting.
    auto listed = [this](const QString& name) {
        for (const QString& line : m_db->list().lines())
            if (TextFold::compare(VehicleList::parse(line).name, name) == 0) return true;
        return false;
    };
    // The lines a refill makes, read by a connection of its own so the list is left as it is.
    auto refilled = [this, &path] {
        RecordSet rs = Database::open(path).openRecordSet(DbQuery(kTable).sortBy(m_db->strSortOrder()));
        QStringList lines;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            lines << VehicleList::line(rs.text(QStringLiteral("Name")), rs.text(QStringLiteral("Ton")),
                                       rs.text(QStringLiteral("Type")), rs.text(QStringLiteral("Base")));
        return lines;
    };
    // A row another program stored shows once this program changes the file next.
    bool otherPending = false;
    for (int step = 0; step < 80; ++step) {
        const QStringList before = refilled();
        // The last steps are this program's own, so the run ends with the list in step.
        const int what = static_cast<int>(random.bounded(step < 70 ? 10 : 9));
        // what ranges from 0 to 9. Values 0 to 5 save, 6 to 8 delete, and 9 lets another program
        // insert a row.
        if (what < 6) { // save, or overwrite when the name is stored
            const QString name = names.at(static_cast<int>(random.bounded(names.size())));
            const int type = static_cast<int>(random.bounded(4));
            const int most[] = {100, 80, 50, 30}; // the heaviest of each type
            // The tons are 5 times 1 to most/5. For Tracked that is bounded(20), 0 to 19, giving 5
            // to 100.
            auto d = design(name, types[type], 5 * (1 + static_cast<int>(random.bounded(most[type] / 5))));
            // The overwrite question comes only for a listed name, so an answer is scripted only
            // then. Three answers in four are Yes.
            if (listed(name)) m_ui->answer(random.bounded(4) ? MsgAnswer::Yes : MsgAnswer::No);
            d->zDoSave();
        } else if (what < 9) { // delete a line, or answer No
            // An empty list has no line to delete, so the step is skipped.
            if (m_db->list().count() == 0) continue;
            m_ui->chooseVehicleLine(
                m_db->list().lines().at(static_cast<int>(random.bounded(m_db->list().count()))));
            // Four delete answers in five are Yes.
            m_ui->answer(random.bounded(5) ? MsgAnswer::Yes : MsgAnswer::No);
            m_db->zDeleteVhl();
        } else { // another program stores a row meanwhile
            // The tonnage cycles through 5 to 100 with the step number.
            insertRow(path,
                      plainRow(QStringLiteral("Other %1").arg(step), QString::number(5 * (1 + step % 20))));
        }
        QCOMPARE(m_ui->unscripted, 0);
        const QStringList lines = refilled();
        // After another program's row, the list may lag the file. The lag ends once a later step
        // of this program changes the file, seen as refilled lines that differ from before.
        if (what == 9)
            otherPending = true;
        else if (lines != before)
            otherPending = false;
        if (otherPending) continue;
        QVERIFY2(m_db->list().lines() == lines,
                 qPrintable(QStringLiteral("seed %1, step %2").arg(seed).arg(step)));
    }
    // The run must end with some designs left, so the final comparison checks a real list.
    QVERIFY(m_db->list().count() > 3);
    const QStringList kept = m_db->list().lines();
    // A full refill must give the same lines as the changes applied one by one.
    m_db->zRefreshOpenDialog(true);
    QCOMPARE(kept, m_db->list().lines());
    QVERIFY(m_ui->messages.isEmpty() ||
            std::none_of(m_ui->messages.cbegin(), m_ui->messages.cend(),
                         [](const auto& m) { return m.text.startsWith(QStringLiteral("Bad call in")); }));
}

// ---- Files from elsewhere ----------------------------------------------------------------------

void tst_VehicleDb::damagedRowsAreReportedWhole_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    // clang-format off
    QTest::newRow("tons not a number")      << "Ton"     << "heavy";
    // Each row damages one field of a row that is otherwise complete.
    QTest::newRow("tons of 0")              << "Ton"     << "0";
    QTest::newRow("speed a fraction")       << "Spd"     << "4.5";
    QTest::newRow("level outside")          << "Level"   << "5";
    QTest::newRow("type outside")           << "Type"    << "-1";
    QTest::newRow("engine outside")         << "EngType" << "2";
    // This armour value is too large for a 32-bit integer.
    QTest::newRow("armour huge")            << "FArm"    << "99999999999";
    QTest::newRow("name with a NUL")        << "Name"    << QString("Hunter") + QChar(0);
    QTest::newRow("weapon without place")   << "Wpns"    << "Medium Laser";
    QTest::newRow("weapon at nowhere")      << "Wpns"    << "Medium Laser;Roof";
    QTest::newRow("cargo tons not a number")<< "Wpns"    << "Cargo Space;Body;lots";
    QTest::newRow("ammo cut short")         << "Ammo"    << "SRM 2 ammo;1";
    QTest::newRow("ammo miscounted")        << "Ammo"    << "SRM 2 ammo;1;50;SRM 2 ammo";
    QTest::newRow("ammo shots not a number")<< "Ammo"    << "SRM 2 ammo;1;x";
    // A weapon list of a million commas must be refused as a whole.
    QTest::newRow("weapons of 1 MB")        << "Wpns"    << QString(1 << 20, QLatin1Char(','));
    // clang-format on
}

void tst_VehicleDb::damagedRowsAreReportedWhole() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    openNew(QStringLiteral("Kestrum.Vhl"));
    QMap<QString, QString> row = plainRow(QStringLiteral("Hunter"));
    // A valid weapon is stored, so the damaged field is the only fault.
    row[QStringLiteral("Wpns")] = QStringLiteral("Medium Laser;Front Side");
    row[field] = value;
    insertRow(m_db->strLastDB(), row);
    m_ui->messages.clear();
    // The design is retrieved directly, with the criteria shown in messages: the name, 20 tons and
    // IS.
    m_db->zRetrieveVhlData(DbQuery(kTable).equals(QStringLiteral("Base"), QStringLiteral("0")),
                           QStringLiteral("Hunter"), QStringLiteral("20"), QStringLiteral("IS"));
    // There must be exactly one report, naming the design, and no window left shown, hidden or
    // loading.
    QCOMPARE(m_ui->messages.size(), 1);
    QVERIFY2(reportedUnder(*m_ui, QStringLiteral("zRetrieveVhlData")), qPrintable(m_ui->messages.at(0).text));
    QVERIFY2(m_ui->messages.at(0).text.contains(QStringLiteral("Hunter")),
             qPrintable(m_ui->messages.at(0).text));
    QVERIFY(m_windows->shown.empty());
    QVERIFY(m_windows->hidden.empty());
    QVERIFY(!m_windows->anyLoading());
}

void tst_VehicleDb::randomDamageNeverCrashes() {
    openNew(QStringLiteral("Kestrum.Vhl"));
    auto s = design(QStringLiteral("Walker"), DesignSheet::Tracked, 50);
    s->CBoxTurret_Click(true);
    s->PButAddATon_Click();
    m_ui->chooseLocation(QStringLiteral("Turret"));
    m_ui->typeAmount(QStringLiteral("2"));
    QVERIFY(vdb::add(*s, QStringLiteral("LRM 10")));
    m_ui->typeAmount(QStringLiteral("2"));
    QVERIFY(vdb::add(*s, QStringLiteral("Cargo Space")));
    QVERIFY(s->zDoSave());
    // The row the program itself saved gives the good values that each round damages.
    RecordSet original = Database::open(m_db->strLastDB()).openRecordSet(kTable);
    const QStringList fields = original.fieldNames();
    QStringList good;
    for (const QString& f : fields)
        good << original.text(f);

    // These pieces are inserted at random: list separators, a negative number, a huge number, a
    // NUL, a location, a blank and the word ammo.
    const QString pieces[] = {QStringLiteral(","),      QStringLiteral(";"),     QStringLiteral("-1"),
                              QStringLiteral("."),      QStringLiteral("1e308"), QString(QChar(0)),
                              QStringLiteral("Turret"), QStringLiteral("99999"), QStringLiteral(" "),
                              QStringLiteral("ammo")};
    QRandomGenerator random(20261214);
    // 10000 rounds, each of which must end in either an opened design or one report.
    constexpr int kRounds = 10000;
    int opened = 0;
    int reported = 0;
    Database db = m_db->dbVehicles(); // the connection retrieval reads through
    // One transaction for the whole run: every round rewrites the row and reads it back.
    db.transaction([&] {
        RecordSet rs = db.openRecordSet(kTable, RecordSet::Updatable);
        for (int round = 0; round < kRounds; ++round) {
            QStringList values = good;
            // Each round makes between 1 and 3 changes, applied to fields chosen at random.
            const int changes = 1 + random.bounded(3);
            for (int c = 0; c < changes; ++c) {
                const int f = random.bounded(static_cast<int>(values.size()));
                QString& v = values[f];
                switch (random.bounded(4)) {
                case 0: // cut
                    // The cut position is 0 to size - 1, so a non-empty value always loses at
                    // least one character.
                    v.truncate(v.isEmpty() ? 0 : random.bounded(static_cast<int>(v.size())));
                    break;
                case 1: // a piece put in
                    v.insert(v.isEmpty() ? 0 : random.bounded(static_cast<int>(v.size()) + 1),
                             pieces[random.bounded(static_cast<int>(std::size(pieces)))]);
                    break;
                case 2: // one character changed
                    if (!v.isEmpty())
                        v[random.bounded(static_cast<int>(v.size()))] = QChar(random.bounded(32, 127));
                    break;
                default: // another field's value
                    v = good.at(random.bounded(static_cast<int>(good.size())));
                    break;
                }
            }
            rs.moveFirst();
            rs.edit();
            for (int f = 0; f < fields.size(); ++f)
                rs.setField(fields.at(f), values.at(f).left(255 * (f < 15 ? 1 : 1000)));
            rs.update();
            const qsizetype before = m_ui->messages.size();
            const size_t shownBefore = m_windows->shown.size();
            m_db->zRetrieveVhlData(DbQuery(kTable), QStringLiteral("Walker"), QStringLiteral("50"),
                                   QStringLiteral("IS"));
            QVERIFY(!m_windows->anyLoading());
            QVERIFY(m_windows->hidden.empty());
            // A round that opens the design adds a shown window, which is cleared for the next
            // round. Any other round must add exactly one zRetrieveVhlData report.
            if (m_windows->shown.size() > shownBefore) {
                ++opened;
                m_windows->shown.clear();
            } else {
                QCOMPARE(m_ui->messages.size(), before + 1);
                QVERIFY2(reportedUnder(*m_ui, QStringLiteral("zRetrieveVhlData")),
                         qPrintable(m_ui->messages.last().text));
                ++reported;
                m_ui->messages.clear();
            }
        }
    });
    QCOMPARE(opened + reported, kRounds);
    // Both outcomes have to occur, so the run tests acceptance as well as refusal.
    QVERIFY2(opened > 0 && reported > 0,
             qPrintable(QStringLiteral("%1 opened, %2 reported").arg(opened).arg(reported)));
}

void tst_VehicleDb::lockedFileIsReportedAndKept() {
    openNew(QStringLiteral("Kestrum.Vhl"));
    auto s = design(QStringLiteral("Hunter"), DesignSheet::Tracked, 20);
    QVERIFY(s->zDoSave());
    m_ui->chooseVehicleLine(lineOf(QStringLiteral("Hunter")));
    // The line and the answer are scripted for the delete that runs inside the locked transaction.
    m_ui->answer(MsgAnswer::Yes);
    // Another copy of the program holds the file for writing meanwhile.
    Database other = Database::open(m_db->strLastDB());
    // An immediate transaction takes the write lock at once, so every write VehicleDb tries
    // meanwhile fails.
    other.transaction(
        [&] {
            auto t = design(QStringLiteral("Second"), DesignSheet::Tracked, 25);
            // The save fails, leaves the design unsaved, and says the file is in use.
            QVERIFY(!t->zDoSave());
            QVERIFY(!t->wSaved());
            QVERIFY(reportedUnder(*m_ui, QStringLiteral("zDoSave")));
            QVERIFY(m_ui->messages.last().text.contains(QStringLiteral("in use by another program")));
            // The delete fails under its own label.
            m_db->zDeleteVhl();
            QVERIFY(reportedUnder(*m_ui, QStringLiteral("zDeleteVhl")));
        },
        Database::TransactionStart::Immediate);
    // After the lock is released, the file still holds only Hunter. No partial change was made.
    QCOMPARE(names(m_db->strLastDB()), QStringList{QStringLiteral("Hunter")});
}

// Each database keeps its default file in the data folder of its own run; without a data folder
// that is the program folder, as before there was one.
void tst_VehicleDb::defaultFileLiesInItsRunsDataFolder() {
    // A data folder, when given, holds the default file. Without one, the program folder holds it.
    const PlainVehicleDb withData(*m_ui, ProgramFolders(dbPath("program"), dbPath("data")));
    const PlainVehicleDb withoutData(*m_ui, ProgramFolders(dbPath("other program")));
    QCOMPARE(withData.db.defaultPath(), dbPath("data/Kestrum.Vhl"));
    QCOMPARE(withoutData.db.defaultPath(), dbPath("other program/Kestrum.Vhl"));
    // The folders made in init have no data folder, so the default lies in the test folder itself.
    QCOMPARE(m_db->defaultPath(), dbPath("Kestrum.Vhl"));
}

QTEST_GUILESS_MAIN(tst_VehicleDb)
#include "tst_vehicledb.moc"
