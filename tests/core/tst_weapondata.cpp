/*
 * Runs WeaponData::zLoadWeaponData on weapon data files built in a fresh temporary program folder,
 * then checks what it leaves behind: the three catalogue tables, the failure flag, the boxes,
 * pointers and status texts recorded by ScriptedUi, the program log, and whether WeapData.Bin kept
 * its name or became WeapData.Bad. Each test makes its file in one of three ways: through
 * makeFile, through raw SQLite via OtherProgram, or by copying the built file from
 * KESTRUM_BIN_DIR. It then loads once. init fills every table with a stale row beforehand, so an
 * empty table afterwards shows the load emptied it. Tests that expect the whole file refused share
 * their checks through verifyCannotBeUsed.
 */
#include "catalogue/WeaponData.h"
#include "library/KError.h"
#include "platform/Database.h"
#include "platform/Program.h"
#include "platform/TextFold.h"
#include "ScriptedUi.h"

#include <memory>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>
#include <unistd.h>

namespace {

using Rows = QList<QStringList>; // Base, Level, Name, Type, Heat, Dam, Min, Short, Med, Long, Ton, Crits,
                                 // Ammo, CV, Cost

QStringList item(const QString& base, const QString& level, const QString& name, const QString& type,
                 const QString& ton = QStringLiteral("1")) {
    // Builds one row in the column order given with Rows, so index 0 is Base and index 4 is Heat.
    // Every field except base, level, name, type and tonnage takes a fixed value the catalogue
    // accepts, such as the range "1-3" and the no-ammunition "-". Tests change single entries by
    // index, as rowOrderAndTexts does with noLevel[4].
    return {base, level, name, type, "3", "5", "-", "1-3", "4-6", "7-9", ton, "1", "-", "46", "40000"};
}

// Closing words of the boxes that report a renamed file. Those boxes are compared whole, so any
// change to the loader's wording must be repeated here.
const QString kRenamedTail =
    QStringLiteral(".\r\n\r\nYou can get a new weapon database from the FTP site where you "
                   "got the vehicle designer.");
// Opening of the box for a file that carries a certification but cannot be read as weapons, as
// opposed to the could-not-be-certified box. It ends in a blank, and the renamed text follows it
// directly.
const QString kCannotBeUsed = QStringLiteral("The weapons database has become corrupt and cannot be used. ");

// A connection of its own to a file, as another program holds it: SQLite keeps the locks of two
// connections apart even within one process.
class OtherProgram {
public:
    // Opens an existing file read-write without SQLITE_OPEN_CREATE, so the file must already be
    // there. The connection stays open until destruction, which lets a caller hold a transaction
    // or lock across a load.
    explicit OtherProgram(const QString& path) {
        sqlite3_open_v2(path.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    }
    // Closing the connection ends any transaction still open on it, which is how
    // fileThatCannotBeRead releases its exclusive lock through other.reset().
    ~OtherProgram() { sqlite3_close_v2(m_db); }
    // Not copyable: two owners would close the one handle twice.
    OtherProgram(const OtherProgram&) = delete;
    OtherProgram& operator=(const OtherProgram&) = delete;
    // Runs one or more SQL statements and reports only success; the error text is dropped, so a
    // failing QVERIFY on it gives no reason.
    bool exec(const char* sql) { return sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }

private:
    sqlite3* m_db = nullptr;
};

// The user interface of a copy of the program that another copy overtakes: when this copy
// shows its first box (the report of the refused file), the other one has already put the
// same file aside as WeapData.Bad.
class OvertakenUi : public ScriptedUi {
public:
    // Keeps the folder so the rename can reach both files by full path.
    explicit OvertakenUi(QString folder) : m_folder(std::move(folder)) {}
    // Records and answers each box through ScriptedUi as usual, so the test still reads every box
    // from messages; only the first box also moves the file.
    MsgAnswer messageBox(const QString& text, const QString& title, MsgIcon icon,
                         MsgButtons buttons) override {
        // messages is still empty only for the first box, the report of the refused file, so the
        // rename happens exactly once and ahead of the loader's own rename.
        if (messages.isEmpty())
            ::rename(QFile::encodeName(m_folder + QStringLiteral("/WeapData.Bin")).constData(),
                     QFile::encodeName(m_folder + QStringLiteral("/WeapData.Bad")).constData());
        return ScriptedUi::messageBox(text, title, icon, buttons);
    }

private:
    QString m_folder;
};

} // namespace

// Each slot gets a fresh folder, interface and catalogue from init. A slot with a _data partner
// runs once for each row of that table.
class TestWeaponData : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void missingFile();
    void nameInOtherLetterCase();
    void certificationDiffersInCase();
    void notADatabase();
    void noWeaponsTable();
    void weaponsTableWithoutBase();
    void renameRefused();
    void baseWithoutRows();
    void rowOrderAndTexts();
    void rowForms_data();
    void rowForms();
    void moreRowsThanA16BitIndex();
    void damagedFile_data();
    void damagedFile();
    void walFileWithPagesInItsLog();
    void fileThatCannotBeRead_data();
    void fileThatCannotBeRead();
    void otherCopyPutTheFileAsideFirst();
    void shippedFile();
    void filesTheCatalogueCannotTrust_data();
    void filesTheCatalogueCannotTrust();

private:
    // Full path of a name inside the temporary program folder; the name keeps its letter case,
    // which the letter-case tests depend on.
    QString path(const QString& name) const { return m_dir->filePath(name); }
    // A weapon data file in the program folder, made through the program's own database layer.
    void makeFile(const QString& name, const QString& certification, const Rows& rows,
                  bool withWeapons = true);
    // Text of the program log that init started in the folder, or empty when the log file cannot
    // be opened.
    QString log() const;
    // All bytes of a file in the folder, or empty when it cannot be opened, so a missing file and
    // an empty one compare alike.
    QByteArray contents(const QString& name) const;
    // The file was refused as a whole: the "cannot be used" box, nothing loaded, the file aside.
    void verifyCannotBeUsed();
    // Titles of every box shown so far, in order, so the whole sequence of boxes can be compared
    // in one step.
    QStringList titles() const;

    // Replaced in init and released in cleanup, so each test starts in an empty folder that is
    // removed afterwards.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Held through a pointer so that otherCopyPutTheFileAsideFirst can put an OvertakenUi in its
    // place.
    std::unique_ptr<ScriptedUi> m_ui;
    Catalogue m_catalogue;
};

void TestWeaponData::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_ui = std::make_unique<ScriptedUi>();
    // The log lives in the test folder, so log() reads only what this load wrote, and no line from
    // an earlier test can satisfy a contains check.
    QVERIFY(m_ui->log().zStartLog(m_dir->path()));
    m_catalogue = Catalogue();
    // Left over from an earlier load: every load starts by emptying the tables.
    const CatalogueTable stale{CatalogueRow(item("IS", "1", "Stale", "Energy").mid(1))};
    m_catalogue.astrClanWpns = stale;
    m_catalogue.astrISWpns = stale;
    m_catalogue.astrCustomWpns = stale;
}

// The interface, whose log was started inside the folder, is released before the folder is
// removed.
void TestWeaponData::cleanup() {
    m_ui.reset();
    m_dir.reset();
}

// The certification table is written first. When withWeapons is false, makeFile stops there,
// giving a certified file with no weapons table at all.
void TestWeaponData::makeFile(const QString& name, const QString& certification, const Rows& rows,
                              bool withWeapons) {
    Database db = Database::create(path(name));
    db.defineTable(QStringLiteral("tblCertification"), {{QStringLiteral("Certification")}});
    // An updatable record set takes new rows through addNew, setField and update; each update
    // stores one row.
    RecordSet cert = db.openRecordSet(QStringLiteral("tblCertification"), RecordSet::Updatable);
    cert.addNew();
    cert.setField(QStringLiteral("Certification"), certification);
    cert.update();
    if (!withWeapons) return;
    const QStringList fields = WeaponData::weaponFieldNames();
    QList<FieldDef> defs;
    for (const QString& f : fields) // long text: a test may store what the catalogue must refuse
        defs.append({f, FieldKind::LongText});
    db.defineTable(QStringLiteral("tblWeapons"), defs);
    RecordSet rs = db.openRecordSet(QStringLiteral("tblWeapons"), RecordSet::Updatable);
    for (const QStringList& row : rows) {
        rs.addNew();
        // Entries are matched to fields by position, so each row must have at least as many
        // entries as weaponFieldNames has names; item gives exactly that order.
        for (int i = 0; i < fields.size(); ++i)
            rs.setField(fields.at(i), row.at(i));
        rs.update();
    }
}

QString TestWeaponData::log() const {
    // The log file name is fixed. In a folder without that file the text is empty, and every
    // contains check on it fails.
    QFile f(path(QStringLiteral("The Vehicle Kestrum.Log")));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

QByteArray TestWeaponData::contents(const QString& name) const {
    QFile f(path(name));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Expects at least two boxes: the last is the rename notice, and the one before it is the error
// report.
void TestWeaponData::verifyCannotBeUsed() {
    QVERIFY(m_catalogue.wWeapDataFailed);
    QVERIFY(!m_ui->messages.isEmpty());
    QCOMPARE(m_ui->messages.last().title, QStringLiteral("Database corrupt"));
    // The notice names the full path of WeapData.Bad in the test folder, followed by the fixed
    // closing words.
    QCOMPARE(m_ui->messages.last().text,
             kCannotBeUsed + QStringLiteral("The file has been renamed from WeapData.Bin to ") +
                 path(QStringLiteral("WeapData.Bad")) + kRenamedTail);
    // The box before it says what was wrong.
    QVERIFY(m_ui->messages.size() >= 2);
    const QString why = m_ui->messages.at(m_ui->messages.size() - 2).text;
    QVERIFY2(why.startsWith(QStringLiteral("Bad call in 'zSetUpWeapons.ErrSetUpStart'. Error (")),
             qPrintable(why));
    // The stale rows from init must be gone from all three tables, which shows the load emptied
    // them even though it then failed.
    QVERIFY(m_catalogue.astrClanWpns.isEmpty());
    QVERIFY(m_catalogue.astrISWpns.isEmpty());
    QVERIFY(m_catalogue.astrCustomWpns.isEmpty());
    // The refused file must now exist only under its new name.
    QVERIFY(QFile::exists(path(QStringLiteral("WeapData.Bad"))));
    QVERIFY(!QFile::exists(path(QStringLiteral("WeapData.Bin"))));
    // A refused file leaves no busy pointer and no status text behind.
    QCOMPARE(m_ui->pointers.last(), Pointer::Arrow);
    QCOMPARE(m_ui->statusTexts.last(), QString());
}

QStringList TestWeaponData::titles() const {
    QStringList out;
    for (const ScriptedUi::Message& m : std::as_const(m_ui->messages))
        out << m.title;
    return out;
}

void TestWeaponData::missingFile() {
    // A file of another name and a folder of the right name are not the weapon data file.
    makeFile(QStringLiteral("WeapData.Old"), WeaponData::certificationText(),
             {item("IS", "1", "Laser", "Energy")});
    // A folder named WeapData.Bin exists by name but is not a file. The expected result is the
    // same single missing-file box as when nothing is there, and nothing is renamed.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("WeapData.Bin")));

    WeaponData::zLoadWeaponData(m_catalogue, *m_ui, m_dir->path());

    QVERIFY(m_catalogue.wWeapDataFailed);
    // Exactly one box: a missing file has no error report ahead of it, unlike a refused file.
    QCOMPARE(m_ui->messages.size(), 1);
    const ScriptedUi::Message& m = m_ui->messages.first();
    QCOMPARE(m.title, QStringLiteral("No weapon file"));
    QCOMPARE(m.text,
             QStringLiteral("The weapon database file: WeapData.Bin is missing, you cannot use the vehicle "
                            "designer without the weapon database."));
    QCOMPARE(m.icon, MsgIcon::Stop);
    QCOMPARE(m.buttons, MsgButtons::Ok);
    // A missing file is never set aside, so no WeapData.Bad may appear.
    QVERIFY(!QFile::exists(path(QStringLiteral("WeapData.Bad"))));
    QVERIFY(m_catalogue.astrISWpns.isEmpty() && m_catalogue.astrClanWpns.isEmpty() &&
            m_catalogue.astrCustomWpns.isEmpty());
    // The pointer and status text are restored even after this early failure.
    QCOMPARE(m_ui->pointers.last(), Pointer::Arrow);
    QCOMPARE(m_ui->statusTexts.last(), QString());
}

void TestWeaponData::nameInOtherLetterCase() {
    // The file is found whatever the letter case of its name. It loads and still exists under the
    // name it was given.
    makeFile(QStringLiteral("weapdata.BIN"), WeaponData::certificationText(),
             {item("IS", "1", "Medium Laser", "Energy")});
    WeaponData::zLoadWeaponData(m_catalogue, *m_ui, m_dir->path());
    QVERIFY(!m_catalogue.wWeapDataFailed);
    QVERIFY(m_ui->messages.isEmpty());
    QCOMPARE(m_catalogue.astrISWpns.size(), 1);
    // Catalogue rows are read by CatalogueField rather than by the Rows column order, because Base
    // is not held.
    QCOMPARE(m_catalogue.astrISWpns.first().at(CatalogueField::Name), QStringLiteral("Medium Laser"));
    QVERIFY(QFile::exists(path(QStringLiteral("weapdata.BIN"))));
    QCOMPARE(m_ui->statusTexts.last(), QString());
    QCOMPARE(m_ui->pointers.last(), Pointer::Arrow);
}

void TestWeaponData::certificationDiffersInCase() {
    // A refused file replaces the WeapData.Bad of an earlier refusal, whatever its letter case.
    QString cert = WeaponData::certificationText();
    // Lowering only the first letter gives a certification that differs from the expected text in
    // letter case alone. The expected result is a refusal, so the certification comparison counts
    // letter case.
    cert[0] = cert.at(0).toLower();
    // An earlier refused file under an all-lower-case name. It must be gone once the new file has
    // taken the name WeapData.Bad.
    QFile older(path(QStringLiteral("weapdata.bad")));
    QVERIFY(older.open(QIODevice::WriteOnly));
    older.write("older refused file");
    older.close();
    makeFile(QStringLiteral("WeapData.Bin"), cert, {item("IS", "1", "Medium Laser", "Energy")});

    WeaponData::zLoadWeaponData(m_catalogue, *m_ui, m_dir->path());

    QVERIFY(m_catalogue.wWeapDataFailed);
    QVERIFY(!QFile::exists(path(QStringLiteral("WeapData.Bin"))));
    QVERIFY(!QFile::exists(path(QStringLiteral("weapdata.bad"))));
    QVERIFY(QFile::exists(path(QStringLiteral("WeapData.Bad"))));
    // The renamed file is still a readable database with its weapons table, so the load renamed it
    // without altering it.
    QVERIFY(Database::open(path(QStringLiteral("WeapData.Bad"))).hasTable(QStringLiteral("tblWeapons")));

    const QString text =
        QStringLiteral("The weapons database has become corrupt and could not be ceritified.\r\n"
                       "The file has been renamed from WeapData.Bin to ") +
        path(QStringLiteral("WeapData.Bad")) + kRenamedTail;
    // Only one box is shown: a certification mismatch has no error report ahead of it, unlike the
    // refusals that verifyCannotBeUsed checks.
    QCOMPARE(titles(), QStringList{QStringLiteral("Database corrupt")});
    QCOMPARE(m_ui->messages.first().text, text);
    QCOMPARE(m_ui->messages.first().icon, MsgIcon::Stop);
    // The log keeps the box text followed by a CR LF line end.
    QVERIFY(log().contains(text + QStringLiteral("\r\n")));
    QVERIFY(m_catalogue.astrISWpns.isEmpty());
}

void TestWeaponData::notADatabase() {
    // Plain text repeated 100 times, not an SQLite file at all.
    QFile f(path(QStringLiteral("WeapData.Bin")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QByteArray("this is not a database at all\n").repeated(100));
    f.close();

    WeaponData::zLoadWeaponData(m_catalogue, *m_ui, m_dir->path());

    QVERIFY(m_catalogue.wWeapDataFailed);
    // First comes an error report titled with the program's title, then the could-not-be-certified
    // box.
    QCOMPARE(titles(), QStringList({Program::applicationTitle(), QStringLiteral("Database corrupt")}));
    QVERIFY2(m_ui->messages.first().text.startsWith(
                 QStringLiteral("Bad call in 'zSetUpWeapons.ErrSetUpStart'. Error (26) : ")),
             qPrintable(m_ui->messages.first().text));
    QVERIFY(m_ui->messages.at(1).text.contains(QStringLiteral("could not be ceritified")));
    QVERIFY(QFile::exists(path(QStringLiteral("WeapData.Bad"))));
    QVERIFY(!QFile::exists(path(QStringLiteral("WeapData.Bin"))));
}

void TestWeaponData::noWeaponsTable() {
    // The file is certified but has no tblWeapons.
    makeFile(QStringLiteral("WeapData.Bin"), WeaponData::certificationText(), {}, false);

    WeaponData::zLoadWeaponData(m_catalogue, *m_ui, m_dir->path());

    QVERIFY(m_catalogue.wWeapDataFailed);
    QCOMPARE(titles(), QStringList({Program::applicationTitle(), QStringLiteral("Database corrupt")}));
    QVERIFY(m_ui->messages.first().text.startsWith(
        QStringLiteral("Bad call in 'zSetUpWeapons.ErrSetUpStart'. Error (")));
    // The error report names the missing table, and the box that follows is the cannot-be-used
    // text rather than the uncertified one.
    QVERIFY(m_ui->messages.first().text.contains(QStringLiteral("no table tblWeapons")));
    const QString text = QStringLiteral("The weapons database has become corrupt and cannot be used. "
                                        "The file has been renamed from WeapData.Bin to ") +
                         path(QStringLiteral("WeapData.Bad")) + kRenamedTail;
    QCOMPARE(m_ui->messages.last().text, text);
    QVERIFY(log().contains(text));
    QVERIFY(QFile::exists(path(QStringLiteral("WeapData.Bad"))));
    QVERIFY(!QFile::exists(path(QStringLiteral("WeapData.Bin"))));
}

// A weapons table the queries cannot use is as bad as a missing one: nothing is loaded, the
// file is set aside and the program ends, rather than starting with a partial catalogue.
void TestWeaponData::weaponsTableWithoutBase() {
    makeFile(QStringLiteral("WeapData.Bin"), WeaponData::certificationText(), {}, false);
    {
        Database db = Database::open(path(QStringLiteral("WeapData.Bin")));
        // Adds a weapons table holding only Name and Type, so no query that reads or filters on
        // Base can run.
        db.defineTable(QStringLiteral("tblWeapons"), {{QStringLiteral("Name")}, {QStringLiteral("Type")}});
    }

    WeaponData::zLoadWeaponData(m_catalogue, *m_ui, m_dir->path());

    QVERIFY(m_catalogue.wWeapDataFailed);
    QCOMPARE(titles().last(), QStringLiteral("Database corrupt"));
    QVERIFY(m_ui->messages.last().text.startsWith(
        QStringLiteral("The weapons database has become corrupt and cannot be used. ")));
    QVERIFY(m_catalogue.astrClanWpns.isEmpty());
    QVERIFY(m_catalogue.astrISWpns.isEmpty());
    QVERIFY(m_catalogue.astrCustomWpns.isEmpty());
    QVERIFY(QFile::exists(path(QStringLiteral("WeapData.Bad"))));
    QVERIFY(!QFile::exists(path(QStringLiteral("WeapData.Bin"))));
    // A refused file leaves no busy pointer and no status text behind.
    QCOMPARE(m_ui->pointers.last(), Pointer::Arrow);
    QCOMPARE(m_ui->statusTexts.last(), QString());
}

// The refused file cannot take the name WeapData.Bad: the failure is reported, and the message
// still names WeapData.Bad.
void TestWeaponData::renameRefused() {
    // A non-empty directory occupies WeapData.Bad. Renaming a file onto it fails, so the refused
    // file must stay WeapData.Bin.
    QVERIFY(QDir(m_dir->path()).mkpath(QStringLiteral("WeapData.Bad/kept")));
    // An older refused file in another letter case goes only once the new one has its place.
    QFile older(path(QStringLiteral("weapdata.BAD")));
    QVERIFY(older.open(QIODevice::WriteOnly));
    older.write("older refused file");
    older.close();
    // The wrong certification text makes the file refused; only the rename that follows fails.
    makeFile(QStringLiteral("WeapData.Bin"), QStringLiteral("Someone else's data"), {});

    WeaponData::zLoadWeaponData(m_catalogue, *m_ui, m_dir->path());

    QVERIFY(m_catalogue.wWeapDataFailed);
    QCOMPARE(titles(), QStringList({Program::applicationTitle(), QStringLiteral("Database corrupt")}));
    // The error report comes first. The last box still names WeapData.Bad as the new name, even
    // though the rename did not happen.
    QVERIFY(m_ui->messages.first().text.startsWith(
        QStringLiteral("Bad call in 'zSetUpWeapons.ErrSetUpStart'. Error (75) : ")));
    QVERIFY(m_ui->messages.last().text.contains(
        QStringLiteral(" to ") + path(QStringLiteral("WeapData.Bad")) + QStringLiteral(".\r\n")));
    // The refused file keeps its name and the directory is left as it was. The older lower-case
    // file keeps its bytes, because the new file never took its place.
    QVERIFY(QFile::exists(path(QStringLiteral("WeapData.Bin"))));
    QVERIFY(QFileInfo(path(QStringLiteral("WeapData.Bad"))).isDir());
    QCOMPARE(contents(QStringLiteral("weapdata.BAD")), QByteArray("older refused file"));
}

void TestWeaponData::baseWithoutRows() {
    // Two rows name the custom base in different letter cases; both must reach astrCustomWpns, and
    // the empty Clan base gives no box.
    makeFile(QStringLiteral("WeapData.Bin"), WeaponData::certificationText(),
             {item("IS", "1", "Medium Laser", "Energy"), item("Custom", "2", "Pet Laser", "Energy"),
              item("custom", "3", "Odd Case Base", "Energy")});

    WeaponData::zLoadWeaponData(m_catalogue, *m_ui, m_dir->path());

    QVERIFY(!m_catalogue.wWeapDataFailed);
    QVERIFY(m_ui->messages.isEmpty());
    QVERIFY(m_catalogue.astrClanWpns.isEmpty());
    QCOMPARE(m_catalogue.astrISWpns.size(), 1);
    // The base is compared in the files' text order, letter case not counting.
    QCOMPARE(m_catalogue.astrCustomWpns.size(), 2);
    // The recorded status texts are exactly these three: no text appears for the Clan base, which
    // has no rows, nor for the custom rows that did load.
    QCOMPARE(m_ui->statusTexts, QStringList({QStringLiteral("Setting up weapon data..."),
                                             QStringLiteral("Setting up IS Weapons..."), QString()}));
    // The busy pointer is shown first, and the arrow is restored last.
    QCOMPARE(m_ui->pointers.first(), Pointer::Busy);
    QCOMPARE(m_ui->pointers.last(), Pointer::Arrow);
}

void TestWeaponData::rowOrderAndTexts() {
    QStringList noLevel = item("Clan", "", "Flamer", "Energy");
    noLevel[4] = QStringLiteral("-"); // makes no heat
    // The rows are stored out of sorted order and with mixed letter case, so the held order can
    // only come from sorting.
    makeFile(QStringLiteral("WeapData.Bin"), WeaponData::certificationText(),
             {item("Clan", "2", "CASE", "Equipment"), item("Clan", "2", "SRM 2", "Missile"),
              item("Clan", "2", "Cargo Space", "Equipment"), item("Clan", "2", "ER Large Laser", "Energy"),
              item("Clan", "2", "active Probe", "Equipment"), noLevel, item("Clan", "2", "AC/2", "Ballistic"),
              item("Clan", "2", "AC/10", "Ballistic")});

    WeaponData::zLoadWeaponData(m_catalogue, *m_ui, m_dir->path());

    QVERIFY(!m_catalogue.wWeapDataFailed);
    QStringList names;
    for (const CatalogueRow& row : std::as_const(m_catalogue.astrClanWpns)) {
        // Each held row has CatalogueField::Count entries, one for every field except Base.
        QCOMPARE(row.size(), qsizetype(CatalogueField::Count));
        names << row.at(CatalogueField::Name);
    }
    // The files' text order: letter case does not count.
    QCOMPARE(names, QStringList({"AC/10", "AC/2", "ER Large Laser", "Flamer", "active Probe", "Cargo Space",
                                 "CASE", "SRM 2"}));
    // The rows are grouped by Type (Ballistic, Energy, Equipment, Missile) and sorted by name
    // within each type. AC/10 comes before AC/2 because '1' sorts before '2'. Cargo Space comes
    // before CASE because letter case is ignored and 'r' sorts before 's'. That puts Flamer
    // fourth, at index 3.
    const CatalogueRow flamer = m_catalogue.astrClanWpns.at(3);
    QCOMPARE(flamer.at(CatalogueField::Level), QString()); // an empty level stays empty
    QCOMPARE(flamer.at(CatalogueField::Heat), QStringLiteral("-"));
    QCOMPARE(flamer.at(CatalogueField::Ammo), QStringLiteral("-"));
    QCOMPARE(flamer.at(CatalogueField::Short), QStringLiteral("1-3"));
    QCOMPARE(flamer.at(CatalogueField::Cost), QStringLiteral("40000"));
    // The numbers are read once, at loading: "-" and ranges are none.
    QCOMPARE(flamer.number(CatalogueField::Cost), std::optional<double>(40000));
    QCOMPARE(flamer.number(CatalogueField::Ton),
             std::optional<double>(flamer.at(CatalogueField::Ton).toDouble()));
    QVERIFY(!flamer.number(CatalogueField::Heat));
    QVERIFY(!flamer.number(CatalogueField::Ammo));
    QVERIFY(!flamer.number(CatalogueField::Short));
}

// Every value of every row is held to the form the catalogue gives it; one row that is not
// makes the whole file unusable, since rules that meet such a value compute nonsense (an item
// of 0 tons, a negative weight that frees tonnage) or, for a huge text, stall every window.
void TestWeaponData::rowForms_data() {
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("loads");
    // A one-character text holding U+0000, used for values that hide a NUL inside or ahead of
    // other text.
    const QString nul(QChar(0));
    // clang-format off
    QTest::newRow("Ton a letter text")            << "Ton"   << "abc"                        << false;
    QTest::newRow("Ton NaN")                      << "Ton"   << "NaN"                        << false;
    QTest::newRow("Ton with a decimal comma")     << "Ton"   << "1,5"                        << false;
    QTest::newRow("Ton in hexadecimal")           << "Ton"   << "0x10"                       << false;
    // Only plain decimal forms pass: a decimal comma, a hexadecimal prefix and an exponent are
    // each refused.
    QTest::newRow("Ton with an exponent")         << "Ton"   << "1e308"                      << false;
    QTest::newRow("Ton of 401 digits")            << "Ton"   << QString(401, QLatin1Char('9')) << false;
    QTest::newRow("Ton of 250 digits")            << "Ton"   << QString(250, QLatin1Char('9')) << false;
    QTest::newRow("Ton negative")                 << "Ton"   << "-0.5"                       << false;
    QTest::newRow("Ton above 100")                << "Ton"   << "100.5"                      << false;
    QTest::newRow("Ton empty")                    << "Ton"   << ""                           << false;
    QTest::newRow("Ton blank")                    << "Ton"   << " "                          << false;
    QTest::newRow("Ton with a blank around")      << "Ton"   << " 1"                         << false;
    // Tonnage passes from 0 to 100 inclusive, fractions such as 0.25 included; -0.5 and 100.5 fall
    // outside and are refused.
    QTest::newRow("Ton 0")                        << "Ton"   << "0"                          << true;
    QTest::newRow("Ton 100")                      << "Ton"   << "100"                        << true;
    QTest::newRow("Ton a quarter")                << "Ton"   << "0.25"                       << true;
    QTest::newRow("Heat none")                    << "Heat"  << "-"                          << true;
    QTest::newRow("Heat negative")                << "Heat"  << "-1"                         << false;
    QTest::newRow("Heat a fraction")              << "Heat"  << "1.5"                        << false;
    // 32768 is one past the largest signed 16-bit value, and a heat of that size is refused.
    QTest::newRow("Heat beyond 16 bits")          << "Heat"  << "32768"                      << false;
    QTest::newRow("Heat empty")                   << "Heat"  << ""                           << false;
    QTest::newRow("Crits none")                   << "Crits" << "-"                          << false;
    QTest::newRow("Crits 0")                      << "Crits" << "0"                          << true;
    QTest::newRow("CV none")                      << "CV"    << "-"                          << false;
    QTest::newRow("CV a fraction")                << "CV"    << "12.5"                       << false;
    QTest::newRow("Cost none")                    << "Cost"  << "-"                          << false;
    // Cost takes up to the largest signed 32-bit value, 2147483647; one more refuses the file.
    QTest::newRow("Cost largest 32-bit")          << "Cost"  << "2147483647"                 << true;
    QTest::newRow("Cost beyond 32 bits")          << "Cost"  << "2147483648"                 << false;
    QTest::newRow("Ammo none")                    << "Ammo"  << "-"                          << true;
    QTest::newRow("Ammo 0 shots")                 << "Ammo"  << "0"                          << false;
    QTest::newRow("Ammo a fraction")              << "Ammo"  << "2.5"                        << false;
    // Of the per-missile forms, 2/Msl is accepted and 3/Msl refused.
    QTest::newRow("Dam per missile")              << "Dam"   << "2/Msl"                      << true;
    QTest::newRow("Dam 3 per missile")            << "Dam"   << "3/Msl"                      << false;
    QTest::newRow("Dam none")                     << "Dam"   << "-"                          << true;
    QTest::newRow("Dam a text")                   << "Dam"   << "lots"                       << false;
    QTest::newRow("Min a number")                 << "Min"   << "6"                          << true;
    QTest::newRow("Min a text")                   << "Min"   << "six"                        << false;
    QTest::newRow("Short half a bracket")         << "Short" << "1-"                         << false;
    QTest::newRow("Short letters")                << "Short" << "a-b"                        << false;
    QTest::newRow("Med none")                     << "Med"   << "-"                          << true;
    // Long takes a count followed by " Maps" with a capital M. A missing count or a lower-case
    // "maps" is refused.
    QTest::newRow("Long in maps")                 << "Long"  << "20 Maps"                    << true;
    QTest::newRow("Long maps without a number")   << "Long"  << "Maps"                       << false;
    QTest::newRow("Long maps in lower case")      << "Long"  << "5 maps"                     << false;
    QTest::newRow("Type another case")            << "Type"  << "ballistic"                  << false;
    QTest::newRow("Type unknown")                 << "Type"  << "Laser"                      << false;
    QTest::newRow("Type empty")                   << "Type"  << ""                           << false;
    QTest::newRow("Level none")                   << "Level" << ""                           << true;
    QTest::newRow("Level 4")                      << "Level" << "4"                          << false;
    QTest::newRow("Name empty")                   << "Name"  << ""                           << false;
    QTest::newRow("Name blank")                   << "Name"  << " "                          << false;
    QTest::newRow("Name with the list separator") << "Name"  << "Odd, Gun"                   << false;
    QTest::newRow("Name with the place separator")<< "Name"  << "Odd;Gun"                    << false;
    QTest::newRow("Name with a trailing blank")   << "Name"  << "Odd Gun "                   << false;
    // Names may hold up to 255 characters; 256 refuse the file.
    QTest::newRow("Name of 255 characters")       << "Name"  << QString(255, QLatin1Char('N')) << true;
    QTest::newRow("Name of 256 characters")       << "Name"  << QString(256, QLatin1Char('N')) << false;
    QTest::newRow("Name holding a NUL")           << "Name"  << "Odd" + nul + "Gun"           << false;
    // These megabyte texts show that a huge value in any field, even behind a NUL or in Base,
    // refuses the file.
    QTest::newRow("Name of 1 MB")                 << "Name"  << QString(1 << 20, QLatin1Char('N')) << false;
    QTest::newRow("Cost of 1 MB after a NUL")     << "Cost"  << nul + QString(1 << 20, QLatin1Char('9')) << false;
    QTest::newRow("Base of 1 MB")                 << "Base"  << QString(1 << 20, QLatin1Char('B')) << false;
    // clang-format on
}

void TestWeaponData::rowForms() {
    QFETCH(QString, field);
    QFETCH(QString, value);
    QFETCH(bool, loads);
    // Column of the field in weaponFieldNames, which is also item's column order. The cast is
    // needed because indexOf returns a qsizetype.
    const int column = static_cast<int>(WeaponData::weaponFieldNames().indexOf(field));
    QVERIFY(column >= 0);
    QStringList odd = item("IS", "2", "Odd Gun", "Ballistic");
    odd[column] = value;
    // The odd row is placed between good rows of both bases, and a refusal must still leave every
    // table empty, as verifyCannotBeUsed checks.
    makeFile(QStringLiteral("WeapData.Bin"), WeaponData::certificationText(),
             {item("Clan", "2", "ER PPC", "Energy"), odd, item("IS", "1", "Medium Laser", "Energy")});

    WeaponData::zLoadWeaponData(m_catalogue, *m_ui, m_dir->path());

    if (!loads) {
        verifyCannotBeUsed();
        return;
    }
    QVERIFY(!m_catalogue.wWeapDataFailed);
    QVERIFY(m_ui->messages.isEmpty());
    // When the file loads, the odd IS row is first of the two IS rows, because Ballistic sorts
    // before Energy.
    QCOMPARE(m_catalogue.astrClanWpns.size(), 1);
    QCOMPARE(m_catalogue.astrISWpns.size(), 2);
    QCOMPARE(m_catalogue.astrISWpns.first().at(column - 1), value); // Base is not held
}

// The tables once held at most 32767 rows and left the rest out: every row of a base is loaded.
void TestWeaponData::moreRowsThanA16BitIndex() {
    constexpr int kRows = 40000;
    // Creates an empty certified weapons table. The rows are then added through a raw connection
    // inside one transaction, so the 40000 inserts commit once rather than once per row.
    makeFile(QStringLiteral("WeapData.Bin"), WeaponData::certificationText(), {});
    {
        OtherProgram bulk(path(QStringLiteral("WeapData.Bin")));
        QVERIFY(bulk.exec("BEGIN"));
        for (int i = 0; i < kRows; ++i) {
            const QStringList row =
                item("IS", "1", QStringLiteral("Laser %1").arg(i, 5, 10, QLatin1Char('0')), "Energy");
            // Each value is quoted as text; item's values hold no quote character, so the
            // statement stays well formed.
            const QString sql = QStringLiteral("INSERT INTO tblWeapons VALUES ('%1')").arg(row.join("','"));
            QVERIFY(bulk.exec(sql.toUtf8().constData()));
        }
        QVERIFY(bulk.exec("COMMIT"));
    }

    WeaponData::zLoadWeaponData(m_catalogue, *m_ui, m_dir->path());

    QVERIFY(!m_catalogue.wWeapDataFailed);
    QVERIFY(m_ui->messages.isEmpty());
    QCOMPARE(m_catalogue.astrISWpns.size(), kRows);
    QCOMPARE(m_catalogue.astrISWpns.last().at(CatalogueField::Name), QStringLiteral("Laser 39999"));
    // No log line may report rows that were left out.
    QVERIFY(!log().contains(QStringLiteral("left out")));
}

// A weapon data file cut short reads back with rows missing or filled with NUL bytes, and one
// whose page was written over by its neighbour reads back with rows twice; the file is checked
// whole before anything of it is believed. Its size must match its pages exactly: bytes added
// at its end are as foreign to it as bytes lost.
void TestWeaponData::damagedFile_data() {
    QTest::addColumn<int>("sizeChange");
    QTest::addColumn<int>("zeroedAtEnd");
    QTest::addColumn<bool>("lastPageCopied"); // the page before it written over the last page
    // clang-format off
    QTest::newRow("1 byte cut off")                << -1    << 0    << false;
    QTest::newRow("100 bytes cut off")             << -100  << 0    << false;
    QTest::newRow("1000 bytes cut off")            << -1000 << 0    << false;
    QTest::newRow("4000 bytes cut off")            << -4000 << 0    << false;
    QTest::newRow("100 bytes added")               << 100   << 0    << false;
    QTest::newRow("1000 bytes zeroed")             << 0     << 1000 << false;
    QTest::newRow("a page written over the next")  << 0     << 0    << true;
    // clang-format on
}

void TestWeaponData::damagedFile() {
    QFETCH(int, sizeChange);
    QFETCH(int, zeroedAtEnd);
    QFETCH(bool, lastPageCopied);
    const QString bin = path(QStringLiteral("WeapData.Bin"));
    // Starts from the built weapon data file, whose bytes shippedFile loads without complaint.
    QVERIFY(QFile::copy(QStringLiteral(KESTRUM_BIN_DIR "/WeapData.Bin"), bin));
    QFile file(bin);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QByteArray bytes = file.readAll();
    // Bytes 16 and 17 of an SQLite header hold the page size, high byte first. For example, bytes
    // 0x10 and 0x00 give 16 << 8 = 4096.
    const int pageSize = (static_cast<uchar>(bytes.at(16)) << 8) | static_cast<uchar>(bytes.at(17));
    // At least three pages are required, so copying the second-to-last page over the last one
    // never touches the header page.
    QVERIFY(bytes.size() >= 3 * pageSize);
    if (lastPageCopied)
        bytes.replace(bytes.size() - pageSize, pageSize, bytes.mid(bytes.size() - 2 * pageSize, pageSize));
    // Zeros the last zeroedAtEnd bytes in place; with 0 nothing is replaced.
    bytes.replace(bytes.size() - zeroedAtEnd, zeroedAtEnd, QByteArray(zeroedAtEnd, '\0'));
    // Then the file is cut short or padded with NULs. For example, -4000 on a 4096-byte page
    // removes all but 96 bytes of the last page.
    bytes.resize(bytes.size() + sizeChange, '\0');
    // The file is emptied before writing, because the new bytes may be shorter than the old file.
    QVERIFY(file.resize(0));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
    file.close();

    WeaponData::zLoadWeaponData(m_catalogue, *m_ui, m_dir->path());

    // Every kind of damage must refuse the file whole.
    verifyCannotBeUsed();
}

// In write-ahead-log mode the newest pages live in the log beside the file, so the file alone
// is shorter than its pages: that is no damage.
void TestWeaponData::walFileWithPagesInItsLog() {
    makeFile(QStringLiteral("WeapData.Bin"), WeaponData::certificationText(),
             {item("IS", "1", "Medium Laser", "Energy")});
    // The connection stays open to the end of the test, so the log and its pages are still there
    // while the loader reads.
    OtherProgram writer(path(QStringLiteral("WeapData.Bin")));
    QVERIFY(writer.exec("PRAGMA journal_mode = WAL"));
    // Turning off automatic checkpoints keeps the new rows in the log instead of copying them into
    // the file itself.
    QVERIFY(writer.exec("PRAGMA wal_autocheckpoint = 0"));
    QVERIFY(writer.exec("BEGIN"));
    // Each insert copies row 1 under a name built from the current row count, so the names run
    // from Laser 1 to Laser 200 and the table ends with 201 rows.
    for (int i = 0; i < 200; ++i)
        QVERIFY(writer.exec(
            "INSERT INTO tblWeapons SELECT Base, Level, 'Laser ' || (SELECT count(*) FROM tblWeapons), "
            "Type, Heat, Dam, Min, Short, Med, Long, Ton, Crits, Ammo, CV, Cost FROM tblWeapons WHERE rowid "
            "= 1"));
    QVERIFY(writer.exec("COMMIT"));

    WeaponData::zLoadWeaponData(m_catalogue, *m_ui, m_dir->path());

    // On failure, the text of the first box is shown as the reason.
    QVERIFY2(!m_catalogue.wWeapDataFailed, qPrintable(m_ui->messages.value(0).text));
    QVERIFY(m_ui->messages.isEmpty());
    QCOMPARE(m_catalogue.astrISWpns.size(), 201);
}

// A file that could not be read was never seen to be bad: it keeps its name, and the program
// ends saying why it could not read it.
void TestWeaponData::fileThatCannotBeRead_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<QString>("reason");
    // clang-format off
    QTest::newRow("locked by another program") << "locked"     << "database is locked";
    // The reasons are the database library's own error texts, compared as given.
    QTest::newRow("its log cannot be made")    << "wal"        << "unable to open database file";
    QTest::newRow("no permission to read")     << "permission" << "unable to open database file";
    // clang-format on
}

void TestWeaponData::fileThatCannotBeRead() {
    QFETCH(QString, how);
    QFETCH(QString, reason);
    const QString bin = path(QStringLiteral("WeapData.Bin"));
    QVERIFY(QFile::copy(QStringLiteral(KESTRUM_BIN_DIR "/WeapData.Bin"), bin));
    std::unique_ptr<OtherProgram> other;
    // An exclusive transaction held on another connection keeps the loader from reading the file.
    if (how == QLatin1String("locked")) {
        other = std::make_unique<OtherProgram>(bin);
        QVERIFY(other->exec("BEGIN EXCLUSIVE"));
    } else if (how == QLatin1String("wal")) {
        // As in a folder the user may not write to: the log the file needs cannot be made.
        {
            // The WAL setting is stored in the file itself, so it outlasts this connection, and
            // the loader must then make a log.
            OtherProgram walMode(bin);
            QVERIFY(walMode.exec("PRAGMA journal_mode = WAL"));
        }
        // A directory sits where the log file must go, so the log cannot be made.
        QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("WeapData.Bin-wal")));
    } else if (::geteuid() == 0) {
        QSKIP("the superuser reads any file whatever its permissions");
    }
    // Read before the permissions are removed, so the comparison at the end shows the file was not
    // altered.
    const QByteArray before = contents(QStringLiteral("WeapData.Bin"));
    // With no permission bits at all, the file cannot be opened for reading.
    if (how == QLatin1String("permission")) QVERIFY(QFile::setPermissions(bin, QFileDevice::Permissions()));

    WeaponData::zLoadWeaponData(m_catalogue, *m_ui, m_dir->path());

    QVERIFY(m_catalogue.wWeapDataFailed);
    // The box text is the file's full path followed by the reason.
    const QString text = bin + QStringLiteral(" cannot be read: ") + reason;
    QCOMPARE(titles(), QStringList{QStringLiteral("No weapon file")});
    QCOMPARE(m_ui->messages.first().text, text);
    QCOMPARE(m_ui->messages.first().icon, MsgIcon::Stop);
    QCOMPARE(m_ui->messages.first().buttons, MsgButtons::Ok);
    QVERIFY(log().contains(text + QStringLiteral("\r\n")));
    QVERIFY(!QFile::exists(path(QStringLiteral("WeapData.Bad"))));
    // Releasing the lock and restoring owner read and write lets the file be compared and the
    // folder removed.
    other.reset();
    QFile::setPermissions(bin, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    QCOMPARE(contents(QStringLiteral("WeapData.Bin")), before);
    QVERIFY(m_catalogue.astrISWpns.isEmpty());
    QCOMPARE(m_ui->pointers.last(), Pointer::Arrow);
}

// Two copies started together on one bad file: the one that comes second must not remove the
// WeapData.Bad the first has just made of that very file.
void TestWeaponData::otherCopyPutTheFileAsideFirst() {
    const QByteArray bad = QByteArray("this is not a database at all\n").repeated(100);
    QFile f(path(QStringLiteral("WeapData.Bin")));
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(bad);
    f.close();
    // The interface is replaced by an OvertakenUi, whose first box moves the file aside. The log
    // has to be started again for the new interface.
    m_ui.reset();
    auto ui = std::make_unique<OvertakenUi>(m_dir->path());
    OvertakenUi& overtaken = *ui;
    m_ui = std::move(ui);
    QVERIFY(m_ui->log().zStartLog(m_dir->path()));

    WeaponData::zLoadWeaponData(m_catalogue, *m_ui, m_dir->path());

    QVERIFY(m_catalogue.wWeapDataFailed);
    QCOMPARE(overtaken.messages.last().title, QStringLiteral("Database corrupt"));
    // WeapData.Bad still holds the original bad bytes, so the load neither removed nor replaced
    // the file the other copy had put aside.
    QCOMPARE(contents(QStringLiteral("WeapData.Bad")), bad);
    QVERIFY(!QFile::exists(path(QStringLiteral("WeapData.Bin"))));
}

void TestWeaponData::shippedFile() {
    const QString shipped = QStringLiteral(KESTRUM_BIN_DIR "/WeapData.Bin");
    // The built file must exist; the weapdata target makes it.
    QVERIFY2(QFile::exists(shipped), "build the weapdata target first");
    QVERIFY(QFile::copy(shipped, path(QStringLiteral("WeapData.Bin"))));

    WeaponData::zLoadWeaponData(m_catalogue, *m_ui, m_dir->path());

    QVERIFY(!m_catalogue.wWeapDataFailed);
    QVERIFY(m_ui->messages.isEmpty());
    // The expected sizes of the built data: 58 Clan rows, 83 IS rows and no custom rows.
    QCOMPARE(m_catalogue.astrClanWpns.size(), 58);
    QCOMPARE(m_catalogue.astrISWpns.size(), 83);
    QVERIFY(m_catalogue.astrCustomWpns.isEmpty());
    for (const CatalogueTable* table : {&m_catalogue.astrClanWpns, &m_catalogue.astrISWpns}) {
        QStringList names;
        for (int i = 0; i < table->size(); ++i) {
            const CatalogueRow& row = table->at(i);
            names << row.at(CatalogueField::Name);
            // Every held value from Name onward must be non-empty.
            for (const QString& value : row.texts().mid(CatalogueField::Name))
                QVERIFY(!value.isEmpty());
            if (i == 0) continue;
            const CatalogueRow& prev = table->at(i - 1);
            // Each row is checked against the one before it: Type ascending under TextFold, and
            // within one type Name ascending.
            const int byType = TextFold::compare(prev.at(CatalogueField::Type), row.at(CatalogueField::Type));
            QVERIFY(byType < 0 || (byType == 0 && TextFold::compare(prev.at(CatalogueField::Name),
                                                                    row.at(CatalogueField::Name)) <= 0));
        }
        QVERIFY(names.indexOf(QStringLiteral("Cargo Space")) >= 0);
        // Cargo Space comes before CASE, so letter case does not count in the name order.
        QVERIFY(names.indexOf(QStringLiteral("Cargo Space")) < names.indexOf(QStringLiteral("CASE")));
    }
    QVERIFY(QFile::exists(path(QStringLiteral("WeapData.Bin"))));
}

// Files another tool changed in ways no rule above sees row by row: each is refused whole.
void TestWeaponData::filesTheCatalogueCannotTrust_data() {
    QTest::addColumn<QString>("sql");  // run by another program on a good file
    QTest::addColumn<QString>("name"); // given to "Odd Gun" in a file that keeps its texts in UTF-16
    QTest::addColumn<bool>("loads");
    // The Odd Gun name becomes SRM followed by 290 copies of one low surrogate unit, 293 UTF-16
    // units in all.
    const QString srm = QStringLiteral("SRM") + QString(290, QChar(0xDC00));
    // clang-format off
    QTest::newRow("as made")                  << ""                                                   << "" << true;
    QTest::newRow("a trigger")                << "CREATE TRIGGER t AFTER INSERT ON tblWeapons BEGIN SELECT 1; END" << "" << false;
    QTest::newRow("a view")                   << "CREATE VIEW v AS SELECT Name FROM tblWeapons"       << "" << false;
    QTest::newRow("an index")                 << "CREATE INDEX i ON tblWeapons (Name)"                << "" << false;
    QTest::newRow("another table")            << "CREATE TABLE tblMore (a)"                           << "" << false;
    QTest::newRow("no weapon at all")         << "DELETE FROM tblWeapons"                             << "" << false;
    QTest::newRow("no weapon of a known base")<< "UPDATE tblWeapons SET Base = 'Other'"               << "" << false;
    QTest::newRow("a name twice in a base")   << "UPDATE tblWeapons SET Name = 'Medium Laser' WHERE Name = 'Odd Gun'" << "" << false;
    QTest::newRow("a name of invalid UTF-8")  << "UPDATE tblWeapons SET Name = CAST(x'4f6464ff' AS TEXT) WHERE Name = 'Odd Gun'"
                                              << "" << false;
    QTest::newRow("a name of a UTF-8 surrogate") << "UPDATE tblWeapons SET Name = CAST(x'4f6464eda080' AS TEXT) WHERE Name = 'Odd Gun'"
                                              << "" << false;
    // Valid non-ASCII text, including a character outside the basic plane, loads and comes back
    // equal.
    QTest::newRow("UTF-16 as made")           << "" << "Odd Gun \u00e9\U0001F600"                         << true;
    // 293 UTF-16 units that no character count may take for 3 characters.
    QTest::newRow("lone low surrogates")      << "" << srm                                                << false;
    QTest::newRow("a lone high surrogate")    << "" << QStringLiteral("Odd") + QChar(0xD800) + QStringLiteral("Gun") << false;
    // clang-format on
}

void TestWeaponData::filesTheCatalogueCannotTrust() {
    QFETCH(QString, sql);
    QFETCH(QString, name);
    QFETCH(bool, loads);
    const QString bin = path(QStringLiteral("WeapData.Bin"));
    const Rows rows = {item("IS", "1", "Medium Laser", "Energy"), item("IS", "2", "Odd Gun", "Ballistic"),
                       item("Clan", "2", "Medium Laser", "Energy")};
    // With no name, the file is made through the program's layer; otherwise it is made in UTF-16
    // through raw SQLite.
    if (name.isEmpty()) {
        makeFile(QStringLiteral("WeapData.Bin"), WeaponData::certificationText(), rows);
    } else {
        // A file that keeps its texts in UTF-16, where a text is stored as it is given.
        QStringList made{
            QStringLiteral("PRAGMA encoding = 'UTF-16le'"),
            QStringLiteral("CREATE TABLE tblCertification (Certification TEXT)"),
            QStringLiteral("INSERT INTO tblCertification VALUES ('%1')").arg(WeaponData::certificationText()),
            QStringLiteral("CREATE TABLE tblWeapons (%1)").arg(WeaponData::weaponFieldNames().join(", "))};
        for (const QStringList& row : rows)
            made << QStringLiteral("INSERT INTO tblWeapons VALUES ('%1')").arg(row.join("', '"));
        sqlite3* db = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(bin).constData(), &db), SQLITE_OK);
        QCOMPARE(sqlite3_exec(db, made.join(';').toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        // The name is then set through the program's layer, which stores the given text unchanged
        // in this UTF-16 file, lone surrogates included.
        Database file = Database::open(bin);
        RecordSet odd = file.openRecordSet(
            DbQuery(QStringLiteral("tblWeapons")).equals(QStringLiteral("Name"), QStringLiteral("Odd Gun")),
            RecordSet::Updatable);
        odd.edit();
        odd.setField(QStringLiteral("Name"), name);
        odd.update();
    }
    if (!sql.isEmpty()) {
        // The change comes from a separate connection, which is closed again before the load.
        OtherProgram other(bin);
        QVERIFY(other.exec(sql.toUtf8().constData()));
    }

    WeaponData::zLoadWeaponData(m_catalogue, *m_ui, m_dir->path());

    if (!loads) {
        verifyCannotBeUsed();
        return;
    }
    QVERIFY(!m_catalogue.wWeapDataFailed);
    QVERIFY(m_ui->messages.isEmpty());
    QCOMPARE(m_catalogue.astrISWpns.size(), 2);
    if (!name.isEmpty())
        QCOMPARE(m_catalogue.astrISWpns.at(0).at(CatalogueField::Name), name); // Ballistic first
}

// Runs the test object in a core application, without windows.
QTEST_GUILESS_MAIN(TestWeaponData)
#include "tst_weapondata.moc"
