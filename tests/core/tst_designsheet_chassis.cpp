// Chassis and engine: rating offset, engine weight and type, structure, controls, lift, flank
// speed, the tonnage and speed arrows, and the allocated and free tonnage.
#include "design/EngineWeight.h"
#include "library/KError.h"
#include "ScriptedUi.h"
#include "tst_designsheet_fixture.h"

#include <QtTest>

using Spin = DesignSheet::Spin;

// Each slot builds its own ScriptedUi and design from m_catalogue. powerAmplifiers and freeTonnage
// replace the Inner Sphere weapon table in m_catalogue, and this class has no init() to restore
// it, so that table carries over to the slots run after them.
class TestChassis : public QObject {
    Q_OBJECT
    Catalogue m_catalogue;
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

// Ratings in steps of 5 from 5 to 400 map to table weights. The off-step rating 208, zero, a
// negative rating and 405 all return 100.0, and storedOddTonnage builds on that value.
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

// Each row follows rating = tons × cruise − offset. A Tracked row has offset 0: 50 × 4 = 200. A
// Hovercraft at 30 tons and cruise 9 gives 270 − 130 = 140.
void TestChassis::chassis_data() {
    QTest::addColumn<DesignSheet::VehicleType>("type");
    QTest::addColumn<int>("tons");
    QTest::addColumn<int>("cruise");
    QTest::addColumn<DesignSheet::EngineType>("engine");
    QTest::addColumn<int>("offset");
    QTest::addColumn<QString>("engTons");
    QTest::addColumn<QString>("flank");
    QTest::addColumn<QString>("controls");
    QTest::addColumn<QString>("internal");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("lift");
    using D = DesignSheet;
    // 50-ton Tracked at cruise 4: rating 200, 8.5 tons in the table. 30-ton Hovercraft at
    // cruise 9: offset 130, rating 140, 5 tons in the table. 5-ton VTOL at cruise 11: offset 50,
    // rating 5. 100-ton Tracked at cruise 4: rating 400.
    // clang-format off
    QTest::newRow("tracked ICE")    << D::Tracked    << 50  << 4  << D::IceTurbine << 0   << "17"    << "6"  << "2.5" << "5"   << "5"  << "0";
    // An ICE row weighs twice the table figure and a Fusion row one and a half times it: 8.5 gives
    // 17 and 12.75, and 5 gives 10 and 7.5.
    QTest::newRow("tracked Fusion") << D::Tracked    << 50  << 4  << D::Fusion     << 0   << "12.75" << "6"  << "2.5" << "5"   << "5"  << "0";
    QTest::newRow("tracked XL")     << D::Tracked    << 50  << 4  << D::XLFusion   << 0   << "6.5"   << "6"  << "2.5" << "5"   << "5"  << "0";
    // Flank is cruise × 1.5 rounded up: 4 gives 6, 9 gives 13.5 shown as 14, and 11 gives 16.5
    // shown as 17. Lift is a tenth of the tonnage for Hovercraft and VTOL rows, and 0 for the
    // others.
    QTest::newRow("hover ICE")      << D::Hovercraft << 30  << 9  << D::IceTurbine << 130 << "10"    << "14" << "1.5" << "3"   << "3"  << "3";
    QTest::newRow("hover Fusion")   << D::Hovercraft << 30  << 9  << D::Fusion     << 130 << "7.5"   << "14" << "1.5" << "3"   << "3"  << "3";
    QTest::newRow("hover XL")       << D::Hovercraft << 30  << 9  << D::XLFusion   << 130 << "3.75"  << "14" << "1.5" << "3"   << "3"  << "3";
    // Controls are a twentieth of the tonnage rounded up to a half ton: 45 gives 2.25, shown as
    // 2.5. Internal tons are a tenth (4.5). Points are a tenth rounded up to a whole number (5).
    QTest::newRow("hover 45")       << D::Hovercraft << 45  << 9  << D::IceTurbine << 235 << "12"    << "14" << "2.5" << "4.5" << "5"  << "4.5";
    // At 5 tons, controls of 0.25 show as 0.5 and points of 0.5 show as 1.
    QTest::newRow("vtol 5")         << D::VTOL       << 5   << 11 << D::IceTurbine << 50  << "1"     << "17" << "0.5" << "0.5" << "1"  << "0.5";
    QTest::newRow("vtol 25")        << D::VTOL       << 25  << 11 << D::Fusion     << 140 << "6.75"  << "17" << "1.5" << "2.5" << "3"  << "2.5";
    QTest::newRow("tracked 100")    << D::Tracked    << 100 << 4  << D::Fusion     << 0   << "78.75" << "6"  << "5"   << "10"  << "10" << "0";
    // At 15 tons, controls of 0.75 show as 1 and points of 1.5 show as 2.
    QTest::newRow("wheeled 15")     << D::Wheeled    << 15  << 5  << D::IceTurbine << 20  << "3"     << "8"  << "1"   << "1.5" << "2"  << "0";
    // clang-format on
}

void TestChassis::chassis() {
    QFETCH(DesignSheet::VehicleType, type);
    QFETCH(int, tons);
    QFETCH(int, cruise);
    QFETCH(DesignSheet::EngineType, engine);
    QFETCH(int, offset);
    QFETCH(QString, engTons);
    QFETCH(QString, flank);
    QFETCH(QString, controls);
    QFETCH(QString, internal);
    QFETCH(QString, points);
    QFETCH(QString, lift);
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    // Tracked rows leave the type the new design already has, so only the other types are clicked.
    if (type != DesignSheet::Tracked) s->CmboType_Click(type);
    s->CmboLevel_Click(1);
    s->CmboEng_Click(engine);
    // Tonnage is stepped before cruise because the rating depends on both. As heavierLowersCruise
    // shows, a later tonnage step can pull the cruise down.
    stepToTons(*s, tons);
    stepToCruise(*s, cruise);
    QCOMPARE(s->wRatingOffset(), offset);
    QCOMPARE(s->LEngTons().text(), engTons);
    QCOMPARE(s->LFlank().text(), flank);
    QCOMPARE(s->LControls().text(), controls);
    QCOMPARE(s->LInternal().text(), internal);
    // A VTOL shows its points in LIntVTOL(3) and 1 in LFInt. Every other type does the reverse.
    QCOMPARE(s->LFInt().text(), type == DesignSheet::VTOL ? QStringLiteral("1") : points);
    QCOMPARE(s->LIntVTOL(3).text(), type == DesignSheet::VTOL ? points : QStringLiteral("1"));
    QCOMPARE(s->LLiftEQ().text(), lift);
    // The allocated tonnage is the sum of the parts; the free tonnage what remains.
    const double total = engTons.toDouble() + controls.toDouble() + internal.toDouble() + lift.toDouble() +
                         s->LHSTons().value();
    // The heat sink tons are read back from the sheet, so the table needs no column for them. The
    // allocated total is engine, controls, internal and lift plus those tons.
    QCOMPARE(s->LActualTons().value(), total);
    // The free tonnage is the design's tonnage minus that total. For example, 50 − (17 + 2.5 + 5 +
    // 0) before heat sinks for the first row.
    QCOMPARE(s->LFreeTons().value(), tons - total);
    QVERIFY(ui.messages.isEmpty());
}

// 100 tons at cruise 4 is rating 400, the top of the table. A step up to cruise 5 would mean 500.
void TestChassis::speedUpBeyond400DoesNothing() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    stepToTons(*s, 100);
    stepToCruise(*s, 4);
    s->setWSaved(true);
    s->scrlSpeed(Spin::Up);
    QCOMPARE(s->LCruise().text(), QStringLiteral("4"));
    QCOMPARE(s->LFlank().text(), QStringLiteral("6"));
    QVERIFY(s->wSaved()); // not even recomputed
}

void TestChassis::heavierLowersCruise() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    stepToTons(*s, 80);
    stepToCruise(*s, 5); // rating 400
    s->scrlTons(Spin::Up);
    // 85 × 5 = 425 is past 400, so the cruise falls to 4, which gives 85 × 4 = 340.
    QCOMPARE(s->LTons().text(), QStringLiteral("85"));
    QCOMPARE(s->LCruise().text(), QStringLiteral("4"));
    QCOMPARE(s->LFlank().text(), QStringLiteral("6"));
    QCOMPARE(s->LEngTons().text(), QStringLiteral("54")); // rating 340: 27 tons, doubled
}

void TestChassis::speedDownLimits() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    s->CmboType_Click(DesignSheet::Wheeled);
    // 5 tons need cruise 5 for rating 5: a step down is undone.
    s->scrlSpeed(Spin::Down);
    // Cruise 4 at 5 tons gives 20 − 20 = 0 with the Wheeled offset of 20 seen in chassis_data. The
    // table returns 100.0 for a rating of 0.
    QCOMPARE(s->LCruise().text(), QStringLiteral("5"));
    QCOMPARE(s->LFlank().text(), QStringLiteral("8"));
    stepToTons(*s, 50);
    stepToCruise(*s, 1);
    s->setWSaved(true);
    // Cruise 1 is the floor, yet unlike a step up past 400 this step down still runs the
    // recalculation.
    s->scrlSpeed(Spin::Down);
    QCOMPARE(s->LCruise().text(), QStringLiteral("1"));
    QCOMPARE(s->LFlank().text(), QStringLiteral("2"));
    QVERIFY(!s->wSaved()); // the recalculation still ran
}

void TestChassis::tonnageSteps() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    stepToTons(*s, 10);
    // The item limit is 5 + tons / 5: 10 tons gives 7 and 15 gives 8. Other tests rely on 5 → 6,
    // 25 → 10, 30 → 11, 35 → 12 and 50 → 15.
    QCOMPARE(s->wMaxItems(), 7);
    QCOMPARE(s->LFInt().text(), QStringLiteral("1"));
    QCOMPARE(s->LControls().text(), QStringLiteral("0.5"));
    s->scrlTons(Spin::Up);
    QCOMPARE(s->LTons().text(), QStringLiteral("15"));
    QCOMPARE(s->wMaxItems(), 8);
    // At 15 tons each side gets 2 points, from a tenth rounded up. The turret gets 0 until the
    // turret box is ticked.
    QCOMPARE(s->LFInt().text(), QStringLiteral("2"));
    QCOMPARE(s->LRInt().text(), QStringLiteral("2"));
    QCOMPARE(s->LLint().text(), QStringLiteral("2"));
    QCOMPARE(s->LRearInt().text(), QStringLiteral("2"));
    QCOMPARE(s->LTInt().text(), QStringLiteral("0"));
    QCOMPARE(s->LControls().text(), QStringLiteral("1"));
    QCOMPARE(s->LInternal().text(), QStringLiteral("1.5"));
    s->CBoxTurret_Click(true);
    QCOMPARE(s->LTInt().text(), QStringLiteral("2"));
}

void TestChassis::tonnageLimits() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    s->setWSaved(true);
    // 5 tons is the lower limit. A step down at the limit keeps 5 but still recalculates and
    // clears wSaved.
    s->scrlTons(Spin::Down);
    QCOMPARE(s->LTons().text(), QStringLiteral("5"));
    QVERIFY(!s->wSaved()); // recomputed all the same
    s->CmboType_Click(DesignSheet::Hovercraft);
    stepToTons(*s, 50);
    // A Hovercraft stops at 50 tons, where the limit is 15 items.
    s->scrlTons(Spin::Up);
    QCOMPARE(s->LTons().text(), QStringLiteral("50"));
    QCOMPARE(s->wMaxItems(), 15);
}

// The power amplifier is a tenth of the energy weapon tons, rounded up to a tenth: 7 gives 0.7 and
// 0.25 gives 0.025, shown as 0.1. With a Fusion engine it shows 0.
void TestChassis::powerAmplifiers() {
    m_catalogue.astrISWpns = {catalogueItem("1", "Big Laser", "Energy", "-", "7", "-", "5"),
                              catalogueItem("1", "Small Laser", "Energy", "-", "0.25", "-", "5")};
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    ui.chooseLocation(QStringLiteral("Front Side"));
    add(*s, QStringLiteral("Big Laser"));
    QCOMPARE(s->dblEnergyTons(), 7.0);
    QCOMPARE(s->LPowerAmp().text(), QStringLiteral("0.7"));
    // Reset empties the selected list, so the second check counts only the small laser.
    s->PButReset_Click();
    ui.chooseLocation(QStringLiteral("Front Side"));
    add(*s, QStringLiteral("Small Laser"));
    QCOMPARE(s->dblEnergyTons(), 0.25);
    QCOMPARE(s->LPowerAmp().text(), QStringLiteral("0.1"));
    s->CmboEng_Click(DesignSheet::Fusion);
    QCOMPARE(s->LPowerAmp().text(), QStringLiteral("0"));
}

void TestChassis::freeTonnage_data() {
    // A new design allocates 2 of its 5 tons; the equipment carried weighs the rest. Each load
    // is one item; the noise row carries 0.1 and 0.2 tons, whose sum is a shade above 0.3.
    QTest::addColumn<QStringList>("loads");
    QTest::addColumn<QString>("actual");
    QTest::addColumn<QString>("free");
    // clang-format off
    QTest::newRow("exact")     << QStringList{"3"}          << "5"   << "0";
    // The free text rounds away from zero to a quarter ton: −0.3 shows as −0.5, −0.1 as −0.25,
    // −1.1 as −1.25 and −0.9 as −1. The actual tonnage is shown unrounded.
    QTest::newRow("0.3 over")  << QStringList{"3.3"}        << "5.3" << "-0.5";
    QTest::newRow("2.9 over")  << QStringList{"5.9"}        << "7.9" << "-3";
    QTest::newRow("0.1 over")  << QStringList{"3.1"}        << "5.1" << "-0.25";
    QTest::newRow("1.25 over") << QStringList{"4.25"}       << "6.25" << "-1.25";
    QTest::newRow("1.1 over")  << QStringList{"4.1"}        << "6.1" << "-1.25";
    QTest::newRow("0.9 over")  << QStringList{"3.9"}        << "5.9" << "-1";
    // A positive remainder also rounds up: 0.6 shows as 0.75. The noise row's 2.7 shows as 2.75.
    QTest::newRow("0.6 left")  << QStringList{"2.4"}        << "4.4" << "0.75";
    QTest::newRow("noise")     << QStringList{"0.1", "0.2"} << "2.3" << "2.75";
    // clang-format on
}

void TestChassis::freeTonnage() {
    QFETCH(QStringList, loads);
    QFETCH(QString, actual);
    QFETCH(QString, free);
    // The weapon table is rebuilt for each row so that every load is the only item of its weight.
    // The new table stays in m_catalogue afterwards.
    m_catalogue.astrISWpns.clear();
    for (const QString& tons : loads)
        m_catalogue.astrISWpns.append(catalogueItem("1", "Load " + tons, "Equipment", "-", tons, "-", "0"));
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    for (const QString& tons : loads)
        add(*s, "Load " + tons);
    QCOMPARE(s->LActualTons().text(), actual);
    QCOMPARE(s->LFreeTons().text(), free);
    // Adding items always clears the saved flag.
    QVERIFY(!s->wSaved());
}

// The values are set straight into the sheet, with no spin steps, so 52 × 4 = 208 reaches the
// table unchecked. The table gives 100 for 208, and the ICE doubling makes 200.
void TestChassis::storedOddTonnage() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    // As retrieval sets a stored design's values.
    s->setLTons(NumValue(52));
    s->setWTonnage(52);
    s->setLCruise(NumValue(4));
    s->zReCalcGlobalTonnages();
    QCOMPARE(s->LEngTons().text(), QStringLiteral("200")); // rating 208 is not in the table
    // Unlike stepping, the stored cruise is kept as it is and not lowered.
    QCOMPARE(s->LCruise().text(), QStringLiteral("4"));
}

// A stored tonnage of zero makes zReCalcGlobalTonnages throw a KError numbered Overflow instead of
// returning.
void TestChassis::storedZeroTonnageFails() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    s->setLTons(NumValue(0));
    s->setWTonnage(0);
    try {
        s->zReCalcGlobalTonnages();
        QFAIL("no failure");
    } catch (const KError& e) {
        QCOMPARE(e.number(), int(KError::Overflow));
    }
    // A stored tonnage that is no number never reaches the sheet: reading it fails.
    try {
        s->setLTons(NumValue::parseOrThrow(QStringLiteral("x")));
        QFAIL("no failure");
    } catch (const KError& e) {
        QCOMPARE(e.number(), int(KError::TypeMismatch));
    }
    // Neither failure touched the tonnage label, so it still shows the 0 set earlier.
    QCOMPARE(s->LTons().text(), QStringLiteral("0"));
}

QTEST_GUILESS_MAIN(TestChassis)
#include "tst_designsheet_chassis.moc"
