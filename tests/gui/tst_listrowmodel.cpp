// The table model behind the design window's lists: it shows the core's rows as they are and
// tells a view what changed in a way QAbstractItemModelTester accepts.
#include "ScriptedUi.h"

#include "catalogue/ListRow.h"
#include "catalogue/ui/ListRowModel.h"
#include "catalogue/WeaponData.h"
#include "design/DesignSheet.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Only the name, type, tonnage and cost texts vary between rows (positions 1, 2, 9 and 13 of the
// fourteen); the other ten are fixed, so rows differ only in those four.
CatalogueRow item(const QString& name, const QString& type, const QString& ton, const QString& cost) {
    return {"1", name, type, "3", "5", "-", "1-3", "4-6", "7-9", ton, "1", "-", "8", cost};
}

// Inner Sphere level 1 rows in the catalogue's order, Type then Name.
void loadFixtureCatalogue(Catalogue& catalogue) {
    // Four rows are used, so a fill from base "IS" gives rowCount 4. Small laser and Searchlight
    // both weigh 0.5, so the tonnage sort's order between equal texts shows at row 0.
    catalogue.astrISWpns = {
        item("AC/20", "Ballistic", "14", "300000"),
        item("Medium Laser", "Energy", "1", "40000"),
        item("small laser", "Energy", "0.5", "11250"),
        item("Searchlight", "Equipment", "0.5", "500"),
    };
    // Emptying the other two lists leaves the four IS rows as the only weapons the fixture holds.
    catalogue.astrClanWpns.clear();
    catalogue.astrCustomWpns.clear();
}

// Splitting with SkipEmptyParts makes an empty string an empty list. Every row gets the same Type
// text, so two lists built from the same names hold equal rows, and rows differ only by name.
QList<ListRow> rowsNamed(const QString& names) {
    QList<ListRow> rows;
    for (const QString& name : names.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        ListRow row(name);
        row.setSub(SelCol::Type, QStringLiteral("Energy"));
        rows.append(row);
    }
    return rows;
}

// Every cell and every row count the model shows equals the rows given.
void compareShown(const ListRowModel& model, const QList<ListRow>& rows) {
    // Rows are checked before the loop so each index r is in range. Column 0 is compared with the
    // name and each later column c with sub(c).
    QCOMPARE(model.rowCount(), rows.size());
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < model.columnCount(); ++c)
            QCOMPARE(model.index(r, c).data().toString(), c == 0 ? rows.at(r).name() : rows.at(r).sub(c));
}

// Names the one signal setRows is expected to send. None means no signal and a false return.
enum class Change { None, Inserted, Removed, Changed, Reset };

} // namespace

// Registers Change with the meta-type system, which addColumn<Change> and QFETCH need.
Q_DECLARE_METATYPE(Change)

class tst_ListRowModel : public QObject {
    Q_OBJECT
    Catalogue m_catalogue;
private Q_SLOTS:
    void init();
    void showsRowsAndCaptions();
    void followsTheCoreThroughFillSortAndEmpty();
    void announcesEachChangeAsItIs_data();
    void announcesEachChangeAsItIs();
};

void tst_ListRowModel::init() {
    // init runs before each test function, so whatever a test did to the catalogue is replaced
    // before the next one starts.
    loadFixtureCatalogue(m_catalogue);
}

void tst_ListRowModel::showsRowsAndCaptions() {
    ScriptedUi ui;
    DesignSheet sheet(m_catalogue, ui);
    sheet.zFillWeaponsAvail(0, QStringLiteral("IS"));
    ListRowModel model(ListOrder::Kind::Available);
    // The tester is attached before the first setRows, so the signals of going from no rows to
    // four are checked too.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // Returns true because the model went from 0 rows to 4.
    QVERIFY(model.setRows(sheet.lvAvail()));

    QCOMPARE(model.rowCount(), 4);
    QCOMPARE(model.columnCount(), availableCaptions().size());
    for (int c = 0; c < model.columnCount(); ++c)
        QCOMPARE(model.headerData(c, Qt::Horizontal).toString(), availableCaptions().at(c));
    // Row 1 matches the second fixture row; its tonnage and cost are the texts passed to item.
    QCOMPARE(model.index(1, 0).data().toString(), QStringLiteral("Medium Laser"));
    QCOMPARE(model.index(1, AvailCol::Type).data().toString(), QStringLiteral("Energy"));
    QCOMPARE(model.index(1, AvailCol::Tonnage).data().toString(), QStringLiteral("1"));
    QCOMPARE(model.index(1, AvailCol::Cost).data().toString(), QStringLiteral("40000"));
    compareShown(model, sheet.lvAvail());
    // Nothing to edit, no children: the rows belong to the core.
    QVERIFY(!(model.flags(model.index(1, 0)) & Qt::ItemIsEditable));
    // An index that has a parent has no rows, so the model is a flat table.
    QCOMPARE(model.rowCount(model.index(1, 0)), 0);

    // A Selected model takes its captions from its kind and shows no rows until setRows is called.
    ListRowModel selected(ListOrder::Kind::Selected);
    QCOMPARE(selected.headerData(SelCol::Location, Qt::Horizontal).toString(), QStringLiteral("Location"));
    QCOMPARE(selected.rowCount(), 0);
}

// The core sorts and empties its list; the model shows each state it is handed, and the
// tester checks every signal on the way.
void tst_ListRowModel::followsTheCoreThroughFillSortAndEmpty() {
    ScriptedUi ui;
    DesignSheet sheet(m_catalogue, ui);
    ListRowModel model(ListOrder::Kind::Available);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);

    sheet.zFillWeaponsAvail(0, QStringLiteral("IS"));
    model.setRows(sheet.lvAvail());
    compareShown(model, sheet.lvAvail());

    // After the sort, small laser is at row 0 and AC/20, at 14 tons, is last.
    sheet.lvAvail_ColumnClick(AvailCol::Tonnage); // texts: "0.5", "0.5", "1", "14"
    // True because the order changed, even though the same four rows are kept.
    QVERIFY(model.setRows(sheet.lvAvail()));
    compareShown(model, sheet.lvAvail());
    QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("small laser"));
    QCOMPARE(model.index(3, 0).data().toString(), QStringLiteral("AC/20"));

    // Column 0 is the Name column.
    sheet.lvAvail_ColumnClick(0); // by Name: Searchlight moves ahead of small laser
    model.setRows(sheet.lvAvail());
    compareShown(model, sheet.lvAvail());
    QCOMPARE(model.index(2, 0).data().toString(), QStringLiteral("Searchlight"));

    sheet.zFillWeaponsAvail(0, QStringLiteral("inner sphere")); // no such base: an empty list
    // True because the model went from four rows to none.
    QVERIFY(model.setRows(sheet.lvAvail()));
    QCOMPARE(model.rowCount(), 0);

    sheet.zFillWeaponsAvail(0, QStringLiteral("IS"));
    QVERIFY(model.setRows(sheet.lvAvail()));
    compareShown(model, sheet.lvAvail());
    // Handing over the same rows again returns false and sends nothing.
    QVERIFY(!model.setRows(sheet.lvAvail()));
}

// A list is written as its row names, one letter each.
void tst_ListRowModel::announcesEachChangeAsItIs_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::addColumn<Change>("change");
    // For an insert, remove or change, row is the index of the one affected row; it is -1 where no
    // single row applies.
    QTest::addColumn<int>("row");

    // clang-format off
    QTest::newRow("same rows")           << "A B C" << "A B C"     << Change::None     << -1;
    QTest::newRow("appended")            << "A B C" << "A B C D"   << Change::Inserted << 3;
    QTest::newRow("inserted in between") << "A B C" << "A X B C"   << Change::Inserted << 1;
    QTest::newRow("into an empty list")  << ""      << "A"         << Change::Inserted << 0;
    QTest::newRow("first taken out")     << "A B C" << "B C"       << Change::Removed  << 0;
    QTest::newRow("middle taken out")    << "A B C" << "A C"       << Change::Removed  << 1;
    QTest::newRow("last taken out")      << "A B C" << "A B"       << Change::Removed  << 2;
    QTest::newRow("only row taken out")  << "A"     << ""          << Change::Removed  << 0;
    QTest::newRow("one row changed")     << "A B C" << "A Y C"     << Change::Changed  << 1;
    // A reordering, more than one row added, a list emptied or filled whole, or mixed edits each
    // fall back to a reset.
    QTest::newRow("sorted")              << "A B C" << "C B A"     << Change::Reset    << -1;
    QTest::newRow("two rows added")      << "A B C" << "A B C D E" << Change::Reset    << -1;
    QTest::newRow("emptied")             << "A B C" << ""          << Change::Reset    << -1;
    QTest::newRow("filled")              << ""      << "A B C"     << Change::Reset    << -1;
    QTest::newRow("one gone, one new")   << "A B C" << "A X Y"     << Change::Reset    << -1;
    // clang-format on
}

void tst_ListRowModel::announcesEachChangeAsItIs() {
    QFETCH(QString, before);
    QFETCH(QString, after);
    QFETCH(Change, change);
    QFETCH(int, row);

    // Selected is used because rowsNamed fills SelCol::Type.
    ListRowModel model(ListOrder::Kind::Selected);
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The spies are made after this first fill, so only the signals of the second setRows are
    // counted.
    model.setRows(rowsNamed(before));
    QSignalSpy inserted(&model, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(&model, &QAbstractItemModel::rowsRemoved);
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy reset(&model, &QAbstractItemModel::modelReset);

    // A list built anew with equal rows counts as the same rows.
    QCOMPARE(model.setRows(rowsNamed(after)), change != Change::None);
    compareShown(model, rowsNamed(after));

    // Exactly one signal of the expected kind is sent, and none of the other three.
    QCOMPARE(inserted.size(), change == Change::Inserted ? 1 : 0);
    QCOMPARE(removed.size(), change == Change::Removed ? 1 : 0);
    QCOMPARE(changed.size(), change == Change::Changed ? 1 : 0);
    QCOMPARE(reset.size(), change == Change::Reset ? 1 : 0);
    if (change == Change::Inserted || change == Change::Removed) {
        // Both signals carry parent, first and last. Because one row moved, first and last both
        // equal row; for example, appending D to A B C gives 3 and 3.
        const QList<QVariant> args = change == Change::Inserted ? inserted.first() : removed.first();
        QCOMPARE(args.at(1).toInt(), row);
        QCOMPARE(args.at(2).toInt(), row);
    }
    if (change == Change::Changed) {
        const QModelIndex first = changed.first().at(0).value<QModelIndex>();
        const QModelIndex last = changed.first().at(1).value<QModelIndex>();
        // The changed range spans the whole row, from column 0 to columnCount minus 1.
        QCOMPARE(first, model.index(row, 0));
        QCOMPARE(last, model.index(row, model.columnCount() - 1));
    }
}

// Creates the application and runs each private slot in turn, calling init before each one.
QTEST_MAIN(tst_ListRowModel)
#include "tst_listrowmodel.moc"
