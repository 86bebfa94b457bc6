// Armour points and tonnage, Add-A-Ton, the armour arrows, heat sinks and the turret box.
#include "ScriptedUi.h"
#include "tst_designsheet_fixture.h"

#include <QtTest>

using Spin = DesignSheet::Spin;

class TestArmour : public QObject {
    Q_OBJECT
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

void TestArmour::armourTonnage_data() {
    QTest::addColumn<int>("armour");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("tons");
    QTest::newRow("normal 100") << 0 << 100 << "6.5";
    QTest::newRow("ferro 100") << 1 << 100 << "6";
    QTest::newRow("normal 16") << 0 << 16 << "1";
    QTest::newRow("normal 17") << 0 << 17 << "1.5";
    QTest::newRow("normal 0") << 0 << 0 << "0";
    QTest::newRow("ferro 18") << 1 << 18 << "1.5";
    QTest::newRow("ferro 17") << 1 << 17 << "1";
}

void TestArmour::armourTonnage() {
    QFETCH(int, armour);
    QFETCH(int, points);
    QFETCH(QString, tons);
    ScriptedUi ui;
    auto s = newDesign();
    s->CmboLevel_Click(1);
    s->CmboArm_Click(armour);
    // Front and rear take what the sides cannot share.
    const int side = points / 4;
    for (int i = 0; i < side; ++i)
        s->scrlLArm(Spin::Up);
    for (int i = 0; i < points - 2 * side; ++i)
        s->scrlFArm(Spin::Up);
    QCOMPARE(s->LArm, QString::number(points));
    QCOMPARE(s->LArmTons, tons);
    QCOMPARE(s->LFreeTons.toDouble(), 3 - tons.toDouble());
}

void TestArmour::addATon_data() {
    QTest::addColumn<bool>("turret");
    QTest::addColumn<QStringList>("points"); // front, right, left, turret, rear
    QTest::newRow("turret") << true << QStringList{"4", "3", "3", "3", "3"};
    QTest::newRow("no turret") << false << QStringList{"4", "4", "4", "0", "4"};
}

void TestArmour::addATon() {
    QFETCH(bool, turret);
    QFETCH(QStringList, points);
    ScriptedUi ui;
    auto s = newDesign();
    s->CBoxTurret_Click(turret);
    s->PButAddATon_Click();
    QCOMPARE((QStringList{s->LFArm, s->LRArm, s->LLArm, s->LTArm, s->LRearArm}), points);
    QCOMPARE(s->LArm, QStringLiteral("16"));
    QCOMPARE(s->LArmTons, QStringLiteral("1"));
    QVERIFY(ui.messages.isEmpty());
}

void TestArmour::sideArrowStepsBothSides() {
    ScriptedUi ui;
    auto s = newDesign();
    for (int i = 0; i < 5; ++i)
        s->scrlLArm(Spin::Up);
    QCOMPARE(s->LArm, QStringLiteral("10"));
    s->scrlLArm(Spin::Up);
    QCOMPARE(s->LLArm, QStringLiteral("6"));
    QCOMPARE(s->LRArm, QStringLiteral("6"));
    QCOMPARE(s->LArm, QStringLiteral("12"));

    s->CmboType_Click(DesignSheet::VTOL);
    s->scrlVTOLSide(Spin::Up);
    QCOMPARE(s->LArmVTOL[1], QStringLiteral("1"));
    QCOMPARE(s->LArmVTOL[2], QStringLiteral("1"));
    QCOMPARE(s->LArm, QStringLiteral("2"));
}

void TestArmour::arrowLimits() {
    ScriptedUi ui;
    auto s = newDesign();
    s->wSaved = true;
    s->scrlRearArm(Spin::Down);
    QCOMPARE(s->LRearArm, QStringLiteral("0"));
    QVERIFY(!s->wSaved); // recomputed even without a change

    s->CmboType_Click(DesignSheet::VTOL);
    for (int i = 0; i < 4; ++i)
        s->scrlVTOLRotor(Spin::Up);
    QCOMPARE(s->LArmVTOL[3], QStringLiteral("2"));
    s->scrlVTOLRotor(Spin::Down);
    QCOMPARE(s->LArmVTOL[3], QStringLiteral("1"));
    for (int i = 0; i < 3; ++i)
        s->scrlVTOLFront(Spin::Up);
    s->scrlVTOLRear(Spin::Up);
    QCOMPARE(s->LArm, QStringLiteral("5"));
    QCOMPARE(s->LArmTons, QStringLiteral("0.5"));
}

void TestArmour::turretArrowWithoutTurret() {
    ScriptedUi ui;
    auto s = newDesign();
    s->scrlTArm(Spin::Up);
    QCOMPARE(s->LTArm, QStringLiteral("0"));
    QVERIFY(s->wSaved); // nothing ran at all
    s->CBoxTurret_Click(true);
    s->scrlTArm(Spin::Up);
    QCOMPARE(s->LTArm, QStringLiteral("1"));
    QCOMPARE(s->LArm, QStringLiteral("1"));
}

void TestArmour::untickTurret() {
    ScriptedUi ui;
    auto s = newDesign();
    stepToTons(*s, 20);
    s->CBoxTurret_Click(true);
    QCOMPARE(s->locationList(),
             (QStringList{"Front Side", "Right Side", "Left Side", "Rear Side", "Turret"}));
    QCOMPARE(s->LTInt, QStringLiteral("2"));
    for (int i = 0; i < 10; ++i)
        s->scrlTArm(Spin::Up);
    QCOMPARE(s->LArm, QStringLiteral("10"));
    s->LTurTons = QStringLiteral("1"); // as weapons in the turret leave it
    s->CBoxTurret_Click(false);
    QCOMPARE(s->LTArm, QStringLiteral("0"));
    QCOMPARE(s->LTInt, QStringLiteral("0"));
    QCOMPARE(s->LTurTons, QStringLiteral("0"));
    QCOMPARE(s->LArm, QStringLiteral("0"));
    QCOMPARE(s->LArmTons, QStringLiteral("0"));
    QCOMPARE(s->locationList(), (QStringList{"Front Side", "Right Side", "Left Side", "Rear Side"}));
    // 20 tons: engine 1 (rating 20), structure 2, controls 1.
    QCOMPARE(s->LFreeTons, QStringLiteral("16"));
}

void TestArmour::heatSinks_data() {
    QTest::addColumn<int>("engine");
    QTest::addColumn<int>("heat");
    QTest::addColumn<QString>("sinks");
    QTest::addColumn<QString>("sinkTons");
    QTest::newRow("fusion 8") << 1 << 8 << "10"
                              << "0";
    QTest::newRow("fusion 10") << 1 << 10 << "10"
                               << "0";
    QTest::newRow("fusion 14") << 1 << 14 << "14"
                               << "4";
    QTest::newRow("xl 11") << 2 << 11 << "11"
                           << "1";
    QTest::newRow("ice 8") << 0 << 8 << "8"
                           << "8";
    QTest::newRow("ice 0") << 0 << 0 << "0"
                           << "0";
}

void TestArmour::heatSinks() {
    QFETCH(int, engine);
    QFETCH(int, heat);
    QFETCH(QString, sinks);
    QFETCH(QString, sinkTons);
    ScriptedUi ui;
    auto s = newDesign();
    s->CmboLevel_Click(1);
    s->CmboEng_Click(engine);
    s->wEnergyHeat = heat;
    s->zReCalcHS();
    QCOMPARE(s->LHS, sinks);
    QCOMPARE(s->LHSTons, sinkTons);
}

void TestArmour::vtolLocations() {
    ScriptedUi ui;
    auto s = newDesign();
    s->CBoxTurret_Click(true);
    s->CmboType_Click(DesignSheet::VTOL);
    QVERIFY(!s->CBoxTurret());
    QCOMPARE(s->locationList().size(), 4);
    // A VTOL loaded with its turret box ticked still offers no turret.
    DesignSheet::setLoading(true);
    s->CBoxTurret_Click(true);
    DesignSheet::setLoading(false);
    QCOMPARE(s->locationList().size(), 4);
}

QTEST_GUILESS_MAIN(TestArmour)
#include "tst_designsheet_armour.moc"
