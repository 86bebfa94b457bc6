/*
 * Checks how AvailableList::build turns a catalogue into the rows offered for a base text and a
 * level index, and how rowFor lays out one catalogue row. initTestCase fills the three tables of
 * one shared Catalogue once, with levels out of order, so filter checks both which rows survive
 * and that they keep table order. A base text that is not recognised yields an unknown list with
 * no status text and no rows. Duplicate rows and an empty table go through the overload of build
 * that takes the tables directly.
 */
#include "catalogue/AvailableList.h"
#include "catalogue/WeaponData.h"

#include <QtTest>

namespace {

// Every row shares the same twelve columns after level and name, so only level and name tell the
// rows apart in the expected lists.
CatalogueRow item(const QString& level, const QString& name) {
    return {level, name, "Energy", "3", "5", "-", "1-3", "4-6", "7-9", "1", "1", "-", "46", "40000"};
}

// One row per level, named after its base and level; a row without a level is "none", and it
// is offered only where a base and level offer every row.
CatalogueTable table(const QString& prefix, const QStringList& levels) {
    // Rows are appended in the order of levels, and filter expects that order back, not one sorted
    // by level.
    CatalogueTable t;
    for (const QString& level : levels)
        t.append(item(level, prefix + (level.isEmpty() ? QStringLiteral("none") : level)));
    return t;
}

} // namespace

class TestAvailableList : public QObject {
    Q_OBJECT
    Catalogue m_catalogue;
private Q_SLOTS:
    void initTestCase();
    void filter_data();
    void filter();
    void rowColumns();
    void duplicatesAndEmptyTables();
};

void TestAvailableList::initTestCase() {
    // The Clan order is 2, 3, none, 1, so the expected Clan lists read C2 before C1.
    m_catalogue.astrClanWpns = table(QStringLiteral("C"), {"2", "3", "", "1"});
    m_catalogue.astrISWpns = table(QStringLiteral("I"), {"1", "2", "3", ""});
    m_catalogue.astrCustomWpns = table(QStringLiteral("X"), {"1", "2", "3", ""});
}

void TestAvailableList::filter_data() {
    QTest::addColumn<QString>("base");
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("status");
    QTest::addColumn<QStringList>("names");

    // Clan and IS texts name the index plus one, so index 0 reads "level 1"; Clan indexes 0 to 2
    // all offer levels 1 and 2, and only index 3 adds level 3 and the level-less row.
    const QString clan = QStringLiteral("Getting Clan level %1 equipment...");
    for (int level : {0, 1, 2})
        QTest::addRow("Clan %d", level) << "Clan" << level << clan.arg(level + 1) << QStringList{"C2", "C1"};
    QTest::newRow("Clan 3") << "Clan" << 3 << clan.arg(4) << QStringList{"C2", "C3", "Cnone", "C1"};
    // The stored base "1" gives the Clan list and, in "stored IS 2", "0" gives the IS list; "2"
    // below is no base.
    QTest::newRow("stored Clan 0") << "1" << 0 << clan.arg(1) << QStringList{"C2", "C1"};

    const QString is = QStringLiteral("Getting IS level %1 equipment...");
    QTest::newRow("IS 0") << "IS" << 0 << is.arg(1) << QStringList{"I1"};
    QTest::newRow("Inner Sphere 1") << "Inner Sphere" << 1 << is.arg(2) << QStringList{"I1", "I2"};
    QTest::newRow("stored IS 2") << "0" << 2 << is.arg(3) << QStringList{"I1", "I2", "I3", "Inone"};
    // IS indexes 3 and -1 offer only the level-1 row, while their texts still show the index plus
    // one: "level 4" and "level 0".
    QTest::newRow("IS 3") << "IS" << 3 << is.arg(4) << QStringList{"I1"};
    QTest::newRow("IS -1") << "IS" << -1 << is.arg(0) << QStringList{"I1"};

    // The custom text shows the index itself.
    const QString custom = QStringLiteral("Getting Custom level %1 equipment...");
    // Custom indexes 0 and 1 both offer only X1; index 2 adds X2 and index 3 everything.
    QTest::newRow("Custom 0") << "Custom" << 0 << custom.arg(0) << QStringList{"X1"};
    QTest::newRow("Custom 1") << "Custom" << 1 << custom.arg(1) << QStringList{"X1"};
    QTest::newRow("Custom 2") << "Custom" << 2 << custom.arg(2) << QStringList{"X1", "X2"};
    QTest::newRow("Custom 3") << "Custom" << 3 << custom.arg(3) << QStringList{"X1", "X2", "X3", "Xnone"};

    // Base texts are compared exactly.
    QTest::newRow("inner sphere") << "inner sphere" << 2 << QString() << QStringList{};
    QTest::newRow("clan") << "clan" << 3 << QString() << QStringList{};
    QTest::newRow("Is") << "Is" << 2 << QString() << QStringList{};
    QTest::newRow("padded") << " IS" << 2 << QString() << QStringList{};
    QTest::newRow("empty") << "" << 0 << QString() << QStringList{};
    QTest::newRow("2") << "2" << 2 << QString() << QStringList{};
}

void TestAvailableList::filter() {
    QFETCH(QString, base);
    QFETCH(int, level);
    QFETCH(QString, status);
    QFETCH(QStringList, names);

    const AvailableList list = AvailableList::build(level, base, m_catalogue);
    // A list counts as known exactly when a status text is expected, so the unknown bases below
    // check both fields at once.
    QCOMPARE(list.known, !status.isEmpty());
    QCOMPARE(list.statusText, status);
    QStringList got;
    for (const ListRow& row : list.rows)
        got << row.name();
    QCOMPARE(got, names);
}

void TestAvailableList::rowColumns() {
    const CatalogueRow lrm{"2",    "LRM 10", "Missile", "4", "1/Msl", "6",  "1-7",
                           "8-14", "15-21",  "5",       "2", "12",    "90", "100000"};
    // The level field is dropped: the name is the second field, and the twelve sub-columns run
    // from Type to Cost.
    const ListRow row = AvailableList::rowFor(lrm);
    QCOMPARE(row.name(), QStringLiteral("LRM 10"));
    QCOMPARE(row.subCount(), 12);
    QCOMPARE(row.sub(AvailCol::Type), QStringLiteral("Missile"));
    QCOMPARE(row.sub(AvailCol::Heat), QStringLiteral("4"));
    QCOMPARE(row.sub(AvailCol::Damage), QStringLiteral("1/Msl"));
    QCOMPARE(row.sub(AvailCol::Minimum), QStringLiteral("6"));
    QCOMPARE(row.sub(AvailCol::Short), QStringLiteral("1-7"));
    QCOMPARE(row.sub(AvailCol::Medium), QStringLiteral("8-14"));
    QCOMPARE(row.sub(AvailCol::Long), QStringLiteral("15-21"));
    QCOMPARE(row.sub(AvailCol::Tonnage), QStringLiteral("5"));
    QCOMPARE(row.sub(AvailCol::Criticals), QStringLiteral("2"));
    QCOMPARE(row.sub(AvailCol::Shots), QStringLiteral("12"));
    QCOMPARE(row.sub(AvailCol::CV), QStringLiteral("90"));
    QCOMPARE(row.sub(AvailCol::Cost), QStringLiteral("100000"));
    // Numbers come along with their texts; the others have none.
    QCOMPARE(row.number(AvailCol::Heat), std::optional<double>(4));
    QCOMPARE(row.number(AvailCol::Minimum), std::optional<double>(6));
    QCOMPARE(row.number(AvailCol::Tonnage), std::optional<double>(5));
    QCOMPARE(row.number(AvailCol::Shots), std::optional<double>(12));
    QCOMPARE(row.number(AvailCol::CV), std::optional<double>(90));
    QCOMPARE(row.number(AvailCol::Cost), std::optional<double>(100000));
    // These columns hold words, "1/Msl" or spans like "1-7", and none of them gives a number.
    for (int k : {AvailCol::Type, AvailCol::Damage, AvailCol::Short, AvailCol::Medium, AvailCol::Long})
        QVERIFY(!row.number(k));
}

void TestAvailableList::duplicatesAndEmptyTables() {
    // Two identical rows stay two equal rows: build neither merges nor drops duplicates.
    const CatalogueTable twice{item("1", "Medium Laser"), item("1", "Medium Laser")};
    // The middle table is the IS one, since the IS list draws both of its rows from it.
    const AvailableList list = AvailableList::build(0, QStringLiteral("IS"), {}, twice, {});
    QCOMPARE(list.rows.size(), 2);
    QCOMPARE(list.rows.at(0), list.rows.at(1));

    // With the Clan table empty the base is still known and its text is given; only the rows are
    // missing.
    const AvailableList empty = AvailableList::build(3, QStringLiteral("Clan"), {}, twice, {});
    QVERIFY(empty.known);
    QCOMPARE(empty.statusText, QStringLiteral("Getting Clan level 4 equipment..."));
    QVERIFY(empty.rows.isEmpty());
}

QTEST_GUILESS_MAIN(TestAvailableList)
#include "tst_availablelist.moc"
