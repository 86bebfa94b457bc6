// The construction bill of a design: standard parts, the type multiplier, the grouped item
// lines, the totals and the caption.
#include "reports/CostSheet.h"
#include "tst_reports_fixture.h"

#include <QtTest>

#include <cmath>

using VT = DesignSheet::VehicleType;
using ET = DesignSheet::EngineType;
using AT = DesignSheet::ArmourType;

// Each test builds a design through the reports fixture with a ScriptedUi, calls
// CostSheet::zGenVhlCost on it and checks fields of the returned bill; the bill is a value, so a
// second call after a change gives a fresh one.
class TestCostSheet : public QObject {
    Q_OBJECT
    Catalogue m_catalogue;
private Q_SLOTS:
    // QtTest calls init before every test function and every data row, so each case prices against
    // a newly loaded m_catalogue.
    void init() { reports::loadCatalogue(m_catalogue); }

    void standardParts_data() {
        QTest::addColumn<VT>("type");
        QTest::addColumn<int>("tons");
        QTest::addColumn<ET>("engine");
        QTest::addColumn<AT>("armour");
        QTest::addColumn<QStringList>("items");
        QTest::addColumn<QString>("multiplier");
        QTest::addColumn<QString>("liftName");
        QTest::addColumn<double>("liftPrice");
        QTest::addColumn<double>("armourPrice");
        QTest::addColumn<int>("heatSinks");
        QTest::addColumn<QString>("heatSinkCost");
        // clang-format off
        QTest::newRow("tracked ICE")       << DesignSheet::Tracked    << 50 << DesignSheet::IceTurbine << DesignSheet::NormalArmour  << QStringList()                                 << "1.5"      << "Lift Equipment" << 20000.0 << 10000.0 << 0  << "0";
        QTest::newRow("wheeled fusion")    << DesignSheet::Wheeled    << 55 << DesignSheet::Fusion     << DesignSheet::FerroFiberous << QStringList()                                 << "1.275"    << "Lift Equipment" << 20000.0 << 20000.0 << 10 << "0";
        // With a fusion engine 10 heat sinks show "0" and 12 show "4000"; with an ICE engine 0
        // sinks show "0" and 4 show "8000".
        QTest::newRow("hover fusion 12")   << DesignSheet::Hovercraft << 50 << DesignSheet::Fusion     << DesignSheet::NormalArmour  << QStringList(4, QStringLiteral("Medium Laser")) << "2"        << "Lift Equipment" << 20000.0 << 10000.0 << 12 << "4000";
        QTest::newRow("VTOL XL")           << DesignSheet::VTOL       << 25 << DesignSheet::XLFusion   << DesignSheet::FerroFiberous << QStringList()                                 << "1.833333" << "Rotors"         << 40000.0 << 20000.0 << 10 << "0";
        QTest::newRow("ICE heat sinks")    << DesignSheet::Tracked    << 20 << DesignSheet::IceTurbine << DesignSheet::NormalArmour  << QStringList{"Medium Laser", "Small Laser"}    << "1.2"      << "Lift Equipment" << 20000.0 << 10000.0 << 4  << "8000";
        // clang-format on
    }
    void standardParts() {
        QFETCH(VT, type);
        QFETCH(int, tons);
        QFETCH(ET, engine);
        QFETCH(AT, armour);
        QFETCH(QStringList, items);
        QFETCH(QString, multiplier);
        QFETCH(QString, liftName);
        QFETCH(double, liftPrice);
        QFETCH(double, armourPrice);
        QFETCH(int, heatSinks);
        QFETCH(QString, heatSinkCost);
        ScriptedUi ui;
        auto s = reports::design(m_catalogue, ui, type, tons, engine, armour);
        // The armour is stepped seven times with Spin::Up before items go in; the checks below
        // read LArmTons afterwards, so they hold for whatever tonnage these steps give.
        for (int i = 0; i < 7; ++i)
            s->scrlFArm(DesignSheet::Spin::Up);
        reports::addItems(ui, *s, items);
        // The heat sink count is checked before pricing so a wrong heatSinkCost points at the
        // price, not at the count.
        QCOMPARE(s->LHS().toInt(), heatSinks);
        // Texts posted while building the design are dropped, so the final comparison sees only
        // what zGenVhlCost posts: two progress messages and a closing empty text.
        ui.statusTexts.clear();

        const CostSheet bill = CostSheet::zGenVhlCost(*s);
        QCOMPARE(bill.LCostMulti.text(), multiplier);
        QCOMPARE(bill.LCostStdDesc[7], liftName);
        QCOMPARE(bill.LCostStd[3].text(), heatSinkCost);
        // Each priced standard line is the part's tonnage times a per-ton price, rounded up; for
        // example 2.5 tons of armour at 10000 gives 25000, and 0.5 tons of turret at 5000 gives
        // 2500.
        QCOMPARE(bill.LCostStd[4].value(), std::ceil(s->LArmTons().value() * armourPrice));
        QCOMPARE(bill.LCostStd[7].value(), std::ceil(s->LLiftEQ().value() * liftPrice));
        QCOMPARE(bill.LCostStd[1].value(), std::ceil(s->LControls().value() * 10000));
        QCOMPARE(bill.LCostStd[6].value(), std::ceil(s->LTurTons().value() * 5000));
        QCOMPARE(bill.LCostStdSub1.value(), bill.LCostStd[0].value() + bill.LCostStd[1].value() +
                                                bill.LCostStd[2].value() + bill.LCostStd[3].value());
        // The subtotal multiplies the multiplier as its text shows it.
        QCOMPARE(bill.LCostStdSubtotal.value(),
                 std::ceil((bill.LCostStdSub1.value() + bill.LCostStdSub2.value()) * multiplier.toDouble()));
        QCOMPARE(bill.LCostMultiDesc, QStringLiteral("Vehicle type cost multiplier"));
        QCOMPARE(ui.statusTexts,
                 (QStringList{"Generating standard parts cost...", "Generating weapon costs...", ""}));
    }

    // A 50-ton tracked design at cruise 4 with an ICE engine: the engine cost worked by hand.
    void engineCostByHand() {
        ScriptedUi ui;
        auto s = reports::design(m_catalogue, ui, DesignSheet::Tracked, 50, DesignSheet::IceTurbine);
        stepToCruise(*s, 4);
        const CostSheet bill = CostSheet::zGenVhlCost(*s);
        // The rating is 200 less the design's offset, and the engine line is ceil(rating × engine
        // tons / 75 × 1250): a rating of 200 with 10 tons gives ceil(33333.33) = 33334.
        const int rating = 200 - s->wRatingOffset();
        QCOMPARE(bill.LCostStd[0].value(), std::ceil(rating * s->LEngTons().value() / 75 * 1250));
        // Without this, a design whose rating or engine tonnage came out zero would pass the
        // formula check above with both sides zero.
        QVERIFY(bill.LCostStd[0].value() > 0);
    }

    void vtolThenGroundInOneWindowBill() {
        ScriptedUi ui;
        auto s = reports::design(m_catalogue, ui, DesignSheet::VTOL, 25, DesignSheet::Fusion);
        QCOMPARE(CostSheet::zGenVhlCost(*s).LCostStdDesc[7], QStringLiteral("Rotors"));
        s->CmboType_Click(DesignSheet::Tracked);
        QCOMPARE(CostSheet::zGenVhlCost(*s).LCostStdDesc[7], QStringLiteral("Lift Equipment"));
    }

    void itemLines() {
        ScriptedUi ui;
        auto s = reports::design(m_catalogue, ui, DesignSheet::Tracked, 60, DesignSheet::Fusion);
        // Out of group order on purpose; ammunition and cargo come with them.
        reports::addItems(ui, *s, {"Searchlight", "Machine Gun", "Medium Laser", "LRM 20", "Medium Laser"});
        // The ScriptedUi is given the text "2", then Cargo Space is selected by its row in the
        // available list and added with zAddWeapon.
        ui.typeAmount(QStringLiteral("2"));
        s->setLvAvailIndex(availRow(*s, QStringLiteral("Cargo Space")));
        s->zAddWeapon();
        const CostSheet bill = CostSheet::zGenVhlCost(*s);
        QStringList labels, costs;
        for (const CostSheet::Line& line : bill.lines) {
            labels << line.label;
            costs << line.cost.text();
        }
        // Lines come grouped, not in the order added, and the two Medium Lasers share one line
        // labelled with the count; Cargo Space costs "0" yet keeps a line, and 80000 + 250000 +
        // 5000 + 500 + 0 = 335500 is the weapon subtotal that the total adds to the standard
        // subtotal.
        QCOMPARE(labels,
                 (QStringList{"Medium Laser (2)", "LRM 20", "Machine Gun", "Searchlight", "Cargo Space"}));
        QCOMPARE(costs, (QStringList{"80000", "250000", "5000", "500", "0"}));
        QCOMPARE(bill.LCostWeapSubtotal.text(), QStringLiteral("335500"));
        QCOMPARE(bill.LCostTotal.value(), bill.LCostStdSubtotal.value() + 335500);
    }

    void emptyListAndMoreThanTwentyLines() {
        ScriptedUi ui;
        auto s = reports::design(m_catalogue, ui, DesignSheet::Tracked, 100, DesignSheet::Fusion);
        CostSheet bill = CostSheet::zGenVhlCost(*s);
        // With no items there are no lines, the weapon subtotal reads "0" and the total is just
        // the standard subtotal.
        QVERIFY(bill.lines.isEmpty());
        QCOMPARE(bill.LCostWeapSubtotal.text(), QStringLiteral("0"));
        QCOMPARE(bill.LCostTotal, bill.LCostStdSubtotal);

        QStringList gadgets;
        // Two-digit numbers ("Gadget 01" to "Gadget 25") give 25 distinct names.
        for (int i = 1; i <= 25; ++i)
            gadgets << QStringLiteral("Gadget %1").arg(i, 2, 10, QLatin1Char('0'));
        reports::addItems(ui, *s, gadgets);
        bill = CostSheet::zGenVhlCost(*s);
        // All 25 lines stay on the bill past twenty, the last added ends the list, and together
        // they cost 325000.
        QCOMPARE(bill.lines.size(), 25);
        QCOMPARE(bill.lines.last().label, QStringLiteral("Gadget 25"));
        QCOMPARE(bill.LCostWeapSubtotal.text(), QStringLiteral("325000"));
    }

    void caption_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("caption");
        // clang-format off
        QTest::newRow("named")          << "Striker"   << "Construction bill for Striker";
        QTest::newRow("leading blanks") << "  Striker" << "Construction bill for   Striker";
        QTest::newRow("empty")          << ""          << "Construction bill for <no name available>";
        QTest::newRow("blank")          << "   "       << "Construction bill for <no name available>";
        // clang-format on
    }
    void caption() {
        QFETCH(QString, name);
        QFETCH(QString, caption);
        ScriptedUi ui;
        auto s = newDesign(m_catalogue, ui);
        // The name goes in through TName_Change, and the caption is read from a bill generated
        // afterwards.
        s->TName_Change(name);
        QCOMPARE(CostSheet::zGenVhlCost(*s).caption, caption);
    }
};

QTEST_GUILESS_MAIN(TestCostSheet)
#include "tst_costsheet.moc"
