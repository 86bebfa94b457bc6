// Armour points and tonnage, Add-A-Ton, the armour arrows, heat sinks and the turret box.
#include "design/LoadingScope.h"
#include "ScriptedUi.h"
#include "tst_designsheet_fixture.h"

#include <QtTest>

using Spin = DesignSheet::Spin;

// The armour tests share one catalogue across all slots, just as TestDesignSheet does. A weapon
// list set by heatSinks or untickTurret stays for the tests that run after it.
class TestArmour : public QObject {
    Q_OBJECT
    Catalogue m_catalogue;
private Q_SLOTS:
    void armourTonnage_data();
    void armourTonnage();
    void addATon_data();
    void addATon();
    void sideArrowStepsBothSides();
    void arrowLimits();
    void turretArrowWithoutTurret();
    void untickTurret();
    void heatSinks_data();
    void heatSinks();
    void vtolLocations();
};

// Normal armour weighs half-ton steps of 16 points a ton: 16→1, 17→1.5, 100→6.5. Ferro-Fiberous
// fits 17 points into one ton, so 17→1 and 18→1.5.
void TestArmour::armourTonnage_data() {
    QTest::addColumn<DesignSheet::ArmourType>("armour");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("tons");
    // clang-format off
    QTest::newRow("normal 100") << DesignSheet::NormalArmour  << 100 << "6.5";
    QTest::newRow("ferro 100")  << DesignSheet::FerroFiberous << 100 << "6";
    QTest::newRow("normal 16")  << DesignSheet::NormalArmour  << 16  << "1";
    QTest::newRow("normal 17")  << DesignSheet::NormalArmour  << 17  << "1.5";
    QTest::newRow("normal 0")   << DesignSheet::NormalArmour  << 0   << "0";
    QTest::newRow("ferro 18")   << DesignSheet::FerroFiberous << 18  << "1.5";
    QTest::newRow("ferro 17")   << DesignSheet::FerroFiberous << 17  << "1";
    // clang-format on
}

void TestArmour::armourTonnage() {
    QFETCH(DesignSheet::ArmourType, armour);
    QFETCH(int, points);
    QFETCH(QString, tons);
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    // Level 2 is needed because Ferro-Fiberous is not in the level-1 armour list.
    s->CmboLevel_Click(1);
    s->CmboArm_Click(armour);
    // Front and rear take what the sides cannot share.
    const int side = points / 4;
    for (int i = 0; i < side; ++i)
        s->scrlLArm(Spin::Up);
    for (int i = 0; i < points - 2 * side; ++i)
        s->scrlFArm(Spin::Up);
    QCOMPARE(s->LArm().text(), QString::number(points));
    QCOMPARE(s->LArmTons().text(), tons);
    // value() compares free tons as a number, for example 3 − 6.5 = −3.5.
    QCOMPARE(s->LFreeTons().value(), 3 - tons.toDouble());
}

// One ton of normal armour is 16 points. With a turret they split 4+3+3+3+3; without one they
// split 4 on each of the four ground locations.
void TestArmour::addATon_data() {
    QTest::addColumn<bool>("turret");
    QTest::addColumn<QStringList>("points"); // front, right, left, turret, rear
    // clang-format off
    QTest::newRow("turret")    << true  << QStringList{"4", "3", "3", "3", "3"};
    QTest::newRow("no turret") << false << QStringList{"4", "4", "4", "0", "4"};
    // clang-format on
}

void TestArmour::addATon() {
    QFETCH(bool, turret);
    QFETCH(QStringList, points);
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    // In the no-turret row this is a click on an already unticked box, which is no change.
    s->CBoxTurret_Click(turret);
    s->PButAddATon_Click();
    QCOMPARE((QStringList{s->LFArm().text(), s->LRArm().text(), s->LLArm().text(), s->LTArm().text(),
                          s->LRearArm().text()}),
             points);
    QCOMPARE(s->LArm().text(), QStringLiteral("16"));
    QCOMPARE(s->LArmTons().text(), QStringLiteral("1"));
    QVERIFY(ui.messages.isEmpty());
}

// Five side clicks give 5 per side, 10 in all, and a sixth makes 6 and 6. After the switch to
// VTOL, the total counts the VTOL diagram only: 2, not 14.
void TestArmour::sideArrowStepsBothSides() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    for (int i = 0; i < 5; ++i)
        s->scrlLArm(Spin::Up);
    QCOMPARE(s->LArm().text(), QStringLiteral("10"));
    s->scrlLArm(Spin::Up);
    QCOMPARE(s->LLArm().text(), QStringLiteral("6"));
    QCOMPARE(s->LRArm().text(), QStringLiteral("6"));
    QCOMPARE(s->LArm().text(), QStringLiteral("12"));

    s->CmboType_Click(DesignSheet::VTOL);
    s->scrlVTOLSide(Spin::Up);
    QCOMPARE(s->LArmVTOL(1).text(), QStringLiteral("1"));
    QCOMPARE(s->LArmVTOL(2).text(), QStringLiteral("1"));
    QCOMPARE(s->LArm().text(), QStringLiteral("2"));
}

void TestArmour::arrowLimits() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    s->setWSaved(true);
    // Down at 0 stays at 0 but still runs the recomputation, which marks the design unsaved.
    s->scrlRearArm(Spin::Down);
    QCOMPARE(s->LRearArm().text(), QStringLiteral("0"));
    QVERIFY(!s->wSaved()); // recomputed even without a change

    s->CmboType_Click(DesignSheet::VTOL);
    // Four rotor clicks leave only 2 points on the rotor, so the rotor stops at 2.
    for (int i = 0; i < 4; ++i)
        s->scrlVTOLRotor(Spin::Up);
    QCOMPARE(s->LArmVTOL(3).text(), QStringLiteral("2"));
    s->scrlVTOLRotor(Spin::Down);
    QCOMPARE(s->LArmVTOL(3).text(), QStringLiteral("1"));
    for (int i = 0; i < 3; ++i)
        s->scrlVTOLFront(Spin::Up);
    s->scrlVTOLRear(Spin::Up);
    // Three front points, one rear and one rotor make 5 points, which is half a ton.
    QCOMPARE(s->LArm().text(), QStringLiteral("5"));
    QCOMPARE(s->LArmTons().text(), QStringLiteral("0.5"));
}

void TestArmour::turretArrowWithoutTurret() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    // Without a turret, the turret arrow neither changes a value nor recomputes, unlike the rear
    // arrow at 0.
    s->scrlTArm(Spin::Up);
    QCOMPARE(s->LTArm().text(), QStringLiteral("0"));
    QVERIFY(s->wSaved()); // nothing ran at all
    s->CBoxTurret_Click(true);
    s->scrlTArm(Spin::Up);
    QCOMPARE(s->LTArm().text(), QStringLiteral("1"));
    QCOMPARE(s->LArm().text(), QStringLiteral("1"));
}

void TestArmour::untickTurret() {
    m_catalogue.astrISWpns = {catalogueItem("1", "Turret Gun", "Ballistic", "-", "10", "-", "5")};
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    // At 20 tons a ticked turret gets 2 internal points.
    stepToTons(*s, 20);
    s->CBoxTurret_Click(true);
    QCOMPARE(s->locationList(),
             (QStringList{"Front Side", "Right Side", "Left Side", "Rear Side", "Turret"}));
    QCOMPARE(s->LTInt().text(), QStringLiteral("2"));
    for (int i = 0; i < 10; ++i)
        s->scrlTArm(Spin::Up);
    QCOMPARE(s->LArm().text(), QStringLiteral("10"));
    ui.chooseLocation(QStringLiteral("Turret"));
    add(*s, QStringLiteral("Turret Gun"));
    // Both turret tests fit a turret weighing a tenth of what is mounted in it: 10 gives 1 here,
    // 20 gives 2 in the design sheet tests.
    QCOMPARE(s->LTurTons().text(), QStringLiteral("1"));
    // Unticking clears the turret's armour, internal points, weight and its entry in the location
    // list, so the armour total drops to 0.
    s->CBoxTurret_Click(false);
    QCOMPARE(s->LTArm().text(), QStringLiteral("0"));
    QCOMPARE(s->LTInt().text(), QStringLiteral("0"));
    QCOMPARE(s->LTurTons().text(), QStringLiteral("0"));
    QCOMPARE(s->LArm().text(), QStringLiteral("0"));
    QCOMPARE(s->LArmTons().text(), QStringLiteral("0"));
    QCOMPARE(s->locationList(), (QStringList{"Front Side", "Right Side", "Left Side", "Rear Side"}));
    // 20 tons: engine 1 (rating 20), structure 2, controls 1.
    QCOMPARE(s->LFreeTons().text(), QStringLiteral("16"));
}

// Fusion and XL engines cover 10 heat with sinks that weigh nothing, and each sink above that
// weighs a ton: 14 heat needs 4 tons, 11 needs 1. ICE gets none free, so 8 heat costs 8 tons and 0
// costs 0.
void TestArmour::heatSinks_data() {
    QTest::addColumn<DesignSheet::EngineType>("engine");
    QTest::addColumn<QString>("heat"); // of the energy weapons carried
    QTest::addColumn<QString>("sinks");
    QTest::addColumn<QString>("sinkTons");
    // clang-format off
    QTest::newRow("fusion 8")  << DesignSheet::Fusion     << "8"  << "10" << "0";
    QTest::newRow("fusion 10") << DesignSheet::Fusion     << "10" << "10" << "0";
    QTest::newRow("fusion 14") << DesignSheet::Fusion     << "14" << "14" << "4";
    QTest::newRow("xl 11")     << DesignSheet::XLFusion   << "11" << "11" << "1";
    QTest::newRow("ice 8")     << DesignSheet::IceTurbine << "8"  << "8"  << "8";
    QTest::newRow("ice 0")     << DesignSheet::IceTurbine << "0"  << "0"  << "0";
    // clang-format on
}

void TestArmour::heatSinks() {
    QFETCH(DesignSheet::EngineType, engine);
    QFETCH(QString, heat);
    QFETCH(QString, sinks);
    QFETCH(QString, sinkTons);
    // The fourth column is the weapon's heat. As an Energy weapon, it counts toward wEnergyHeat.
    m_catalogue.astrISWpns = {catalogueItem("1", "Hot Laser", "Energy", heat, "0", "-", "5")};
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    // Level 2 is needed so that XL Fusion is among the engine entries.
    s->CmboLevel_Click(1);
    s->CmboEng_Click(engine);
    ui.chooseLocation(QStringLiteral("Front Side"));
    add(*s, QStringLiteral("Hot Laser"));
    QCOMPARE(s->wEnergyHeat(), heat.toInt());
    QCOMPARE(s->LHS().text(), sinks);
    QCOMPARE(s->LHSTons().text(), sinkTons);
}

void TestArmour::vtolLocations() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    s->CBoxTurret_Click(true);
    // Switching to VTOL unticks the turret and leaves four locations.
    s->CmboType_Click(DesignSheet::VTOL);
    QVERIFY(!s->CBoxTurret());
    QCOMPARE(s->locationList().size(), 4);
    // A VTOL loaded with its turret box ticked still offers no turret.
    {
        LoadingScope loading(*s);
        s->CBoxTurret_Click(true);
    }
    QCOMPARE(s->locationList().size(), 4);
}

// Each file has its own main, so each builds a separate test executable.
QTEST_GUILESS_MAIN(TestArmour)
#include "tst_designsheet_armour.moc"
