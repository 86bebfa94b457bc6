// Combat statistics of a design: damage by range with its band colours, the totals, the damage
// per ton and the combat value.
#include "reports/CombatStats.h"
#include "tst_reports_fixture.h"

#include <QtTest>

namespace {

// Damage of each graph point in order, so one list comparison checks both the values and how many
// points the graph has.
QList<int> damages(const CombatStats& stats) {
    QList<int> list;
    for (const CombatStats::Point& p : stats.points)
        list << p.damage;
    return list;
}

// The seven values as the statistics window shows them, in its order.
QStringList texts(const CombatStats& stats) {
    QStringList list;
    for (const CombatStats::Figure& figure : CombatStats::figures())
        list << figure.read(stats).text();
    return list;
}

// Colour of each point, in the same order as damages.
QList<int> colours(const CombatStats& stats) {
    QList<int> list;
    for (const CombatStats::Point& p : stats.points)
        list << p.colour;
    return list;
}

// The 50-ton tracked ICE design with 100 points of Normal armour and no heat sinks.
std::unique_ptr<DesignSheet> armoured50(const Catalogue& catalogue, UserInterface& ui) {
    auto s = reports::design(catalogue, ui, DesignSheet::Tracked, 50, DesignSheet::IceTurbine);
    // Each Up step adds one point of front armour, as LArm reading 100 in emptyDesign shows.
    for (int i = 0; i < 100; ++i)
        s->scrlFArm(DesignSheet::Spin::Up);
    return s;
}

} // namespace

class TestCombatStats : public QObject {
    Q_OBJECT
    Catalogue m_catalogue;
private Q_SLOTS:
    void init() { reports::loadCatalogue(m_catalogue); }

    // The rows test the edges of the bands: 10 and 11 fall in different bands, as do 40 and 41,
    // and 101 falls back to 15, the colour of zero or negative damage.
    void damageColour_data() {
        QTest::addColumn<int>("damage");
        QTest::addColumn<int>("colour");
        // clang-format off
        QTest::newRow("negative") << -5  << 15;
        QTest::newRow("none")     << 0   << 15;
        QTest::newRow("1")        << 1   << 12;
        QTest::newRow("10")       << 10  << 12;
        QTest::newRow("11")       << 11  << 13;
        QTest::newRow("21")       << 21  << 10;
        QTest::newRow("40")       << 40  << 11;
        QTest::newRow("41")       << 41  << 9;
        QTest::newRow("60")       << 60  << 4;
        QTest::newRow("70")       << 70  << 5;
        QTest::newRow("80")       << 80  << 2;
        QTest::newRow("90")       << 90  << 3;
        QTest::newRow("100")      << 100 << 1;
        QTest::newRow("101")      << 101 << 15;
        // clang-format on
    }
    void damageColour() {
        QFETCH(int, damage);
        QFETCH(int, colour);
        QCOMPARE(CombatStats::zGetDamageColor(damage), colour);
    }

    void emptyDesign() {
        ScriptedUi ui;
        auto s = armoured50(m_catalogue, ui);
        QCOMPARE(s->LHS().toInt(), 0);
        QCOMPARE(s->LArm().toInt(), 100);
        const CombatStats stats = CombatStats::zGenVhlStats(*s);
        // Without weapons the graph is cleared yet still holds 25 points, all zero, and of the
        // seven figures only the bare design's combat value, 1055, is not zero.
        QVERIFY(stats.graphCleared);
        QCOMPARE(stats.points.size(), 25);
        QCOMPARE(damages(stats), QList<int>(25, 0));
        QCOMPARE(texts(stats), (QStringList{"0", "0", "0", "0", "0", "0", "1055"}));
    }

    void rangeSteps() {
        ScriptedUi ui;
        auto s = armoured50(m_catalogue, ui);
        reports::addItems(ui, *s, {"Medium Laser"});
        CombatStats stats = CombatStats::zGenVhlStats(*s);
        QVERIFY(!stats.graphCleared);
        // A Medium Laser alone gives 5 damage on each of 21 points, all in the colour of the
        // 1-to-10 band.
        QCOMPARE(damages(stats), QList<int>(21, 5));
        QCOMPARE(colours(stats), QList<int>(21, 12));
        QCOMPARE(stats.maxDamage, 5);

        reports::addItems(ui, *s, {"Small Laser"});
        stats = CombatStats::zGenVhlStats(*s);
        // The Small Laser reaches only the first 6 points, raising them to 13 and into the
        // 11-to-20 colour; the rest keep 5, and maxDamage follows the highest point.
        QCOMPARE(damages(stats), QList<int>(6, 13) + QList<int>(15, 5));
        QCOMPARE(colours(stats), QList<int>(6, 13) + QList<int>(15, 12));
        QCOMPARE(stats.maxDamage, 13);
    }

    // Damage of one weapon, as the total it adds and the points of the graph it reaches.
    void weaponDamage_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("points");
        // clang-format off
        QTest::newRow("plain")            << "Machine Gun"  << 2  << 6;
        // A weapon without damage leaves the graph at 25 points like an empty design, while Arrow
        // IV and Heavy Gun give a graph of one point.
        QTest::newRow("no damage")        << "TAG"          << 0  << 25;
        QTest::newRow("mapsheet range")   << "Arrow IV"     << 20 << 1;
        QTest::newRow("no long range")    << "Heavy Gun"    << 10 << 1;
        QTest::newRow("LRM one-shot")     << "LRM 10 (OS)"  << 10 << 21;
        QTest::newRow("SRM one-shot")     << "SRM 4 (OS)"   << 8  << 9;
        QTest::newRow("Streak SRM")       << "Streak SRM 6" << 12 << 9;
        QTest::newRow("LRM with ammo")    << "LRM 20"       << 20 << 21;
        // clang-format on
    }
    void weaponDamage() {
        QFETCH(QString, name);
        QFETCH(int, total);
        QFETCH(int, points);
        ScriptedUi ui;
        auto s = armoured50(m_catalogue, ui);
        reports::addItems(ui, *s, {name});
        const CombatStats stats = CombatStats::zGenVhlStats(*s);
        QCOMPARE(stats.maxDamage, total);
        QCOMPARE(stats.points.size(), points);
        // The first point is checked against the whole total only for damaging weapons whose graph
        // has more than one point.
        if (total > 0 && points > 1) QCOMPARE(stats.points.first().damage, total);
    }

    void perTonAndCosts() {
        ScriptedUi ui;
        auto s = armoured50(m_catalogue, ui);
        // Damage 12 (5 + 5 + 2) on 50 tons: 0.24 a ton of vehicle, shown as 0.5; 3 tons carried:
        // 4. The equipment adds its cost and 2 x 50 to the combat value.
        reports::addItems(ui, *s, {"Medium Laser", "Medium Laser", "Machine Gun", "Sensor Pod"});
        const CombatStats stats = CombatStats::zGenVhlStats(*s);
        QCOMPARE(s->dblItemTons(), 3.0);
        // weaponTons equals the tonnage of all the items, so 12 / 3 gives the damage per weapon
        // ton of 4.
        QCOMPARE(stats.weaponTons, 3.0);
        QCOMPARE(stats.maxDamage, 12);
        QCOMPARE(stats.damagePerWeaponTon, 4.0);
        QCOMPARE(stats.damagePerVehicleTon, 0.5);
        QCOMPARE(stats.weaponCost, 85000);
        // The Sensor Pod, the only item here without damage, is the one that can account for
        // equipmentCost; the three weapons make up the 85000.
        QCOMPARE(stats.equipmentCost, 1000);
        // 1055 for the design, 6 heat sinks x 50, 8 + 8 + 5 for the weapons, 100 for the pod.
        QCOMPARE(s->LHS().toInt(), 6);
        QCOMPARE(stats.combatValue, 1476);
        // The figures read in order: weapon tons, maximum damage, damage per weapon ton, damage
        // per vehicle ton, weapon cost, equipment cost, combat value.
        QCOMPARE(texts(stats), (QStringList{"3", "12", "4", "0.5", "85000", "1000", "1476"}));
    }

    void combatValueByTonnage() {
        ScriptedUi ui;
        auto s = armoured50(m_catalogue, ui);
        // "Tonnage0.5" on a weapon: 0.5 x 50.
        reports::addItems(ui, *s, {"Heavy Gun"});
        // 1055 for the design plus 0.5 x 50 = 25 for the gun gives 1080.
        QCOMPARE(CombatStats::zGenVhlStats(*s).combatValue, 1080);
    }

    void noTonnageCarriedShowsZeroPerTon() {
        ScriptedUi ui;
        auto s = armoured50(m_catalogue, ui);
        reports::addItems(ui, *s, {"Zero Gun"});
        QCOMPARE(s->dblItemTons(), 0.0);
        const CombatStats stats = CombatStats::zGenVhlStats(*s);
        QCOMPARE(stats.maxDamage, 4);
        // With no tonnage carried the per-weapon-ton figure is 0 instead of a division by zero,
        // while 4 damage on 50 tons still shows 0.5 per vehicle ton.
        QCOMPARE(stats.damagePerWeaponTon, 0.0);
        QCOMPARE(stats.damagePerVehicleTon, 0.5);
    }

    void ammunitionAndCargoChangeNothing() {
        ScriptedUi ui;
        auto bare = armoured50(m_catalogue, ui);
        // These answers are queued for the bare design's LRM 20: a location and an empty amount,
        // so it gets no ammunition and keeps one line.
        ui.chooseLocation(QStringLiteral("Front Side"));
        ui.typeAmount(QString()); // no ammunition
        add(*bare, QStringLiteral("LRM 20"));
        QCOMPARE(bare->lvSelected().size(), 1);
        auto loaded = armoured50(m_catalogue, ui);
        reports::addItems(ui, *loaded, {"LRM 20"});
        // The amount 2 is queued for the Cargo Space added next, leaving the loaded design with
        // three lines against the bare one's one.
        ui.typeAmount(QStringLiteral("2"));
        loaded->setLvAvailIndex(availRow(*loaded, QStringLiteral("Cargo Space")));
        loaded->zAddWeapon();
        QCOMPARE(loaded->lvSelected().size(), 3);
        const CombatStats before = CombatStats::zGenVhlStats(*bare);
        const CombatStats after = CombatStats::zGenVhlStats(*loaded);
        // Only the carried tonnage and the damage per ton of it count them.
        QCOMPARE(after.maxDamage, before.maxDamage);
        QCOMPARE(after.damagePerVehicleTon, before.damagePerVehicleTon);
        QCOMPARE(after.weaponCost, before.weaponCost);
        QCOMPARE(after.equipmentCost, before.equipmentCost);
        QCOMPARE(after.combatValue, before.combatValue);
        QCOMPARE(after.weaponTons, 3.0);
        QCOMPARE(damages(after), damages(before));
    }
};

QTEST_GUILESS_MAIN(TestCombatStats)
#include "tst_combatstats.moc"
