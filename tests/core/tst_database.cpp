/*
 * Exercises the Database and RecordSet layer over SQLite: creating and opening files, defining
 * tables, reading and writing rows, queries by equality, containment and sort text, transactions,
 * schema certification and the write-ahead log. Each test works in one QTemporaryDir, mostly on
 * t.vhl, which init deletes first because Database::create refuses an existing path; makeVehicles
 * builds the common tblVehicles table. Failures come as KError, caught by failureOf and checked by
 * number, which is either a KError code or an SQLite result code. Several tests first open the
 * file with the raw sqlite3 API to add triggers, views, constraints or schema changes, then check
 * how the layer treats that file.
 */
#include "library/KError.h"
#include "platform/Database.h"
#include "platform/TextFold.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sqlite3.h>

namespace {

// SQLite result codes the tests expect as KError numbers, beside the layer's own KError codes.
constexpr int kSqliteCantOpen = SQLITE_CANTOPEN;
constexpr int kSqliteNotADb = SQLITE_NOTADB;
constexpr int kSqliteConstraint = SQLITE_CONSTRAINT;

// Runs body and returns the failure it throws; a body that does not fail fails the test.
template <typename Body> KError failureOf(Body&& body) {
    try {
        body();
    } catch (const KError& e) {
        return e;
    }
    // Reached only when body returns normally; the number -1 then shows up in the test's QCOMPARE
    // in place of the expected code.
    return KError(-1, QStringLiteral("no failure"));
}

// The journal mode the file's header records: 1 rollback journal, 2 write-ahead log.
int headerJournalMode(const QString& file) {
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) return -1;
    const QByteArray head = f.read(20);
    // Bytes 18 and 19 of an SQLite header are the write and read format versions; when they
    // differ, or the file is shorter than 20 bytes, the result is 0, and -1 means the file could
    // not be opened.
    return head.size() == 20 && head.at(18) == head.at(19) ? head.at(18) : 0;
}

// SQLite keeps the write-ahead log as a file named after the database with "-wal" appended; its
// presence is how the log tests see whether logging is active.
bool logBeside(const QString& file) {
    return QFile::exists(file + QStringLiteral("-wal"));
}

// Each call is its own transaction, so each added name is one commit.
void addName(Database& db, const QString& name) {
    db.transaction([&] {
        RecordSet rs = db.openRecordSet(QStringLiteral("tblT"), RecordSet::Updatable);
        rs.addNew();
        rs.setField(QStringLiteral("Name"), name);
        rs.update();
    });
}

// Walks from the first row to eof, collecting the field's text in row order; a set with no rows
// gives an empty list.
QStringList column(RecordSet rs, const QString& field) {
    QStringList out;
    for (rs.moveFirst(); !rs.eof(); rs.moveNext())
        out << rs.text(field);
    return out;
}

} // namespace

// QtTest runs the private slots in the order declared, and each slot ending in _data supplies the
// rows for the slot of the same name without it.
class TestDatabase : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void createOverExistingPath();
    void openNeverCreates();
    void notADatabase();
    void noDatabaseHeader_data();
    void noDatabaseHeader();
    void tablesAndFieldsAsDefined();
    void awkwardNamesStoredAndFound_data();
    void awkwardNamesStoredAndFound();
    void percentSignsInTableAndFieldNames();
    void containmentIsLiteral();
    void equalityIgnoresCaseOnly();
    void sortOrder_data();
    void sortOrder();
    void badSortText_data();
    void badSortText();
    void addEditDeleteRoundTrip();
    void moveCancelsPendingChange_data();
    void moveCancelsPendingChange();
    void writesRefused();
    void tooLongShortTextKeepsNothing();
    void closedDatabase();
    void foldHelpers();
    void transactionStoresAllOrNothing();
    void fileCodeNeverRuns();
    void writesThatChangeNoRowFail();
    void schemaMustBeExactlyThePrograms_data();
    void schemaMustBeExactlyThePrograms();
    void logAheadWhileOpenRestsAsOneFile();
    void logAheadSharedWithOtherConnections();
    void logAheadFoldsIntoTheFileAfterCommits();

private:
    // Every file a test uses lives in m_dir.
    QString path(const QString& name) const { return m_dir.filePath(name); }
    Database makeVehicles(const QStringList& names, const QStringList& tons = {});

    // One directory for the whole test object, removed with it; files other than t.vhl survive
    // from test to test and row to row, which is why some tests remove their own file first.
    QTemporaryDir m_dir;
};

void TestDatabase::init() {
    QVERIFY(m_dir.isValid());
    // makeVehicles and several tests create t.vhl, and Database::create fails on an existing path,
    // so the file is removed before every test.
    QFile::remove(path(QStringLiteral("t.vhl")));
}

// Name, Ton and Type are defined as default fields and Wpns as long text; each name adds one row,
// Ton taken from tons at the same index or "20" past its end, and Type set to "0" or "1" by the
// row index, so the third row gets "0".
Database TestDatabase::makeVehicles(const QStringList& names, const QStringList& tons) {
    Database db = Database::create(path(QStringLiteral("t.vhl")));
    db.defineTable(QStringLiteral("tblVehicles"), {{QStringLiteral("Name")},
                                                   {QStringLiteral("Ton")},
                                                   {QStringLiteral("Type")},
                                                   {QStringLiteral("Wpns"), FieldKind::LongText}});
    RecordSet rs = db.openRecordSet(QStringLiteral("tblVehicles"), RecordSet::Updatable);
    for (int i = 0; i < names.size(); ++i) {
        rs.addNew();
        rs.setField(QStringLiteral("Name"), names.at(i));
        rs.setField(QStringLiteral("Ton"), i < tons.size() ? tons.at(i) : QStringLiteral("20"));
        rs.setField(QStringLiteral("Type"), QString::number(i % 2));
        rs.update();
    }
    return db;
}

void TestDatabase::createOverExistingPath() {
    const QString p = path(QStringLiteral("t.vhl"));
    // A real database is made at the path, and its bytes are kept to show that the failed create
    // below leaves them untouched.
    Database::create(p).defineTable(QStringLiteral("tblCertification"), {{QStringLiteral("Certification")}});
    const QByteArray before = [&] {
        QFile f(p);
        f.open(QIODevice::ReadOnly);
        return f.readAll();
    }();

    QCOMPARE(failureOf([&] { Database::create(p); }).number(), int(KError::DatabaseExists));
    QFile f(p);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), before);
    // The file still opens with its table after the refused create.
    QVERIFY(Database::open(p).hasTable(QStringLiteral("tblCertification")));

    // Any kind of file counts, not only a database.
    const QString text = path(QStringLiteral("notes.txt"));
    QFile t(text);
    QVERIFY(t.open(QIODevice::WriteOnly));
    t.write("hello");
    t.close();
    // A five-byte text file is refused the same way, so the check is on the path existing, not on
    // its content.
    QCOMPARE(failureOf([&] { Database::create(text); }).number(), int(KError::DatabaseExists));
}

void TestDatabase::openNeverCreates() {
    const QString p = path(QStringLiteral("missing.vhl"));
    const KError e = failureOf([&] { Database::open(p); });
    // Opening a missing path reports SQLite's cannot-open code with a message and leaves no file
    // behind.
    QCOMPARE(e.number(), kSqliteCantOpen);
    QVERIFY(!e.text().isEmpty());
    QVERIFY(!QFile::exists(p));
}

void TestDatabase::notADatabase() {
    const QString p = path(QStringLiteral("WeapData.txt"));
    QFile f(p);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Two text lines repeated 200 times give a file of several kilobytes, well past the size of an
    // SQLite header, that is still not a database.
    f.write(QByteArray("Base,Level,Name\nIS,1,Medium Laser\n").repeated(200));
    f.close();
    const KError e = failureOf([&] { Database::open(p); });
    QCOMPARE(e.number(), kSqliteNotADb);
    QVERIFY(!e.text().isEmpty());
}

void TestDatabase::noDatabaseHeader_data() {
    QTest::addColumn<QByteArray>("content");
    // clang-format off
    QTest::newRow("zero bytes")         << QByteArray();
    QTest::newRow("header cut short")   << QByteArray("SQLite format 3");
    QTest::newRow("zeros")              << QByteArray(4096, '\0');
    QTest::newRow("other version")      << QByteArray("SQLite format 2").append('\0').append(4080, '\0');
    // clang-format on
}

// SQLite takes a file without a header for a new, empty database and would write its own into
// it: a stranger's file chosen by mistake must be refused before anything is written.
void TestDatabase::noDatabaseHeader() {
    QFETCH(QByteArray, content);
    const QString p = path(QStringLiteral("stranger.vhl"));
    QFile f(p);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(content);
    f.close();
    // defineTable would be the first write, so the file's bytes unchanged afterwards show the
    // refusal came before anything was written.
    const KError e =
        failureOf([&] { Database::open(p).defineTable(QStringLiteral("tblX"), {{QStringLiteral("A")}}); });
    QCOMPARE(e.number(), kSqliteNotADb);
    QVERIFY(!e.text().isEmpty());
    QVERIFY(f.open(QIODevice::ReadOnly));
    QCOMPARE(f.readAll(), content);
}

void TestDatabase::tablesAndFieldsAsDefined() {
    Database db = makeVehicles({});
    db.defineTable(QStringLiteral("tblCertification"), {{QStringLiteral("Certification")}});
    // Table names come back in the order they were defined.
    QCOMPARE(db.tableNames(),
             QStringList({QStringLiteral("tblVehicles"), QStringLiteral("tblCertification")}));
    // The table name is matched whatever its letter case, while the field names come back as
    // defined, in definition order.
    QCOMPARE(db.fieldNames(QStringLiteral("TBLVEHICLES")),
             QStringList({QStringLiteral("Name"), QStringLiteral("Ton"), QStringLiteral("Type"),
                          QStringLiteral("Wpns")}));
    QVERIFY(db.hasTable(QStringLiteral("tblcertification")));
    // An undefined table fails with UnknownTable both when its fields are asked for and when it is
    // opened.
    QCOMPARE(failureOf([&] { db.fieldNames(QStringLiteral("tblWeapons")); }).number(),
             int(KError::UnknownTable));
    QCOMPARE(failureOf([&] { db.openRecordSet(QStringLiteral("tblWeapons")); }).number(),
             int(KError::UnknownTable));
    // An empty table: no rows, at the end at once, no current row.
    RecordSet rs = db.openRecordSet(QStringLiteral("tblVehicles"));
    QCOMPARE(rs.recordCount(), 0);
    QVERIFY(rs.eof());
    // moveFirst and moveLast do not throw on an empty set and leave it at eof.
    rs.moveFirst();
    rs.moveLast();
    QVERIFY(rs.eof());
    QCOMPARE(failureOf([&] { rs.text(QStringLiteral("Name")); }).number(), int(KError::NoCurrentRecord));
}

void TestDatabase::awkwardNamesStoredAndFound_data() {
    QTest::addColumn<QString>("name");
    // Rows hold quotes, the LIKE wildcards % and _, non-ASCII letters, and text shaped like SQL,
    // each of which must be stored and matched as plain text.
    QTest::newRow("apostrophe") << "O'Brien's \"Tank\"";
    QTest::newRow("percent") << "10%";
    QTest::newRow("underscore") << "a_b";
    QTest::newRow("non-ascii") << QStringLiteral("Jäger Ωmega – 狼");
    QTest::newRow("sql") << "x'); DROP TABLE tblVehicles; --";
}

void TestDatabase::awkwardNamesStoredAndFound() {
    QFETCH(QString, name);
    // "100" and "axb" are what a wildcard reading of "10%" or "a_b" would also match, so the
    // single-result checks below show the name is matched literally.
    const QStringList names{name, QStringLiteral("100"), QStringLiteral("axb"), QStringLiteral("Plain")};
    // Closing and reopening makes the checks read what reached the file.
    makeVehicles(names).close();

    Database db = Database::open(path(QStringLiteral("t.vhl")));
    // Every name, the awkward one included, comes back unchanged and in the order added.
    QCOMPARE(column(db.openRecordSet(QStringLiteral("tblVehicles")), QStringLiteral("Name")), names);
    RecordSet rs =
        db.openRecordSet(DbQuery(QStringLiteral("tblVehicles")).equals(QStringLiteral("Name"), name));
    QCOMPARE(column(rs, QStringLiteral("Name")), QStringList{name});
    rs = db.openRecordSet(DbQuery(QStringLiteral("tblVehicles")).contains(QStringLiteral("Name"), name));
    QCOMPARE(column(rs, QStringLiteral("Name")), QStringList{name});
    // After storing the SQL-shaped name the table is still there.
    QVERIFY(db.hasTable(QStringLiteral("tblVehicles")));
}

// A file made by another tool may name its tables and fields as it likes.
void TestDatabase::percentSignsInTableAndFieldNames() {
    Database db = Database::create(path(QStringLiteral("t.vhl")));
    // Names holding %1 and %2, the placeholders QString::arg replaces, must pass unchanged through
    // defining, adding, editing, querying and sorting.
    db.defineTable(QStringLiteral("tbl%1"), {{QStringLiteral("A%1")}, {QStringLiteral("B%2")}});
    RecordSet rs = db.openRecordSet(QStringLiteral("tbl%1"), RecordSet::Updatable);
    rs.addNew();
    rs.setField(QStringLiteral("A%1"), QStringLiteral("one"));
    rs.setField(QStringLiteral("B%2"), QStringLiteral("two"));
    rs.update();
    rs.moveFirst();
    rs.edit();
    rs.setField(QStringLiteral("B%2"), QStringLiteral("three"));
    rs.update();
    RecordSet back = db.openRecordSet(DbQuery(QStringLiteral("tbl%1"))
                                          .equals(QStringLiteral("A%1"), QStringLiteral("one"))
                                          .sortBy("B%2 Desc"));
    QCOMPARE(column(back, QStringLiteral("B%2")), QStringList{QStringLiteral("three")});
    // rs is still on the row it edited, so deleting it leaves the table empty.
    rs.deleteCurrent();
    QCOMPARE(db.openRecordSet(QStringLiteral("tbl%1")).recordCount(), 0);
}

void TestDatabase::containmentIsLiteral() {
    Database db =
        makeVehicles({QStringLiteral("100"), QStringLiteral("10%"), QStringLiteral("axb"),
                      QStringLiteral("a_b"), QStringLiteral("Hunter"), QStringLiteral("Hunter II")});
    auto containing = [&](const QString& text) {
        return column(
            db.openRecordSet(DbQuery(QStringLiteral("tblVehicles")).contains(QStringLiteral("Name"), text)),
            QStringLiteral("Name"));
    };
    // "10%" finds only itself, not "100", and "_" finds only "a_b", not "axb"; "hunter" finds both
    // Hunter rows, so containment ignores letter case, and empty text finds all six rows.
    QCOMPARE(containing(QStringLiteral("10%")), QStringList{QStringLiteral("10%")});
    QCOMPARE(containing(QStringLiteral("_")), QStringList{QStringLiteral("a_b")});
    QCOMPARE(containing(QStringLiteral("hunter")),
             QStringList({QStringLiteral("Hunter"), QStringLiteral("Hunter II")}));
    QCOMPARE(containing(QString()).size(), 6);
    // Conditions all hold together.
    RecordSet rs = db.openRecordSet(DbQuery(QStringLiteral("tblVehicles"))
                                        .contains(QStringLiteral("Name"), QStringLiteral("HUNTER"))
                                        .equals(QStringLiteral("Type"), QStringLiteral("1")));
    QCOMPARE(column(rs, QStringLiteral("Name")), QStringList{QStringLiteral("Hunter II")});
}

void TestDatabase::equalityIgnoresCaseOnly() {
    Database db =
        makeVehicles({QStringLiteral("école"), QStringLiteral("Cargo Space"), QStringLiteral("Ecolé 2")});
    // The field is named "name" in the query and "NAME" when read, so field names match in any
    // letter case.
    auto equal = [&](const QString& text) {
        return column(
            db.openRecordSet(DbQuery(QStringLiteral("tblVehicles")).equals(QStringLiteral("name"), text)),
            QStringLiteral("NAME"));
    };
    // Equality folds letter case, É to é included, but keeps accents: "Ecole" does not find
    // "école".
    QCOMPARE(equal(QStringLiteral("ÉCOLE")), QStringList{QStringLiteral("école")});
    QVERIFY(equal(QStringLiteral("Ecole")).isEmpty()); // an accent makes another name
    QCOMPARE(equal(QStringLiteral("cargo SPACE")), QStringList{QStringLiteral("Cargo Space")});
    QCOMPARE(equal(QStringLiteral("ecolÉ 2")), QStringList{QStringLiteral("Ecolé 2")});
    QVERIFY(equal(QStringLiteral("ecole 2")).isEmpty());
    // Equality is on the whole text, so a prefix or a longer word finds nothing.
    QVERIFY(equal(QStringLiteral("Cargo")).isEmpty());
    QVERIFY(equal(QStringLiteral("ecoles")).isEmpty());
}

void TestDatabase::sortOrder_data() {
    QTest::addColumn<QString>("sortText");
    QTest::addColumn<QStringList>("expected"); // names in the sorted order
    // Rows as sortOrder() stores them (type = row % 2), ties kept in file order.
    QTest::newRow("name") << "Name"
                          << QStringList{"apple", "Cargo Space", "CASE", "ECOLE", "école", "Ecolf", "zebra"};
    // A descending name sort is the exact reverse of the ascending one, blanks around the words
    // are ignored, and école comes before ECOLE here because the accent sorts after the bare
    // letter.
    QTest::newRow("name desc, blanks")
        << "  Name   DESC "
        << QStringList{"zebra", "Ecolf", "école", "ECOLE", "CASE", "Cargo Space", "apple"};
    // Type 0 holds Cargo Space 5, école 100, Ecolf 20 and ECOLE 100; descending by text gives "5",
    // "20", "100", "100", and the tie keeps école before ECOLE by file order; Type 1 gives CASE
    // 40, apple 40, zebra 100.
    QTest::newRow("type asc, ton desc")
        << "type Asc,TON Desc"
        << QStringList{"Cargo Space", "Ecolf", "école", "ECOLE", "CASE", "apple", "zebra"};
    // With no direction both fields sort ascending, so type 0 with Ton "100" comes first and Cargo
    // Space at "5" ends type 0.
    QTest::newRow("bare names") << "Type,Ton" << QStringList{"école", "ECOLE", "Ecolf", "Cargo Space",
                                                             "zebra", "CASE",  "apple"};
    // A field name in square brackets is accepted, and the three "100" rows keep their file order.
    QTest::newRow("bracketed") << "[Ton] asc" << QStringList{"école", "zebra", "ECOLE",      "Ecolf",
                                                             "CASE",  "apple", "Cargo Space"};
    // Empty sort text keeps the rows in file order.
    QTest::newRow("none") << ""
                          << QStringList{"Cargo Space", "CASE", "école", "zebra", "Ecolf", "apple", "ECOLE"};
}

void TestDatabase::sortOrder() {
    QFETCH(QString, sortText);
    QFETCH(QStringList, expected);
    // Tonnages compare as text: "100" sorts before "20" and "5".
    Database db = makeVehicles({"Cargo Space", "CASE", "école", "zebra", "Ecolf", "apple", "ECOLE"},
                               {"5", "40", "100", "100", "20", "40", "100"});
    // Through a query and through a record set sorted afterwards: the same order.
    QCOMPARE(column(db.openRecordSet(DbQuery(QStringLiteral("tblVehicles")).sortBy(sortText)),
                    QStringLiteral("Name")),
             expected);
    // Sorting an already opened set must give the same order as sorting in the query, and the
    // sorted set must start on a row rather than at eof.
    const RecordSet sorted = db.openRecordSet(QStringLiteral("tblVehicles")).sorted(sortText);
    QVERIFY(!sorted.eof());
    QCOMPARE(column(sorted, QStringLiteral("Name")), expected);
}

void TestDatabase::badSortText_data() {
    QTest::addColumn<QString>("sortText");
    QTest::addColumn<int>("number");
    // Unknown field names and misplaced direction words fail with UnknownField, and an empty part
    // between or after commas with BadSortText; the SQL-shaped text counts as a field name.
    QTest::newRow("unknown field") << "Type Asc,Colour Desc" << int(KError::UnknownField);
    QTest::newRow("sql in it") << "Name; DROP TABLE tblVehicles" << int(KError::UnknownField);
    QTest::newRow("field left out") << " Asc,Ton Asc" << int(KError::UnknownField);
    QTest::newRow("empty part") << "Type,,Ton" << int(KError::BadSortText);
    QTest::newRow("trailing comma") << "Type," << int(KError::BadSortText);
    QTest::newRow("two words") << "Ton Up" << int(KError::UnknownField);
}

void TestDatabase::badSortText() {
    QFETCH(QString, sortText);
    QFETCH(int, number);
    Database db = makeVehicles({QStringLiteral("A")});
    const RecordSet rs = db.openRecordSet(QStringLiteral("tblVehicles"));
    KError e = failureOf([&] { rs.sorted(sortText); });
    QCOMPARE(e.number(), number);
    // The error text quotes the sort text that failed.
    QVERIFY(e.text().contains(sortText));
    e = failureOf([&] { db.openRecordSet(DbQuery(QStringLiteral("tblVehicles")).sortBy(sortText)); });
    QCOMPARE(e.number(), number);
    // The table still holds its one row after both failures, so nothing in the sort text ran.
    QCOMPARE(db.openRecordSet(QStringLiteral("tblVehicles")).recordCount(), 1);
}

void TestDatabase::addEditDeleteRoundTrip() {
    makeVehicles({QStringLiteral("Alpha"), QStringLiteral("Bravo"), QStringLiteral("Charlie")}).close();
    Database db = Database::open(path(QStringLiteral("t.vhl")));

    // Add: the row joins the end, the current row stays; long text takes the empty text.
    RecordSet rs = db.openRecordSet(QStringLiteral("tblVehicles"), RecordSet::Updatable);
    rs.addNew();
    rs.setField(QStringLiteral("Name"), QStringLiteral("Delta"));
    rs.setField(QStringLiteral("Wpns"), QString());
    QCOMPARE(db.openRecordSet(QStringLiteral("tblVehicles")).recordCount(), 3); // not stored yet
    rs.update();
    QCOMPARE(rs.recordCount(), 4);
    // update stores the new row but rs stays on the row it was on.
    QCOMPARE(rs.text(QStringLiteral("Name")), QStringLiteral("Alpha"));
    rs.moveLast();
    // A field never set stays null, while Wpns set to a null QString is stored as empty text, not
    // as null.
    QVERIFY(rs.isNull(QStringLiteral("Ton")));
    QVERIFY(!rs.isNull(QStringLiteral("Wpns")));
    QCOMPARE(rs.text(QStringLiteral("Wpns")), QString());

    // Edit a row found by a selection.
    RecordSet sel = db.openRecordSet(
        DbQuery(QStringLiteral("tblVehicles")).equals(QStringLiteral("Name"), QStringLiteral("bravo")),
        RecordSet::Updatable);
    QCOMPARE(sel.recordCount(), 1);
    sel.edit();
    sel.setField(QStringLiteral("Ton"), QStringLiteral("85"));
    sel.setField(QStringLiteral("Wpns"), QStringLiteral("Medium Laser;Front,"));
    sel.update();
    // After update the selection reads the stored value back.
    QCOMPARE(sel.text(QStringLiteral("Ton")), QStringLiteral("85"));

    // Delete: no current row until a move, which goes to the row that followed.
    rs = db.openRecordSet(QStringLiteral("tblVehicles"), RecordSet::Updatable);
    rs.moveNext();
    rs.deleteCurrent();
    QCOMPARE(failureOf([&] { rs.text(QStringLiteral("Name")); }).number(), int(KError::NoCurrentRecord));
    rs.moveNext();
    QCOMPARE(rs.text(QStringLiteral("Name")), QStringLiteral("Charlie"));
    db.close();

    // Reopening shows which writes reached the file.
    db = Database::open(path(QStringLiteral("t.vhl")));
    rs = db.openRecordSet(QStringLiteral("tblVehicles"));
    QCOMPARE(column(rs, QStringLiteral("Name")), QStringList({"Alpha", "Charlie", "Delta"}));
    rs = db.openRecordSet(
        DbQuery(QStringLiteral("tblVehicles")).equals(QStringLiteral("Ton"), QStringLiteral("85")));
    QCOMPARE(rs.recordCount(), 0); // Bravo is gone with its change
    rs = db.openRecordSet(
        DbQuery(QStringLiteral("tblVehicles")).equals(QStringLiteral("Name"), QStringLiteral("Charlie")));
    // Charlie keeps the "20" makeVehicles gave it, untouched by the other changes.
    QCOMPARE(rs.text(QStringLiteral("Ton")), QStringLiteral("20"));
}

void TestDatabase::moveCancelsPendingChange_data() {
    // Rows cover each kind of move while a change of the current row or a new row is pending.
    QTest::addColumn<bool>("adding"); // a new row pending, else a change of the current row
    QTest::addColumn<QString>("move");
    // clang-format off
    QTest::newRow("edit, next")     << false << "next";
    QTest::newRow("edit, previous") << false << "previous";
    QTest::newRow("edit, first")    << false << "first";
    QTest::newRow("edit, last")     << false << "last";
    QTest::newRow("add, next")      << true  << "next";
    QTest::newRow("add, first")     << true  << "first";
    // clang-format on
}

// A change left pending when the current row moves is dropped: storing it afterwards would
// write the buffer of one row over another.
void TestDatabase::moveCancelsPendingChange() {
    QFETCH(bool, adding);
    QFETCH(QString, move);
    const QStringList names{QStringLiteral("Alpha"), QStringLiteral("Bravo"), QStringLiteral("Charlie")};
    makeVehicles(names, {QStringLiteral("10"), QStringLiteral("20"), QStringLiteral("30")}).close();
    Database db = Database::open(path(QStringLiteral("t.vhl")));
    RecordSet rs = db.openRecordSet(QStringLiteral("tblVehicles"), RecordSet::Updatable);
    rs.moveNext(); // on Bravo, so that every move lands on another row
    if (adding)
        rs.addNew();
    else
        rs.edit();
    rs.setField(QStringLiteral("Name"), QStringLiteral("Changed"));
    rs.setField(QStringLiteral("Ton"), QStringLiteral("85"));
    if (move == QLatin1String("next"))
        rs.moveNext();
    else if (move == QLatin1String("previous"))
        rs.movePrevious();
    else if (move == QLatin1String("first"))
        rs.moveFirst();
    else
        rs.moveLast();
    // The move ended the pending change, so update has nothing to store and fails with
    // NoEditInProgress.
    QVERIFY(!rs.editing());
    QCOMPARE(failureOf([&] { rs.update(); }).number(), int(KError::NoEditInProgress));

    // No added row was counted, and the names and tonnages read through rs are the originals.
    QCOMPARE(rs.recordCount(), 3);
    QCOMPARE(column(rs, QStringLiteral("Name")), names);
    QCOMPARE(column(rs, QStringLiteral("Ton")), QStringList({"10", "20", "30"}));
    // A fresh set shows the file unchanged as well.
    const RecordSet stored = db.openRecordSet(QStringLiteral("tblVehicles"));
    QCOMPARE(column(stored, QStringLiteral("Name")), names);
    QCOMPARE(column(stored, QStringLiteral("Ton")), QStringList({"10", "20", "30"}));
}

void TestDatabase::writesRefused() {
    Database db = makeVehicles({QStringLiteral("Alpha")});
    // Without RecordSet::Updatable the set is read-only: adding, editing and deleting all fail
    // with NotUpdatable.
    RecordSet snap = db.openRecordSet(QStringLiteral("tblVehicles"));
    QCOMPARE(failureOf([&] { snap.addNew(); }).number(), int(KError::NotUpdatable));
    QCOMPARE(failureOf([&] { snap.edit(); }).number(), int(KError::NotUpdatable));
    QCOMPARE(failureOf([&] { snap.deleteCurrent(); }).number(), int(KError::NotUpdatable));

    RecordSet rs = db.openRecordSet(QStringLiteral("tblVehicles"), RecordSet::Updatable);
    // Even on an updatable set, setField and update fail until addNew or edit has begun a change.
    QCOMPARE(failureOf([&] { rs.setField(QStringLiteral("Name"), QStringLiteral("x")); }).number(),
             int(KError::NoEditInProgress));
    QCOMPARE(failureOf([&] { rs.update(); }).number(), int(KError::NoEditInProgress));
    rs.edit();
    // An unknown field fails with UnknownField for writing and for reading.
    QCOMPARE(failureOf([&] { rs.setField(QStringLiteral("Colour"), QStringLiteral("x")); }).number(),
             int(KError::UnknownField));
    QCOMPARE(failureOf([&] { rs.text(QStringLiteral("Colour")); }).number(), int(KError::UnknownField));
    // With one row a single moveNext reaches eof, and a further move fails with NoCurrentRecord.
    rs.moveNext();
    QVERIFY(rs.eof());
    QCOMPARE(failureOf([&] { rs.moveNext(); }).number(), int(KError::NoCurrentRecord));
}

void TestDatabase::tooLongShortTextKeepsNothing() {
    Database db = makeVehicles({});
    RecordSet rs = db.openRecordSet(QStringLiteral("tblVehicles"), RecordSet::Updatable);
    rs.addNew();
    // Short text stores at most 255 characters: 256 fails with SQLite's constraint code and an
    // error naming the field, while 5000 characters of long text pass.
    rs.setField(QStringLiteral("Name"), QString(256, QLatin1Char('x')));
    rs.setField(QStringLiteral("Wpns"), QString(5000, QLatin1Char('y'))); // long text has no limit
    const KError e = failureOf([&] { rs.update(); });
    QCOMPARE(e.number(), kSqliteConstraint);
    QVERIFY2(e.text().contains(QStringLiteral("Name")), qPrintable(e.text()));
    // The failed update ends the change and stores nothing, so the addNew below starts a new row.
    QVERIFY(!rs.editing());
    QCOMPARE(rs.recordCount(), 0);
    QCOMPARE(db.openRecordSet(QStringLiteral("tblVehicles")).recordCount(), 0);

    rs.addNew();
    rs.setField(QStringLiteral("Name"), QString(255, QLatin1Char('x')));
    rs.setField(QStringLiteral("Wpns"), QString(5000, QLatin1Char('y')));
    rs.update();
    QCOMPARE(db.openRecordSet(QStringLiteral("tblVehicles")).recordCount(), 1);
}

void TestDatabase::closedDatabase() {
    Database db = makeVehicles({QStringLiteral("Alpha")});
    RecordSet rs = db.openRecordSet(QStringLiteral("tblVehicles"), RecordSet::Updatable);
    // Closing a copy closes the original too, so copies share one connection.
    Database copy = db;
    copy.close();
    QVERIFY(!db.isOpen());
    QCOMPARE(rs.text(QStringLiteral("Name")), QStringLiteral("Alpha")); // rows held stay readable
    rs.edit();
    rs.setField(QStringLiteral("Name"), QStringLiteral("Beta"));
    // Writing and re-sorting need the connection and fail with ObjectClosed, and a
    // default-constructed Database counts as closed.
    QCOMPARE(failureOf([&] { rs.update(); }).number(), int(KError::ObjectClosed));
    QCOMPARE(failureOf([&] { rs.sorted(QStringLiteral("Name")); }).number(), int(KError::ObjectClosed));
    QCOMPARE(failureOf([&] { db.tableNames(); }).number(), int(KError::ObjectClosed));
    QCOMPARE(failureOf([&] { Database().openRecordSet(QStringLiteral("tblVehicles")); }).number(),
             int(KError::ObjectClosed));
    // A second close on a closed database does not throw.
    db.close();
}

void TestDatabase::foldHelpers() {
    // compare returns -1, 0 or 1; "Cargo Space" comes before "CASE" because after folding 'r' is
    // less than 's'.
    QCOMPARE(TextFold::compare(u"Cargo Space", u"CASE"), -1);
    QCOMPARE(TextFold::compare(u"Straße", u"STRASSE") != 0, true); // simple folding: ß stays itself
    // Letter case alone makes no other name; accents and compatibility forms do, though a sort
    // keeps them beside their base letters.
    QCOMPARE(TextFold::compare(u"Ångström", u"åNGSTRÖM"), 0);
    QCOMPARE(TextFold::compare(u"Ångström", u"Ångstro\u0308m"), 0); // the same letter composed or not
    // Base letters decide first and accents only break ties: "angstrom" comes before "Ångström",
    // but "Ångström" comes before "angstromx", whose extra letter decides before any accent.
    QCOMPARE(TextFold::compare(u"angstrom", u"Ångström"), -1);
    QCOMPARE(TextFold::compare(u"Ångström", u"angstromx"), -1);
    QCOMPARE(TextFold::compare(u"Jäger", u"Jager"), 1);
    // A ligature is not folded to its letters and sorts after them, as accented letters sort after
    // plain ones.
    QCOMPARE(TextFold::compare(u"ﬁre", u"FIRE"), 1);
    QCOMPARE(TextFold::compare(u"Café", u"Cafe"), 1);
    // contains folds case as compare does, so "über-GER" is found, while "uber-ger" is not,
    // because the umlaut stays.
    QVERIFY(TextFold::contains(u"Das Über-Gerät", u"über-GER"));
    QVERIFY(!TextFold::contains(u"Das Über-Gerät", u"uber-ger"));
    QVERIFY(!TextFold::contains(u"100", u"10%"));
}

// What a transaction stores reaches the file together, or nothing of it when the body fails.
void TestDatabase::transactionStoresAllOrNothing() {
    const QString file = path(QStringLiteral("all-or-nothing.db"));
    Database db = Database::create(file);
    db.defineTable(QStringLiteral("tblT"), {{QStringLiteral("Name")}});
    const auto add = [&db](const QString& name) {
        RecordSet rs = db.openRecordSet(QStringLiteral("tblT"), RecordSet::Updatable);
        rs.addNew();
        rs.setField(QStringLiteral("Name"), name);
        rs.update();
    };
    // The second add breaks the 255-character limit; the failure leaves the transaction with
    // SQLite's constraint code, and "Lost" is not stored either.
    const KError e = failureOf([&] {
        db.transaction([&] {
            add(QStringLiteral("Lost"));
            add(QString(256, QLatin1Char('x')));
        });
    });
    QCOMPARE(e.number(), kSqliteConstraint);
    // A body that completes stores both rows together.
    db.transaction([&] {
        add(QStringLiteral("Kept 1"));
        add(QStringLiteral("Kept 2"));
    });
    // Reading through a reopened file shows what the commits put in it: only the two kept rows.
    db.close();
    QCOMPARE(column(Database::open(file).openRecordSet(QStringLiteral("tblT")), QStringLiteral("Name")),
             QStringList({"Kept 1", "Kept 2"}));
}

// Triggers and views are the file's own code: a connection of this program never runs them.
void TestDatabase::fileCodeNeverRuns() {
    // The raw connection adds a trigger that would skip every insert, one that would delete every
    // other row after an insert, and a view; the wrapper must add Beta and keep Alpha all the
    // same.
    makeVehicles({QStringLiteral("Alpha")}).close();
    {
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(path(QStringLiteral("t.vhl"))).constData(), &other),
                 SQLITE_OK);
        QCOMPARE(
            sqlite3_exec(other,
                         "CREATE TRIGGER keep BEFORE INSERT ON tblVehicles BEGIN SELECT RAISE(IGNORE); END;"
                         "CREATE TRIGGER prune AFTER INSERT ON tblVehicles BEGIN "
                         "DELETE FROM tblVehicles WHERE rowid <> new.rowid; END;"
                         "CREATE VIEW tanks AS SELECT Name FROM tblVehicles;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(other);
    }
    Database db = Database::open(path(QStringLiteral("t.vhl")));
    RecordSet rs = db.openRecordSet(QStringLiteral("tblVehicles"), RecordSet::Updatable);
    rs.addNew();
    rs.setField(QStringLiteral("Name"), QStringLiteral("Beta"));
    rs.update();
    QCOMPARE(column(db.openRecordSet(QStringLiteral("tblVehicles")), QStringLiteral("Name")),
             QStringList({"Alpha", "Beta"}));
}

// A write that stores or deletes no row fails, so a save never seems to succeed when nothing
// reached the file.
void TestDatabase::writesThatChangeNoRowFail() {
    // A unique field with ON CONFLICT IGNORE makes SQLite accept a duplicate insert without
    // storing it; update must report that as RecordDeleted, not as success.
    const QString file = path(QStringLiteral("ignoring.db"));
    {
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(file).constData(), &other), SQLITE_OK);
        QCOMPARE(
            sqlite3_exec(other,
                         "CREATE TABLE t (Name TEXT UNIQUE ON CONFLICT IGNORE); INSERT INTO t VALUES ('A')",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
        sqlite3_close(other);
    }
    Database db = Database::open(file);
    RecordSet rs = db.openRecordSet(QStringLiteral("t"), RecordSet::Updatable);
    rs.addNew();
    rs.setField(QStringLiteral("Name"), QStringLiteral("A"));
    QCOMPARE(failureOf([&] { rs.update(); }).number(), int(KError::RecordDeleted));
    // The set still counts only the original row.
    QCOMPARE(rs.recordCount(), 1);

    // The row went by another record set meanwhile.
    RecordSet other = db.openRecordSet(QStringLiteral("t"), RecordSet::Updatable);
    other.deleteCurrent();
    // Deleting a row that another record set already removed also fails with RecordDeleted, and rs
    // still counts its one row.
    QCOMPARE(failureOf([&] { rs.deleteCurrent(); }).number(), int(KError::RecordDeleted));
    QCOMPARE(rs.recordCount(), 1);
}

void TestDatabase::schemaMustBeExactlyThePrograms_data() {
    // Each row's SQL is run on a file holding just tblA (One) and tblB (Two); 0 means
    // certifySchema must accept the file, any other number is the code it must fail with.
    QTest::addColumn<QString>("sql");
    QTest::addColumn<int>("number");
    // clang-format off
    QTest::newRow("as made")          << ""                                                      << 0;
    // Any extra schema object fails with UnknownTable: a trigger, view, index, added table or
    // virtual table.
    QTest::newRow("a trigger")        << "CREATE TRIGGER x AFTER DELETE ON tblB BEGIN SELECT 1; END" << int(KError::UnknownTable);
    QTest::newRow("a view")           << "CREATE VIEW x AS SELECT 1"                           << int(KError::UnknownTable);
    QTest::newRow("an index")         << "CREATE INDEX x ON tblA (One)"                        << int(KError::UnknownTable);
    QTest::newRow("a unique field")   << "CREATE TABLE tblC (Key UNIQUE)"                      << int(KError::UnknownTable);
    QTest::newRow("a virtual table")  << "CREATE VIRTUAL TABLE x USING rtree(id, a, b)"        << int(KError::UnknownTable);
    // A field that differs from the program's, by key, by an extra field or by a missing one,
    // fails with UnknownField, while a missing table fails with UnknownTable.
    QTest::newRow("a key field")      << "DROP TABLE tblB; CREATE TABLE tblB (Two INTEGER PRIMARY KEY ON CONFLICT REPLACE)"
                                      << int(KError::UnknownField);
    QTest::newRow("a field more")     << "ALTER TABLE tblB ADD COLUMN Three"                   << int(KError::UnknownField);
    QTest::newRow("a field less")     << "DROP TABLE tblB; CREATE TABLE tblB (Other)"          << int(KError::UnknownField);
    QTest::newRow("a table less")     << "DROP TABLE tblB"                                      << int(KError::UnknownTable);
    // tblB made again as TBLb with field two is accepted, so names compare without letter case.
    QTest::newRow("other letter case")<< "DROP TABLE tblB; CREATE TABLE TBLb (two)"             << 0;
    // clang-format on
}

void TestDatabase::schemaMustBeExactlyThePrograms() {
    QFETCH(QString, sql);
    QFETCH(int, number);
    const QString file = path(QStringLiteral("schema.db"));
    // m_dir keeps schema.db between data rows, and create refuses an existing path.
    QFile::remove(file);
    {
        Database db = Database::create(file);
        db.defineTable(QStringLiteral("tblA"), {{QStringLiteral("One")}});
        db.defineTable(QStringLiteral("tblB"), {{QStringLiteral("Two"), FieldKind::LongText}});
    }
    if (!sql.isEmpty()) {
        sqlite3* other = nullptr;
        QCOMPARE(sqlite3_open(QFile::encodeName(file).constData(), &other), SQLITE_OK);
        QCOMPARE(sqlite3_exec(other, sql.toUtf8().constData(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(other);
    }
    // The schema is certified on a read-only open.
    const Database db = Database::openReadOnly(file);
    const QList<Database::TableShape> shape = {{QStringLiteral("tblA"), {QStringLiteral("One")}},
                                               {QStringLiteral("tblB"), {QStringLiteral("Two")}}};
    if (number == 0) {
        db.certifySchema(shape);
        return;
    }
    const KError e = failureOf([&] { db.certifySchema(shape); });
    QCOMPARE(e.number(), number);
}

// Commits go to a log beside the file only while it is open for writing with the log allowed;
// closed, it is one file in rollback-journal mode again, every commit in it.
void TestDatabase::logAheadWhileOpenRestsAsOneFile() {
    const QString file = path(QStringLiteral("log.db"));
    QFile::remove(file);
    Database::create(file).defineTable(QStringLiteral("tblT"), {{QStringLiteral("Name")}});

    {
        // A plain open commits without a log beside the file.
        Database plain = Database::open(file);
        addName(plain, QStringLiteral("Plain"));
        QVERIFY(!logBeside(file));
    }
    {
        // Read only: nothing to log, and nothing is made beside the file.
        Database reading = Database::openReadOnly(file);
        reading.logAheadWhileOpen();
        reading.transaction([] {});
        QVERIFY(!logBeside(file));
        QCOMPARE(headerJournalMode(file), 1);
    }

    // logAheadWhileOpen comes before the commits; after them the log exists and the header records
    // mode 2.
    Database db = Database::open(file);
    db.logAheadWhileOpen();
    addName(db, QStringLiteral("Logged 1"));
    addName(db, QStringLiteral("Logged 2"));
    QVERIFY(logBeside(file));
    QCOMPARE(headerJournalMode(file), 2);
    // A reader meanwhile sees the commits that are still in the log only.
    QCOMPARE(
        column(Database::openReadOnly(file).openRecordSet(QStringLiteral("tblT")), QStringLiteral("Name")),
        QStringList({"Plain", "Logged 1", "Logged 2"}));
    // Closing the last writer folds the log into the file, removes the -wal and -shm files and
    // sets the header back to mode 1.
    db.close();

    QVERIFY(!logBeside(file));
    QVERIFY(!QFile::exists(file + QStringLiteral("-shm")));
    QCOMPARE(headerJournalMode(file), 1);
    Database::openReadOnly(file).verify(); // the size check of a file at rest holds again
    QCOMPARE(
        column(Database::openReadOnly(file).openRecordSet(QStringLiteral("tblT")), QStringLiteral("Name")),
        QStringList({"Plain", "Logged 1", "Logged 2"}));
}

// A moment after the last commit the log's commits are in the file itself, while it is still
// open: a copy of the file alone, as a file manager makes it, then misses none.
void TestDatabase::logAheadFoldsIntoTheFileAfterCommits() {
    const QString file = path(QStringLiteral("fold.db"));
    const QString copy = path(QStringLiteral("fold-copy.db"));
    QFile::remove(file);
    Database::create(file).defineTable(QStringLiteral("tblT"), {{QStringLiteral("Name")}});
    Database db = Database::open(file);
    db.logAheadWhileOpen();
    // Copies the main file alone, without its log, and reads the names from the copy; "(not
    // copied)" marks a failed copy so the comparison fails.
    const auto copied = [&] {
        QFile::remove(copy);
        if (!QFile::copy(file, copy)) return QStringList{QStringLiteral("(not copied)")};
        return column(Database::openReadOnly(copy).openRecordSet(QStringLiteral("tblT")),
                      QStringLiteral("Name"));
    };
    addName(db, QStringLiteral("First"));
    addName(db, QStringLiteral("Second"));
    // Just committed, they are in the log only.
    QCOMPARE(copied(), QStringList());
    // QTRY_COMPARE retries while processing events, up to its default timeout of five seconds, so
    // the commits may move from the log into the file some time after the last commit.
    QTRY_COMPARE(copied(), QStringList({"First", "Second"}));
    // The log file itself stays while the database is open.
    QVERIFY(logBeside(file));
    addName(db, QStringLiteral("Third"));
    QTRY_COMPARE(copied(), QStringList({"First", "Second", "Third"}));
}

// Two running copies of the program on one file: each sees the other's commits, the first to
// close leaves the log to the other, and the last returns the file to one file.
void TestDatabase::logAheadSharedWithOtherConnections() {
    const QString file = path(QStringLiteral("shared.db"));
    QFile::remove(file);
    Database::create(file).defineTable(QStringLiteral("tblT"), {{QStringLiteral("Name")}});
    Database first = Database::open(file);
    Database second = Database::open(file);
    first.logAheadWhileOpen();
    second.logAheadWhileOpen();
    // dataVersion changes on one connection when another commits, which is how second sees first's
    // commit.
    const qint64 seen = second.dataVersion();
    addName(first, QStringLiteral("First"));
    QVERIFY(second.dataVersion() != seen);
    addName(second, QStringLiteral("Second"));
    first.close();
    // After first closes the log remains, because second still has the file open.
    QVERIFY(logBeside(file));
    addName(second, QStringLiteral("After"));
    QCOMPARE(column(second.openRecordSet(QStringLiteral("tblT")), QStringLiteral("Name")),
             QStringList({"First", "Second", "After"}));
    // The last close leaves one file in mode 1 with every commit, including those made after first
    // closed.
    second.close();
    QVERIFY(!logBeside(file));
    QCOMPARE(headerJournalMode(file), 1);
    QCOMPARE(
        column(Database::openReadOnly(file).openRecordSet(QStringLiteral("tblT")), QStringLiteral("Name")),
        QStringList({"First", "Second", "After"}));
}

// QTEST_GUILESS_MAIN gives the tests a QCoreApplication, without a GUI.
QTEST_GUILESS_MAIN(TestDatabase)
#include "tst_database.moc"
