// The selected list's own guarantees: its four totals read the numbers of its rows, and emptying
// it leaves the energy heat for the next recalculation.
#include "design/EquipmentList.h"

#include <QtTest>

namespace {

// One selected-list row as a test writes it: its type, its heat as text, its tons and its
// location.
struct Row {
    const char* type;
    const char* heat;
    double tons;
    const char* location;
};

// Heat that parses as a number is stored as a number; any other heat text, such as "-", is stored
// as that text.
ListRow rowOf(const Row& r) {
    ListRow row(QStringLiteral("Item"));
    row.setSub(SelCol::Type, QLatin1String(r.type));
    const std::optional<NumValue> heat = NumValue::parse(QLatin1String(r.heat));
    if (heat)
        row.setSub(SelCol::Heat, *heat);
    else
        row.setSub(SelCol::Heat, QLatin1String(r.heat));
    row.setSub(SelCol::Tonnage, NumValue(r.tons));
    row.setSub(SelCol::Location, QLatin1String(r.location));
    return row;
}

// The totals are read right after this returns, so the rows are appended first and the totals
// recalculated once over all of them.
EquipmentList listOf(const QList<Row>& rows) {
    EquipmentList list;
    for (const Row& r : rows)
        list.append(rowOf(r));
    list.recalcTotals();
    return list;
}

} // namespace

// Lets a list of rows be a test data column that QFETCH reads.
Q_DECLARE_METATYPE(QList<Row>)

class TestEquipmentList : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void totals_data();
    void totals();
    void clearKeepsEnergyHeat();
};

void TestEquipmentList::totals_data() {
    QTest::addColumn<QList<Row>>("rows");
    QTest::addColumn<double>("items");
    QTest::addColumn<double>("energy");
    QTest::addColumn<double>("turret");
    QTest::addColumn<int>("heat");
    // clang-format off
    QTest::newRow("empty")              << QList<Row>{}                                                          << 0.0  << 0.0 << 0.0 << 0;
    QTest::newRow("energy, no heat")    << QList<Row>{{"Energy", "-", 1, "Front Side"}}                          << 1.0  << 1.0 << 0.0 << 0;
    QTest::newRow("heat halves, even")  << QList<Row>{{"Energy", "2.5", 1, "Body"}, {"Energy", "3.5", 1, "Body"}} << 2.0  << 2.0 << 0.0 << 6;
    QTest::newRow("ammo and cargo")     << QList<Row>{{"Ammo", "-", 2, "Body"}, {"Equipment", "-", 1.5, "Body"}} << 3.5  << 0.0 << 0.0 << 0;
    // Worked case: items are 2 + 5 = 7 tons and both rows sit in the turret, so turret is 7; only
    // the Energy row counts toward energy, giving 2 tons and heat 3, while the missile's 4 is left
    // out.
    QTest::newRow("energy in turret")   << QList<Row>{{"Energy", "3", 2, "Turret"}, {"Missile", "4", 5, "Turret"}} << 7.0 << 2.0 << 7.0 << 3;
    // clang-format on
}

void TestEquipmentList::totals() {
    QFETCH(QList<Row>, rows);
    QFETCH(double, items);
    QFETCH(double, energy);
    QFETCH(double, turret);
    QFETCH(int, heat);
    EquipmentList list = listOf(rows);
    QCOMPARE(list.itemCount(), int(rows.size()));
    QCOMPARE(list.itemTons(), items);
    QCOMPARE(list.energyTons(), energy);
    QCOMPARE(list.turretTons(), turret);
    QCOMPARE(list.energyHeat(), heat);
    // A second pass over the same rows gives the same totals.
    list.recalcTotals();
    QCOMPARE(list.itemTons(), items);
    QCOMPARE(list.energyHeat(), heat);
}

void TestEquipmentList::clearKeepsEnergyHeat() {
    EquipmentList list = listOf({{"Energy", "4", 2, "Turret"}});
    list.select(0);
    // Clearing empties the rows, drops the selection to -1 and zeroes the three tonnage totals.
    list.clear();
    QVERIFY(list.isEmpty());
    QCOMPARE(list.selectedIndex(), -1);
    QCOMPARE(list.itemTons(), 0.0);
    QCOMPARE(list.energyTons(), 0.0);
    QCOMPARE(list.turretTons(), 0.0);
    // The heat of the energy row that was cleared is still reported here.
    QCOMPARE(list.energyHeat(), 4);
    // Only a recalculation over the now empty list brings the energy heat to 0.
    list.recalcTotals();
    QCOMPARE(list.energyHeat(), 0);
}

QTEST_GUILESS_MAIN(TestEquipmentList)
#include "tst_equipmentlist.moc"
