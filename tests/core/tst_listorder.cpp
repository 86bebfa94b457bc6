// The order of both equipment lists on a header click: numbers by their number, "-" and texts
// after them, words case-blind, a second click reversing, the selected row kept.
#include "catalogue/ListOrder.h"
#include "design/RowList.h"

#include <QtTest>

namespace {

// One row per cell text of the column under test; the name tells the rows apart.
RowList listOf(ListOrder::Kind kind, int column, const QStringList& cells) {
    // A cell that NumValue::parse accepts is stored as a number, and anything else as text, giving
    // the sort the same mix of cells it meets in real lists.
    QList<ListRow> rows;
    for (const QString& text : cells) {
        // The name is "row " plus the cell text, so the rows stay distinct and sorting by column 0
        // follows the cell text.
        ListRow row(QStringLiteral("row ") + text);
        const std::optional<NumValue> number = NumValue::parse(text);
        if (number)
            row.setSub(column, *number);
        else
            row.setSub(column, text);
        rows.append(row);
    }
    RowList list(kind);
    list.setRows(rows);
    return list;
}

// Column 0 is the row's name. Other columns read the sub cell.
QStringList cellsOf(const RowList& list, int column) {
    QStringList cells;
    for (const ListRow& row : list.rows())
        cells.append(column == 0 ? row.name() : row.sub(column));
    return cells;
}

} // namespace

Q_DECLARE_METATYPE(ListOrder::Kind)

class TestListOrder : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sortsByColumn_data();
    void sortsByColumn();
    void numberColumns_data();
    void numberColumns();
    void selectedRowFollowsAndNewRowsStartUnsorted();
};

// Ascending puts numbers by value, then "-", then texts. Descending is the exact reverse. For
// example, 10, -, 0.5, 2 sorts as 0.5, 2, 10, -.
void TestListOrder::sortsByColumn_data() {
    using K = ListOrder::Kind;
    QTest::addColumn<ListOrder::Kind>("kind");
    QTest::addColumn<int>("column");
    QTest::addColumn<QStringList>("cells");
    QTest::addColumn<QStringList>("ascending");
    QTest::addColumn<QStringList>("descending");
    // clang-format off
    QTest::newRow("numbers before dash")   << K::Available << int(AvailCol::Tonnage)  << QStringList{"10", "-", "0.5", "2"}              << QStringList{"0.5", "2", "10", "-"}               << QStringList{"-", "10", "2", "0.5"};
    QTest::newRow("texts after numbers")   << K::Available << int(AvailCol::Damage)   << QStringList{"special", "2", "-", "20 Maps", "1"} << QStringList{"1", "2", "-", "20 Maps", "special"} << QStringList{"special", "20 Maps", "-", "2", "1"};
    QTest::newRow("negative and cost")     << K::Selected  << int(SelCol::Cost)  << QStringList{"1000", "-5", "250.25"}          << QStringList{"-5", "250.25", "1000"}              << QStringList{"1000", "250.25", "-5"};
    // Texts compare case-blind, so "missile" sorts after "Energy".
    QTest::newRow("type by text")          << K::Available << int(AvailCol::Type)     << QStringList{"missile", "Energy", "Ballistic"} << QStringList{"Ballistic", "Energy", "missile"}    << QStringList{"missile", "Energy", "Ballistic"};
    QTest::newRow("location by text")      << K::Selected  << int(SelCol::Location) << QStringList{"Turret", "body", "10"}           << QStringList{"10", "body", "Turret"}              << QStringList{"Turret", "body", "10"};
    // Ranges sort by their numbers, so 2-3 comes before 2-4 and both before 10-20; "-" and "1/Msl"
    // come after.
    QTest::newRow("ranges by their ends")  << K::Available << int(AvailCol::Short)    << QStringList{"10-20", "-", "2-4", "2-3", "1/Msl"} << QStringList{"2-3", "2-4", "10-20", "-", "1/Msl"}   << QStringList{"1/Msl", "-", "10-20", "2-4", "2-3"};
    QTest::newRow("cv of available")       << K::Available << int(AvailCol::CV)  << QStringList{"9", "10", "-"}                  << QStringList{"9", "10", "-"}                      << QStringList{"-", "10", "9"};
    // clang-format on
}

void TestListOrder::sortsByColumn() {
    QFETCH(ListOrder::Kind, kind);
    QFETCH(int, column);
    QFETCH(QStringList, cells);
    QFETCH(QStringList, ascending);
    QFETCH(QStringList, descending);
    RowList list = listOf(kind, column, cells);
    // A new list starts unsorted, with no sort column.
    QCOMPARE(list.sortColumn(), -1);
    list.sortBy(column);
    QCOMPARE(cellsOf(list, column), ascending);
    QCOMPARE(list.sortDirection(), ListOrder::Direction::Ascending);
    // Clicking the same column again reverses the order.
    list.sortBy(column);
    QCOMPARE(cellsOf(list, column), descending);
    QCOMPARE(list.sortDirection(), ListOrder::Direction::Descending);
    // A third click goes back to ascending, still on the same column.
    list.sortBy(column);
    QCOMPARE(cellsOf(list, column), ascending);
    QCOMPARE(list.sortColumn(), column);
}

// Whether each column sorts as numbers depends on which list it belongs to. The name column and
// the text columns do not.
void TestListOrder::numberColumns_data() {
    using K = ListOrder::Kind;
    QTest::addColumn<ListOrder::Kind>("kind");
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("number");
    // clang-format off
    QTest::newRow("name")               << K::Available << 0                  << false;
    QTest::newRow("type")               << K::Selected  << int(SelCol::Type)        << false;
    QTest::newRow("heat")               << K::Available << int(AvailCol::Heat)      << true;
    QTest::newRow("shots")              << K::Selected  << int(SelCol::Shots)       << true;
    QTest::newRow("location")           << K::Selected  << int(SelCol::Location)  << false;
    QTest::newRow("available cv")       << K::Available << int(AvailCol::CV)   << true;
    QTest::newRow("available cost")     << K::Available << int(AvailCol::Cost) << true;
    QTest::newRow("selected cost")      << K::Selected  << int(SelCol::Cost)   << true;
    // A column number past the available list's last column is not a number column there.
    QTest::newRow("past the available") << K::Available << int(SelCol::Cost)   << false;
    // clang-format on
}

void TestListOrder::numberColumns() {
    QFETCH(ListOrder::Kind, kind);
    QFETCH(int, column);
    QFETCH(bool, number);
    QCOMPARE(ListOrder::isNumberColumn(kind, column), number);
}

void TestListOrder::selectedRowFollowsAndNewRowsStartUnsorted() {
    // The Heat cells are 3, 1 and 2. Row 0 holds 3, so after an ascending sort the selection must
    // follow it to index 2.
    RowList list = listOf(ListOrder::Kind::Available, AvailCol::Heat, {"3", "1", "2"});
    list.select(0);
    list.sortBy(AvailCol::Heat);
    QCOMPARE(list.selectedIndex(), 2);
    QCOMPARE(list.at(2).sub(AvailCol::Heat), QStringLiteral("3"));
    // Another column starts ascending again.
    list.sortBy(0);
    QCOMPARE(list.sortDirection(), ListOrder::Direction::Ascending);
    // Loading new rows clears the sort column back to -1.
    list.setRows({});
    QCOMPARE(list.sortColumn(), -1);
}

QTEST_GUILESS_MAIN(TestListOrder)
#include "tst_listorder.moc"
