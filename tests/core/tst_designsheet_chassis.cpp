// Chassis and engine: rating offset, engine weight and type, structure, controls, lift, flank
// speed, the tonnage and speed arrows, and the allocated and free tonnage.
#include "design/EngineWeight.h"
#include "library/KError.h"
#include "ScriptedUi.h"
#include "tst_designsheet_fixture.h"

#include <QtTest>

using Spin = DesignSheet::Spin;

class TestChassis : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void engineWeight_data();
    void engineWeight();
    void chassis_data();
    void chassis();
    void speedUpBeyond400DoesNothing();
    void heavierLowersCruise();
    void speedDownLimits();
    void tonnageSteps();
    void tonnageLimits();
    void powerAmplifiers();
    void freeTonnage_data();
    void freeTonnage();
    void storedOddTonnage();
    void storedZeroTonnageFails();
};

void TestChassis::engineWeight_data() {
    QTest::addColumn<int>("rating");
    QTest::addColumn<double>("weight");
    QTest::newRow("5") << 5 << 0.5;
    QTest::newRow("25") << 25 << 0.5;
    QTest::newRow("30") << 30 << 1.0;
    QTest::newRow("50") << 50 << 1.5;
    QTest::newRow("140") << 140 << 5.0;
    QTest::newRow("200") << 200 << 8.5;
    QTest::newRow("205") << 205 << 8.5;
    QTest::newRow("275") << 275 << 15.5;
    QTest::newRow("280") << 280 << 16.0;
    QTest::newRow("355") << 355 << 31.5;
    QTest::newRow("400") << 400 << 52.5;
    QTest::newRow("not a step") << 208 << 100.0;
    QTest::newRow("0") << 0 << 100.0;
    QTest::newRow("negative") << -15 << 100.0;
    QTest::newRow("405") << 405 << 100.0;
}

void TestChassis::engineWeight() {
    QFETCH(int, rating);
    QFETCH(double, weight);
    QCOMPARE(zGetEngineWeight(rating), weight);
}

void TestChassis::chassis_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("tons");
    QTest::addColumn<int>("cruise");
    QTest::addColumn<int>("engine");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("engTons");
    QTest::addColumn<QString>("flank");
    QTest::addColumn<QString>("controls");
    QTest::addColumn<QString>("internal");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("lift");
    // 50-ton Tracked at cruise 4: rating 200, 8.5 tons in the table.
    QTest::newRow("tracked ICE") << 0 << 50 << 4 << 0 << 0 << "17"
                                 << "6"
                                 << "2.5"
                                 << "5"
                                 << "5"
                                 << "0";
    QTest::newRow("tracked Fusion") << 0 << 50 << 4 << 1 << 0 << "12.75"
                                    << "6"
                                    << "2.5"
                                    << "5"
                                    << "5"
                                    << "0";
    QTest::newRow("tracked XL") << 0 << 50 << 4 << 2 << 0 << "6.5"
                                << "6"
                                << "2.5"
                                << "5"
                                << "5"
                                << "0";
    // 30-ton Hovercraft at cruise 9: offset 130, rating 140, 5 tons in the table.
    QTest::newRow("hover ICE") << 2 << 30 << 9 << 0 << 130 << "10"
                               << "14"
                               << "1.5"
                               << "3"
                               << "3"
                               << "3";
    QTest::newRow("hover Fusion") << 2 << 30 << 9 << 1 << 130 << "7.5"
                                  << "14"
                                  << "1.5"
                                  << "3"
                                  << "3"
                                  << "3";
    QTest::newRow("hover XL") << 2 << 30 << 9 << 2 << 130 << "3.75"
                              << "14"
                              << "1.5"
                              << "3"
                              << "3"
                              << "3";
    QTest::newRow("hover 45") << 2 << 45 << 9 << 0 << 235 << "12"
                              << "14"
                              << "2.5"
                              << "4.5"
                              << "5"
                              << "4.5";
    // 5-ton VTOL at cruise 11: offset 50, rating 5.
    QTest::newRow("vtol 5") << 3 << 5 << 11 << 0 << 50 << "1"
                            << "17"
                            << "0.5"
                            << "0.5"
                            << "1"
                            << "0.5";
    QTest::newRow("vtol 25") << 3 << 25 << 11 << 1 << 140 << "6.75"
                             << "17"
                             << "1.5"
                             << "2.5"
                             << "3"
                             << "2.5";
    // 100-ton Tracked at cruise 4: rating 400.
    QTest::newRow("tracked 100") << 0 << 100 << 4 << 1 << 0 << "78.75"
                                 << "6"
                                 << "5"
                                 << "10"
                                 << "10"
                                 << "0";
    QTest::newRow("wheeled 15") << 1 << 15 << 5 << 0 << 20 << "3"
                                << "8"
                                << "1"
                                << "1.5"
                                << "2"
                                << "0";
}

void TestChassis::chassis() {
    QFETCH(int, type);
    QFETCH(int, tons);
    QFETCH(int, cruise);
    QFETCH(int, engine);
    QFETCH(int, offset);
    QFETCH(QString, engTons);
    QFETCH(QString, flank);
    QFETCH(QString, controls);
    QFETCH(QString, internal);
    QFETCH(QString, points);
    QFETCH(QString, lift);
    ScriptedUi ui;
    auto s = newDesign();
    if (type != 0) s->CmboType_Click(type);
    s->CmboLevel_Click(1);
    s->CmboEng_Click(engine);
    stepToTons(*s, tons);
    stepToCruise(*s, cruise);
    QCOMPARE(s->wRatingOffset, offset);
    QCOMPARE(s->LEngTons, engTons);
    QCOMPARE(s->LFlank, flank);
    QCOMPARE(s->LControls, controls);
    QCOMPARE(s->LInternal, internal);
    QCOMPARE(s->LFInt, type == 3 ? QStringLiteral("1") : points);
    QCOMPARE(s->LIntVTOL[3], type == 3 ? points : QStringLiteral("1"));
    QCOMPARE(s->LLiftEQ, lift);
    // The allocated tonnage is the sum of the parts; the free tonnage what remains.
    const double total = engTons.toDouble() + controls.toDouble() + internal.toDouble() + lift.toDouble() +
                         s->LHSTons.toDouble();
    QCOMPARE(s->LActualTons.toDouble(), total);
    QCOMPARE(s->LFreeTons.toDouble(), tons - total);
    QVERIFY(ui.messages.isEmpty());
}

void TestChassis::speedUpBeyond400DoesNothing() {
    ScriptedUi ui;
    auto s = newDesign();
    stepToTons(*s, 100);
    stepToCruise(*s, 4);
    s->wSaved = true;
    s->scrlSpeed(Spin::Up);
    QCOMPARE(s->LCruise, QStringLiteral("4"));
    QCOMPARE(s->LFlank, QStringLiteral("6"));
    QVERIFY(s->wSaved); // not even recomputed
}

void TestChassis::heavierLowersCruise() {
    ScriptedUi ui;
    auto s = newDesign();
    stepToTons(*s, 80);
    stepToCruise(*s, 5); // rating 400
    s->scrlTons(Spin::Up);
    QCOMPARE(s->LTons, QStringLiteral("85"));
    QCOMPARE(s->LCruise, QStringLiteral("4"));
    QCOMPARE(s->LFlank, QStringLiteral("6"));
    QCOMPARE(s->LEngTons, QStringLiteral("54")); // rating 340: 27 tons, doubled
}

void TestChassis::speedDownLimits() {
    ScriptedUi ui;
    auto s = newDesign();
    s->CmboType_Click(DesignSheet::Wheeled);
    // 5 tons need cruise 5 for rating 5: a step down is undone.
    s->scrlSpeed(Spin::Down);
    QCOMPARE(s->LCruise, QStringLiteral("5"));
    QCOMPARE(s->LFlank, QStringLiteral("8"));
    stepToTons(*s, 50);
    stepToCruise(*s, 1);
    s->wSaved = true;
    s->scrlSpeed(Spin::Down);
    QCOMPARE(s->LCruise, QStringLiteral("1"));
    QCOMPARE(s->LFlank, QStringLiteral("2"));
    QVERIFY(!s->wSaved); // the recalculation still ran
}

void TestChassis::tonnageSteps() {
    ScriptedUi ui;
    auto s = newDesign();
    stepToTons(*s, 10);
    QCOMPARE(s->wMaxItems, 7);
    QCOMPARE(s->LFInt, QStringLiteral("1"));
    QCOMPARE(s->LControls, QStringLiteral("0.5"));
    s->scrlTons(Spin::Up);
    QCOMPARE(s->LTons, QStringLiteral("15"));
    QCOMPARE(s->wMaxItems, 8);
    QCOMPARE(s->LFInt, QStringLiteral("2"));
    QCOMPARE(s->LRInt, QStringLiteral("2"));
    QCOMPARE(s->LLint, QStringLiteral("2"));
    QCOMPARE(s->LRearInt, QStringLiteral("2"));
    QCOMPARE(s->LTInt, QStringLiteral("0"));
    QCOMPARE(s->LControls, QStringLiteral("1"));
    QCOMPARE(s->LInternal, QStringLiteral("1.5"));
    s->CBoxTurret_Click(true);
    QCOMPARE(s->LTInt, QStringLiteral("2"));
}

void TestChassis::tonnageLimits() {
    ScriptedUi ui;
    auto s = newDesign();
    s->wSaved = true;
    s->scrlTons(Spin::Down);
    QCOMPARE(s->LTons, QStringLiteral("5"));
    QVERIFY(!s->wSaved); // recomputed all the same
    s->CmboType_Click(DesignSheet::Hovercraft);
    stepToTons(*s, 50);
    s->scrlTons(Spin::Up);
    QCOMPARE(s->LTons, QStringLiteral("50"));
    QCOMPARE(s->wMaxItems, 15);
}

void TestChassis::powerAmplifiers() {
    ScriptedUi ui;
    auto s = newDesign();
    s->dblEnergyTons = 7;
    s->zReCalcPowerAmps();
    QCOMPARE(s->LPowerAmp, QStringLiteral("0.7"));
    s->dblEnergyTons = 0.25;
    s->zReCalcPowerAmps();
    QCOMPARE(s->LPowerAmp, QStringLiteral("0.1"));
    s->CmboEng_Click(DesignSheet::Fusion);
    QCOMPARE(s->LPowerAmp, QStringLiteral("0"));
}

void TestChassis::freeTonnage_data() {
    QTest::addColumn<double>("itemTons");
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("free");
    // A new design allocates 2 of its 5 tons.
    QTest::newRow("exact") << 3.0 << "5"
                           << "0";
    QTest::newRow("0.3 over") << 3.3 << "5.3"
                              << "-0.5";
    QTest::newRow("2.9 over") << 5.9 << "7.9"
                              << "-3";
    QTest::newRow("0.1 over") << 3.1 << "5.1"
                              << "-0.25";
    QTest::newRow("1.25 over") << 4.25 << "6.25"
                               << "-1.25";
    QTest::newRow("1.1 over") << 4.1 << "6.1"
                              << "-1.25";
    QTest::newRow("0.9 over") << 3.9 << "5.9"
                              << "-1";
    QTest::newRow("0.6 left") << 2.4 << "4.4"
                              << "0.75";
    QTest::newRow("noise") << 0.1 + 0.2 << "2.3"
                           << "2.75";
}

void TestChassis::freeTonnage() {
    QFETCH(double, itemTons);
    QFETCH(QString, actual);
    QFETCH(QString, free);
    ScriptedUi ui;
    auto s = newDesign();
    s->dblItemTons = itemTons;
    s->zReCalcTonnage();
    QCOMPARE(s->LActualTons, actual);
    QCOMPARE(s->LFreeTons, free);
    QVERIFY(!s->wSaved);
}

void TestChassis::storedOddTonnage() {
    ScriptedUi ui;
    auto s = newDesign();
    s->LTons = QStringLiteral("52");
    s->wTonnage = 52;
    s->LCruise = QStringLiteral("4");
    s->zReCalcGlobalTonnages();
    QCOMPARE(s->LEngTons, QStringLiteral("200")); // rating 208 is not in the table
    QCOMPARE(s->LCruise, QStringLiteral("4"));
}

void TestChassis::storedZeroTonnageFails() {
    ScriptedUi ui;
    auto s = newDesign();
    s->LTons = QStringLiteral("0");
    s->wTonnage = 0;
    try {
        s->zReCalcGlobalTonnages();
        QFAIL("no failure");
    } catch (const KError& e) {
        QCOMPARE(e.number(), int(KError::Overflow));
    }
    s->LTons = QStringLiteral("x");
    QVERIFY_THROWS_EXCEPTION(KError, s->zReCalcGlobalTonnages());
}

QTEST_GUILESS_MAIN(TestChassis)
#include "tst_designsheet_chassis.moc"
