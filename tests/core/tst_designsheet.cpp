// The design sheet's state, its selectors, Reset, the name, the tabs, closing and validation.
#include "library/KError.h"
#include "ScriptedUi.h"
#include "tst_designsheet_fixture.h"

#include <QtTest>

using Spin = DesignSheet::Spin;

class TestDesignSheet : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void newDesign_defaults();
    void typeSettings_data();
    void typeSettings();
    void heavyTrackedBecomesVtol();
    void typeChangeIgnoresEngineBefore_data();
    void typeChangeIgnoresEngineBefore();
    void levelChangesRebuildLists();
    void sameEntryChangesNothing();
    void loadingFlagHoldsHandlersOff();
    void listPositionOutsideEntriesFails();
    void resetKeepsCruiseOfTracked();
    void resetOfVtolAtLevel2();
    void resetReturnsToIceTurbine();
    void nameEditAndClosing();
    void closeYesWithEmptyNameStays();
    void tabs();
    void validation_data();
    void validation();
    void overweightThroughArmour();
};

void TestDesignSheet::newDesign_defaults() {
    ScriptedUi ui;
    auto s = newDesign();
    QCOMPARE(s->LTons, QStringLiteral("5"));
    QCOMPARE(s->CmboType().text(), QStringLiteral("Tracked"));
    QCOMPARE(s->CmboBase().entries(), QStringList{QStringLiteral("Inner Sphere")});
    QCOMPARE(s->CmboBase().text(), QStringLiteral("Inner Sphere"));
    QCOMPARE(s->CmboLevel().entries(), (QStringList{"Level 1", "Level 2", "Level 3"}));
    QCOMPARE(s->CmboLevel().text(), QStringLiteral("Level 1"));
    QCOMPARE(s->CmboEng().entries(), (QStringList{"ICE/Turbine Engine", "Fusion Engine"}));
    QCOMPARE(s->CmboEng().text(), QStringLiteral("ICE/Turbine Engine"));
    QCOMPARE(s->CmboArm().entries(), QStringList{QStringLiteral("Normal")});
    QCOMPARE(s->CmboArm().text(), QStringLiteral("Normal"));
    QCOMPARE(s->CmboType().current(), 0);
    QCOMPARE(s->CmboEng().current(), 0);
    QVERIFY(!s->CBoxTurret());
    QVERIFY(s->CBoxTurretVisible());
    QVERIFY(s->pnlGroundVisible());
    QVERIFY(!s->pnlVTOLVisible());
    QVERIFY(s->PButAddATonVisible());
    QCOMPARE(s->LCruise, QStringLiteral("1"));
    QCOMPARE(s->LFlank, QStringLiteral("2"));
    QVERIFY(s->lvSelected().isEmpty());
    QCOMPARE(s->wMaxItems, 6);
    QCOMPARE(s->wMaxTons, 100);
    QCOMPARE(s->wTonnage, 5);
    QCOMPARE(s->tabVhl(), int(DesignSheet::TabEquipment));
    // The chassis of 5 tons: engine 1, structure 0.5, controls 0.5, total 2 of 5.
    QCOMPARE(s->LEngTons, QStringLiteral("1"));
    QCOMPARE(s->LInternal, QStringLiteral("0.5"));
    QCOMPARE(s->LFInt, QStringLiteral("1"));
    QCOMPARE(s->LControls, QStringLiteral("0.5"));
    QCOMPARE(s->LLiftEQ, QStringLiteral("0"));
    QCOMPARE(s->LActualTons, QStringLiteral("2"));
    QCOMPARE(s->LFreeTons, QStringLiteral("3"));
    QVERIFY(!DesignSheet::loading());
    QVERIFY(s->wSaved);
    QVERIFY(s->Form_Unload());
    QVERIFY(ui.messages.isEmpty());
}

void TestDesignSheet::typeSettings_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("maxTons");
    QTest::addColumn<QString>("cruise");
    QTest::addColumn<QString>("flank");
    QTest::addColumn<QString>("lift");
    QTest::addColumn<QString>("free");
    QTest::addColumn<bool>("vtol");
    QTest::newRow("Tracked") << 0 << 100 << "1"
                             << "2"
                             << "0"
                             << "3" << false;
    QTest::newRow("Wheeled") << 1 << 80 << "5"
                             << "8"
                             << "0"
                             << "3" << false;
    QTest::newRow("Hovercraft") << 2 << 50 << "9"
                                << "14"
                                << "0.5"
                                << "2.5" << false;
    QTest::newRow("VTOL") << 3 << 30 << "11"
                          << "17"
                          << "0.5"
                          << "2.5" << true;
}

void TestDesignSheet::typeSettings() {
    QFETCH(int, type);
    QFETCH(int, maxTons);
    QFETCH(QString, cruise);
    QFETCH(QString, flank);
    QFETCH(QString, lift);
    QFETCH(QString, free);
    QFETCH(bool, vtol);
    ScriptedUi ui;
    auto s = newDesign();
    if (type == 0) s->CmboType_Click(1);
    s->CmboType_Click(type);
    QCOMPARE(s->CmboType().current(), type);
    QCOMPARE(s->wMaxTons, maxTons);
    QCOMPARE(s->LCruise, cruise);
    QCOMPARE(s->LFlank, flank);
    QCOMPARE(s->LLiftEQ, lift);
    QCOMPARE(s->LEngTons, QStringLiteral("1")); // rating 5 at 5 tons for every type
    QCOMPARE(s->LFreeTons, free);
    QCOMPARE(s->pnlVTOLVisible(), vtol);
    QCOMPARE(s->pnlGroundVisible(), !vtol);
    QCOMPARE(s->CBoxTurretVisible(), !vtol);
    QCOMPARE(s->PButAddATonVisible(), !vtol);
    QVERIFY(!s->wSaved);
    QVERIFY(ui.messages.isEmpty());
}

void TestDesignSheet::heavyTrackedBecomesVtol() {
    ScriptedUi ui;
    auto s = newDesign();
    s->CmboLevel_Click(1);
    s->CmboEng_Click(DesignSheet::Fusion);
    s->CmboArm_Click(DesignSheet::FerroFiberous);
    s->CBoxTurret_Click(true);
    stepToTons(*s, 60);
    s->PButAddATon_Click();
    s->CmboType_Click(DesignSheet::VTOL);

    QCOMPARE(s->LTons, QStringLiteral("5"));
    QCOMPARE(s->wTonnage, 5);
    QCOMPARE(s->wMaxTons, 30);
    QCOMPARE(s->wMaxItems, 6);
    QCOMPARE(s->LCruise, QStringLiteral("11"));
    QVERIFY(!s->CBoxTurret());
    QVERIFY(!s->CBoxTurretVisible());
    QVERIFY(s->pnlVTOLVisible());
    QVERIFY(!s->PButAddATonVisible());
    QCOMPARE(s->LTurTons, QStringLiteral("0"));
    QCOMPARE(s->CmboEng().text(), QStringLiteral("Fusion Engine"));
    QCOMPARE(s->CmboEng().entries().size(), 2);
    QCOMPARE(s->CmboArm().text(), QStringLiteral("Normal"));
    // The lists are level 1's, and so is the level selector.
    QCOMPARE(s->CmboLevel().index(), 0);
    QCOMPARE(s->CmboLevel().current(), 0);
    // The hidden ground diagram keeps its values; the VTOL diagram's armour is what counts.
    QCOMPARE(s->LFArm, QStringLiteral("4"));
    QCOMPARE(s->LArm, QStringLiteral("0"));
    QCOMPARE(s->LIntVTOL[0], QStringLiteral("1"));
    QVERIFY(ui.messages.isEmpty());
}

void TestDesignSheet::typeChangeIgnoresEngineBefore_data() {
    QTest::addColumn<int>("fromType");
    QTest::addColumn<int>("tons");
    QTest::addColumn<int>("engine");
    QTest::addColumn<int>("toType");
    QTest::addColumn<int>("engineAfter");
    QTest::addColumn<QString>("engTonsAfter");
    QTest::addColumn<QString>("cruise");
    QTest::addColumn<QString>("flank");
    QTest::addColumn<int>("offset");
    QTest::newRow("Wheeled ICE") << 1 << 40 << 0 << 0 << 0 << "1"
                                 << "1"
                                 << "2" << 0;
    QTest::newRow("Wheeled Fusion") << 1 << 40 << 1 << 0 << 1 << "0.75"
                                    << "1"
                                    << "2" << 0;
    QTest::newRow("Wheeled XL") << 1 << 40 << 2 << 0 << 0 << "1"
                                << "1"
                                << "2" << 0;
    QTest::newRow("Hovercraft XL") << 2 << 50 << 2 << 0 << 0 << "1"
                                   << "1"
                                   << "2" << 0;
    // The hovercraft's offset at 50 tons (235) would have pushed the VTOL's cruise to 48.
    QTest::newRow("Hovercraft XL to VTOL") << 2 << 50 << 2 << 3 << 0 << "1"
                                           << "11"
                                           << "17" << 50;
}

void TestDesignSheet::typeChangeIgnoresEngineBefore() {
    QFETCH(int, fromType);
    QFETCH(int, tons);
    QFETCH(int, engine);
    QFETCH(int, toType);
    QFETCH(int, engineAfter);
    QFETCH(QString, engTonsAfter);
    QFETCH(QString, cruise);
    QFETCH(QString, flank);
    QFETCH(int, offset);
    ScriptedUi ui;
    auto s = newDesign();
    s->CmboType_Click(fromType);
    s->CmboLevel_Click(1);
    s->CmboEng_Click(engine);
    stepToTons(*s, tons);
    s->CmboType_Click(toType);
    QCOMPARE(s->LCruise, cruise);
    QCOMPARE(s->LFlank, flank);
    QCOMPARE(s->CmboEng().index(), engineAfter);
    QCOMPARE(s->CmboEng().current(), engineAfter);
    QCOMPARE(s->LEngTons, engTonsAfter);
    QCOMPARE(s->wRatingOffset, offset);
}

void TestDesignSheet::levelChangesRebuildLists() {
    ScriptedUi ui;
    auto s = newDesign();
    s->CmboLevel_Click(1);
    QCOMPARE(s->CmboEng().entries(),
             (QStringList{"ICE/Turbine Engine", "Fusion Engine", "XL Fusion Engine"}));
    QCOMPARE(s->CmboArm().entries(), (QStringList{"Normal", "Ferro-Fiberous"}));
    s->CmboEng_Click(DesignSheet::XLFusion);
    s->CmboArm_Click(DesignSheet::FerroFiberous);
    s->CmboLevel_Click(0);
    QCOMPARE(s->CmboEng().text(), QStringLiteral("ICE/Turbine Engine"));
    QCOMPARE(s->CmboEng().current(), 0);
    QCOMPARE(s->CmboArm().text(), QStringLiteral("Normal"));
    QCOMPARE(s->CmboArm().current(), 0);
    QCOMPARE(s->CmboEng().entries().size(), 2);
    QCOMPARE(s->CmboLevel().current(), 0);

    // Fusion survives every level change.
    s->CmboLevel_Click(2);
    s->CmboEng_Click(DesignSheet::Fusion);
    s->CmboLevel_Click(1);
    QCOMPARE(s->CmboEng().text(), QStringLiteral("Fusion Engine"));
    s->CmboLevel_Click(0);
    QCOMPARE(s->CmboEng().text(), QStringLiteral("Fusion Engine"));
    QCOMPARE(s->LEngTons, QStringLiteral("0.75"));
    QVERIFY(ui.messages.isEmpty());
}

void TestDesignSheet::sameEntryChangesNothing() {
    ScriptedUi ui;
    auto s = newDesign();
    s->CmboType_Click(0);
    s->CmboBase_Click(0);
    s->CmboLevel_Click(0);
    s->CmboEng_Click(0);
    s->CmboArm_Click(0);
    s->CBoxTurret_Click(false);
    QVERIFY(s->wSaved);
    QVERIFY(s->Form_Unload());
    QVERIFY(ui.messages.isEmpty());
}

void TestDesignSheet::loadingFlagHoldsHandlersOff() {
    ScriptedUi ui;
    auto s = newDesign();
    DesignSheet::setLoading(true);
    s->CmboType_Click(DesignSheet::VTOL);
    s->CmboLevel_Click(2);
    s->CBoxTurret_Click(true);
    s->LTurTons = QStringLiteral("2");
    s->CBoxTurret_Click(false);
    DesignSheet::setLoading(false);
    // The entries set are the current values, and no rule ran.
    QCOMPARE(s->CmboType().current(), int(DesignSheet::VTOL));
    QCOMPARE(s->CmboLevel().current(), 2);
    QCOMPARE(s->wMaxTons, 100);
    QCOMPARE(s->LCruise, QStringLiteral("1"));
    QCOMPARE(s->CmboEng().entries().size(), 2);
    QVERIFY(s->wSaved);
    // Except that an unticked turret weighs nothing.
    QCOMPARE(s->LTurTons, QStringLiteral("0"));
    // Choosing the loaded entries again is no change.
    s->CmboType_Click(DesignSheet::VTOL);
    QVERIFY(s->wSaved);
}

void TestDesignSheet::listPositionOutsideEntriesFails() {
    ScriptedUi ui;
    auto s = newDesign();
    DesignSheet::setLoading(true);
    try {
        s->CmboBase_Click(1); // a stored Clan design
        QFAIL("no failure");
    } catch (const KError& e) {
        QCOMPARE(e.number(), int(KError::InvalidPropertyValue));
    }
    QVERIFY_THROWS_EXCEPTION(KError, s->CmboEng_Click(2)); // XL at level 1
    DesignSheet::setLoading(false);
    QCOMPARE(s->CmboBase().index(), 0);
}

void TestDesignSheet::resetKeepsCruiseOfTracked() {
    ScriptedUi ui;
    auto s = newDesign();
    stepToTons(*s, 50);
    stepToCruise(*s, 6);
    s->PButAddATon_Click();
    s->PButReset_Click();
    QCOMPARE(s->LTons, QStringLiteral("5"));
    QCOMPARE(s->wTonnage, 5);
    QCOMPARE(s->wMaxItems, 6);
    QCOMPARE(s->LCruise, QStringLiteral("6"));
    QCOMPARE(s->LFlank, QStringLiteral("9"));
    QCOMPARE(s->LEngTons, QStringLiteral("2")); // rating 30: 1 ton, doubled
    QCOMPARE(s->LFArm, QStringLiteral("0"));
    QCOMPARE(s->LArm, QStringLiteral("0"));
    QCOMPARE(s->LArmTons, QStringLiteral("0"));
    QVERIFY(ui.messages.isEmpty());
}

void TestDesignSheet::resetOfVtolAtLevel2() {
    ScriptedUi ui;
    auto s = newDesign();
    s->CmboType_Click(DesignSheet::VTOL);
    s->CmboLevel_Click(1);
    s->CmboEng_Click(DesignSheet::XLFusion);
    stepToTons(*s, 20);
    s->scrlVTOLRotor(Spin::Up);
    s->scrlVTOLSide(Spin::Up);
    s->TName_Change(QStringLiteral("Bird"));
    s->PButReset_Click();
    QCOMPARE(s->CmboType().text(), QStringLiteral("Tracked"));
    QCOMPARE(s->CmboType().current(), 0);
    QCOMPARE(s->CmboLevel().current(), 0);
    QCOMPARE(s->CmboEng().text(), QStringLiteral("ICE/Turbine Engine"));
    QCOMPARE(s->LCruise, QStringLiteral("1"));
    QCOMPARE(s->LFlank, QStringLiteral("2"));
    for (const QString& label : s->LArmVTOL)
        QCOMPARE(label, QStringLiteral("0"));
    QCOMPARE(s->TName(), QString());
    QCOMPARE(s->caption(), QString());
    QVERIFY(s->pnlGroundVisible());
    QVERIFY(!s->pnlVTOLVisible());
    QVERIFY(!s->wSaved);
    QCOMPARE(s->LFreeTons, QStringLiteral("3"));
}

void TestDesignSheet::resetReturnsToIceTurbine() {
    ScriptedUi ui;
    auto s = newDesign();
    s->CmboEng_Click(DesignSheet::Fusion);
    s->CBoxTurret_Click(true);
    s->PButReset_Click();
    QCOMPARE(s->CmboEng().index(), 0);
    QCOMPARE(s->CmboEng().current(), 0);
    QVERIFY(!s->CBoxTurret());
    QCOMPARE(s->LEngTons, QStringLiteral("1"));
    QCOMPARE(s->LHS, QStringLiteral("0"));
    QCOMPARE(s->LFreeTons, QStringLiteral("3"));
}

void TestDesignSheet::nameEditAndClosing() {
    ScriptedUi ui;
    auto s = newDesign();
    s->TName_Change(QStringLiteral("Hunter"));
    QCOMPARE(s->caption(), QStringLiteral("Hunter"));
    QVERIFY(!s->wSaved);
    ui.answer(MsgAnswer::No);
    QVERIFY(s->Form_Unload());
    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages[0].text, QStringLiteral("This vehicle is not saved, would you like to save it?"));
    QCOMPARE(ui.messages[0].title, QStringLiteral("Save me?"));
    QCOMPARE(ui.messages[0].icon, MsgIcon::Question);
    QCOMPARE(ui.messages[0].buttons, MsgButtons::YesNo);
    QVERIFY(!s->wNoUnload);
}

void TestDesignSheet::closeYesWithEmptyNameStays() {
    ScriptedUi ui;
    auto s = newDesign();
    s->TName_Change(QStringLiteral("   "));
    ui.answer(MsgAnswer::Yes);
    QVERIFY(!s->Form_Unload());
    QVERIFY(s->wNoUnload);
    QCOMPARE(ui.messages.size(), 2);
    QCOMPARE(ui.messages[1].text, QStringLiteral("You need to enter a name for this vehicle."));
    QCOMPARE(ui.messages[1].title, QStringLiteral("Need a name"));
    QCOMPARE(ui.messages[1].icon, MsgIcon::Information);
    QCOMPARE(ui.messages[1].buttons, MsgButtons::Ok);
    QVERIFY(s->takeNameFocusRequest());
    QVERIFY(!s->takeNameFocusRequest());
    // The next attempt starts afresh.
    s->wSaved = true;
    QVERIFY(s->Form_Unload());
    QVERIFY(!s->wNoUnload);
}

void TestDesignSheet::tabs() {
    ScriptedUi ui;
    auto s = newDesign();
    QVERIFY(s->belowTabButtonsVisible());
    s->tabVhl_Click(DesignSheet::TabDesign);
    QVERIFY(s->belowTabButtonsVisible());
    QVERIFY(s->wSaved);
    s->tabVhl_Click(DesignSheet::TabEquipment);
    QVERIFY(!s->belowTabButtonsVisible());
    QVERIFY(!s->wSaved); // the totals were recomputed
    QCOMPARE(s->tabVhl(), int(DesignSheet::TabEquipment));
}

void TestDesignSheet::validation_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("free");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    const QString gift =
        QStringLiteral(" tons, but falls under the one ton 'Vehicle Kestrum Tonnage Gift'. The vehicle is "
                       "valid. The gift is "
                       "created for poorly templated stock vehicles made by people who can't add.");
    QTest::newRow("blank name") << "   "
                                << "3" << false << "You need to enter a name for this vehicle."
                                << "Need a name";
    QTest::newRow("free 0") << "Hunter"
                            << "0" << true << ""
                            << "";
    QTest::newRow("free 2.5") << "Hunter"
                              << "2.5" << true << ""
                              << "";
    QTest::newRow("gift 0.25") << "Hunter"
                               << "-0.25" << true << "This vehicle is overweight by 0.25" + gift
                               << "Within 'Gift' Range";
    QTest::newRow("gift 0.5") << "Hunter"
                              << "-0.5" << true << "This vehicle is overweight by 0.5" + gift
                              << "Within 'Gift' Range";
    QTest::newRow("gift 1") << "Hunter"
                            << "-1" << true << "This vehicle is overweight by 1" + gift
                            << "Within 'Gift' Range";
    QTest::newRow("over 1.25") << " Hunter "
                               << "-1.25" << false << "This vehicle is overweight by 1.25 tons."
                               << "Overweight";
}

void TestDesignSheet::validation() {
    QFETCH(QString, name);
    QFETCH(QString, free);
    QFETCH(bool, valid);
    QFETCH(QString, text);
    QFETCH(QString, title);
    ScriptedUi ui;
    auto s = newDesign();
    s->TName_Change(name);
    s->LFreeTons = free;
    QCOMPARE(s->zValidateVhl(), valid);
    if (text.isEmpty()) {
        QVERIFY(ui.messages.isEmpty());
        return;
    }
    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages[0].text, text);
    QCOMPARE(ui.messages[0].title, title);
    QCOMPARE(ui.messages[0].icon, MsgIcon::Information);
    QCOMPARE(ui.messages[0].buttons, MsgButtons::Ok);
}

void TestDesignSheet::overweightThroughArmour() {
    ScriptedUi ui;
    auto s = newDesign();
    s->TName_Change(QStringLiteral("Brick"));
    for (int i = 0; i < 4; ++i)
        s->PButAddATon_Click();
    QCOMPARE(s->LFreeTons, QStringLiteral("-1"));
    QVERIFY(s->zValidateVhl());
    s->scrlFArm(Spin::Up); // 65 points weigh 4.5 tons
    QCOMPARE(s->LFreeTons, QStringLiteral("-1.5"));
    QVERIFY(!s->zValidateVhl());
    QCOMPARE(ui.messages.last().text, QStringLiteral("This vehicle is overweight by 1.5 tons."));
}

QTEST_GUILESS_MAIN(TestDesignSheet)
#include "tst_designsheet.moc"
