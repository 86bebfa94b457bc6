// A number typed into a read-out with arrows: the read-out's own step rule runs until the number
// is reached, stops before a step past it or a step the rules refuse, and says so once.
#include "design/DesignFigures.h"
#include "design/TypedValue.h"
#include "ScriptedUi.h"
#include "tst_designsheet_fixture.h"

#include <QtTest>

using Outcome = TypedValue::Outcome;

// This makes Outcome usable as a column type in typedValues_data and with QFETCH.
Q_DECLARE_METATYPE(TypedValue::Outcome)

class TestTypedValue : public QObject {
    Q_OBJECT
    Catalogue m_catalogue;
private Q_SLOTS:
    void typedValues_data();
    void typedValues();
    void sameDesignAsClicking();
    void refusedStepChangesNothing();
};

// Each row sets up a vehicle type and a turret, then types a text into the read-out named by its
// control. It gives the text that should show afterwards, the outcome, and the text of the single
// message box, if any.
void TestTypedValue::typedValues_data() {
    QTest::addColumn<DesignSheet::VehicleType>("type");
    QTest::addColumn<bool>("turret");
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<Outcome>("outcome");
    QTest::addColumn<QString>("message"); // the one message box's text; none when empty

    // This is the ending of the message for any text that is not a whole number from 0 to 9999.
    // The read-out's caption comes in front of it.
    const QString notANumber = QStringLiteral(" takes a whole number from 0 to 9999.");
    // This text has 1 << 20 sevens, which is 1,048,576 characters, far too long for any whole
    // number.
    const QString huge(1 << 20, u'7');
    // clang-format off
    QTest::newRow("tons reached")        << DesignSheet::Tracked    << false << "LTons"     << "50"   << "50"  << Outcome::Reached  << "";
    QTest::newRow("tons blanks around")  << DesignSheet::Tracked    << false << "LTons"     << " 20 " << "20"  << Outcome::Reached  << "";
    // A new design already shows 5 tons, so typing 5 reaches it with nothing to step.
    QTest::newRow("tons as shown")       << DesignSheet::Tracked    << false << "LTons"     << "5"    << "5"   << Outcome::Reached  << "";
    // Tonnage moves in steps of 5, so 33 cannot be reached. It stops at the last step below it,
    // 30, and the outcome is Between, not Reached.
    QTest::newRow("tons between steps")  << DesignSheet::Tracked    << false << "LTons"     << "33"   << "30"  << Outcome::Between  << "Tonnage goes in steps of 5: it stops at 30, the step before 33.";
    // A hovercraft tops out at 50 tons, so stepping towards 80 stops there with the outcome
    // Refused.
    QTest::newRow("tons past the most")  << DesignSheet::Hovercraft << false << "LTons"     << "80"   << "50"  << Outcome::Refused  << "Tonnage stops at 50: 50 tons is the most for the vehicle type Hovercraft.";
    QTest::newRow("tons below 5")        << DesignSheet::Tracked    << false << "LTons"     << "0"    << "5"   << Outcome::Refused  << "Tonnage stops at 5: no vehicle weighs less than 5 tons.";
    QTest::newRow("cruise reached")      << DesignSheet::Tracked    << false << "LCruise"   << "12"   << "12"  << Outcome::Reached  << "";
    // The cruising speed is limited by the engine rating it would need. 80 is the last speed at a
    // rating of 400 or less.
    QTest::newRow("cruise rating 400")   << DesignSheet::Tracked    << false << "LCruise"   << "95"   << "80"  << Outcome::Refused  << "Cruising Speed stops at 80: a faster engine would rate above 400.";
    QTest::newRow("cruise rating 5")     << DesignSheet::Wheeled    << false << "LCruise"   << "2"    << "5"   << Outcome::Refused  << "Cruising Speed stops at 5: a slower engine would rate below 5.";
    QTest::newRow("cruise below 1")      << DesignSheet::Tracked    << false << "LCruise"   << "0"    << "1"   << Outcome::Refused  << "Cruising Speed stops at 1: no vehicle is slower.";
    QTest::newRow("front reached")       << DesignSheet::Tracked    << false << "LFArm"     << "30"   << "30"  << Outcome::Reached  << "";
    // Without a turret the turret armour cannot leave 0, so even 4 is refused.
    QTest::newRow("turret none")         << DesignSheet::Tracked    << false << "LTArm"     << "4"    << "0"   << Outcome::Refused  << "Armor Turret stops at 0: the vehicle has no turret.";
    QTest::newRow("turret reached")      << DesignSheet::Tracked    << true  << "LTArm"     << "4"    << "4"   << Outcome::Reached  << "";
    QTest::newRow("vtol front reached")  << DesignSheet::VTOL       << false << "LArmVTOL0" << "9"    << "9"   << Outcome::Reached  << "";
    // The VTOL rotor takes at most 2 points of armour.
    QTest::newRow("rotor past 2")        << DesignSheet::VTOL       << false << "LArmVTOL3" << "5"    << "2"   << Outcome::Refused  << "Armor Rotor stops at 2: the rotor takes at most 2 points.";
    // Texts outside 0 to 9999 are treated as not a number, and the read-out keeps its starting
    // value.
    QTest::newRow("negative")            << DesignSheet::Tracked    << false << "LFArm"     << "-3"   << "0"   << Outcome::NotANumber << "Armor Front" + notANumber;
    QTest::newRow("beyond 9999")         << DesignSheet::Tracked    << false << "LFArm"     << "10000" << "0"  << Outcome::NotANumber << "Armor Front" + notANumber;
    // Fractions, decimal commas and exponents are refused like words, so only plain digits count
    // as a whole number.
    QTest::newRow("fraction")            << DesignSheet::Tracked    << false << "LCruise"   << "2.5"  << "1"   << Outcome::NotANumber << "Cruising Speed" + notANumber;
    QTest::newRow("decimal comma")       << DesignSheet::Tracked    << false << "LCruise"   << "2,0"  << "1"   << Outcome::NotANumber << "Cruising Speed" + notANumber;
    QTest::newRow("exponent")            << DesignSheet::Tracked    << false << "LTons"     << "1e2"  << "5"   << Outcome::NotANumber << "Tonnage" + notANumber;
    QTest::newRow("word")                << DesignSheet::Tracked    << false << "LTons"     << "ten"  << "5"   << Outcome::NotANumber << "Tonnage" + notANumber;
    QTest::newRow("empty")               << DesignSheet::Tracked    << false << "LTons"     << ""     << "5"   << Outcome::NotANumber << "Tonnage" + notANumber;
    QTest::newRow("a megabyte of digits") << DesignSheet::Tracked   << false << "LFArm"     << huge   << "0"   << Outcome::NotANumber << "Armor Front" + notANumber;
    // clang-format on
}

void TestTypedValue::typedValues() {
    QFETCH(DesignSheet::VehicleType, type);
    QFETCH(bool, turret);
    QFETCH(QString, control);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(Outcome, outcome);
    QFETCH(QString, message);
    ScriptedUi ui;
    // newDesign comes from the test fixture. Rows for Tracked need no type click, so the test
    // takes a new design to start as Tracked.
    auto s = newDesign(m_catalogue, ui);
    if (type != DesignSheet::Tracked) s->CmboType_Click(type);
    if (turret) s->CBoxTurret_Click(true);
    const DesignFigure* figure = DesignFigures::byControl(control);
    // Typing only applies to read-outs that step with arrows. A control name with no figure, or a
    // figure without a step, fails the row here.
    QVERIFY(figure && figure->arrows.step);

    // stepTo repeats the read-out's own step until the number is reached or a step is refused. The
    // figure's text then shows where it stopped.
    const TypedValue::Result result = TypedValue::stepTo(*s, *figure, typed);
    QCOMPARE(figure->text(*s), shown);
    QCOMPARE(result.outcome, outcome);
    // One message however many steps were taken, titled with the read-out's caption.
    QCOMPARE(ui.messages.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty()) {
        QCOMPARE(ui.messages.at(0).text, message);
        QCOMPARE(ui.messages.at(0).title, figure->caption);
        QCOMPARE(ui.messages.at(0).icon, MsgIcon::Information);
    }
    // Any dialog the script did not prepare for would be counted in unscripted, so 0 means only
    // the expected message appeared.
    QCOMPARE(ui.unscripted, 0);
}

// A typed number gives exactly the design that clicking the arrows to it gives: every figure
// that follows the tonnage, the speed or the armour follows it the same way.
void TestTypedValue::sameDesignAsClicking() {
    ScriptedUi ui;
    // Both designs start the same and share one scripted UI, so any message from either shows up
    // in ui.messages.
    auto typed = newDesign(m_catalogue, ui);
    auto clicked = newDesign(m_catalogue, ui);
    const auto type = [&](const char* control, const char* text) {
        return TypedValue::stepTo(*typed, *DesignFigures::byControl(QLatin1String(control)),
                                  QLatin1String(text));
    };
    // Tons go from 5 to 45 in steps of 5, which is 8 steps.
    QCOMPARE(type("LTons", "45").steps, 8);
    // The cruising speed goes from 1 to 6, which is 5 steps.
    QCOMPARE(type("LCruise", "6").steps, 5);
    // The left armour goes from 0 to 12, one point per step, which is 12 steps.
    QCOMPARE(type("LLArm", "12").steps, 12);
    // Going back from 45 to 25 tons takes 4 steps downward.
    QCOMPARE(type("LTons", "25").steps, 4);
    // The clicked design follows the same path with the fixture's step helpers and 12 clicks on
    // the arrow, ending where typing ended.
    stepToTons(*clicked, 45);
    stepToCruise(*clicked, 6);
    for (int i = 0; i < 12; ++i)
        clicked->scrlLArm(DesignSheet::Spin::Up);
    stepToTons(*clicked, 25);
    // differences lists every figure in which the two designs disagree, so an empty list means
    // they match wherever a figure is shown.
    QCOMPARE(DesignFigures::differences(*typed, *clicked), QStringList());
    // After only the left armour was typed, the right armour read-out also shows 12.
    QCOMPARE(typed->LRArm().text(), QStringLiteral("12"));
    QCOMPARE(typed->wMaxItems(), 10);
    QVERIFY(ui.messages.isEmpty());
}

// A number the first step cannot go towards leaves the design exactly as it was, not even
// recalculated (which would mark it unsaved), so the entry is no step to undo.
void TestTypedValue::refusedStepChangesNothing() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    s->CmboType_Click(DesignSheet::VTOL);
    // A VTOL's tonnage is raised to 30 first. The later typed 35 then has no step it may take.
    TypedValue::stepTo(*s, *DesignFigures::byControl(QStringLiteral("LTons")), QStringLiteral("30"));
    // The design is marked saved so the check can see whether the refused entry marks it unsaved.
    s->setWSaved(true);
    // This copy of the design sheet is what sameDesign compares the sheet with after the refused
    // entry.
    const DesignSheet before = *s;
    const TypedValue::Result result =
        TypedValue::stepTo(*s, *DesignFigures::byControl(QStringLiteral("LTons")), QStringLiteral("35"));
    QCOMPARE(result.outcome, Outcome::Refused);
    // No step was taken at all, not even one that was later undone.
    QCOMPARE(result.steps, 0);
    QVERIFY(s->sameDesign(before));
    QVERIFY(s->wSaved());
}

QTEST_GUILESS_MAIN(TestTypedValue)
#include "tst_typedvalue.moc"
