// The design sheet's state, its selectors, Reset, the name, the tabs, closing and validation.
#include "design/DesignSnapshot.h"
#include "design/LoadingScope.h"
#include "library/KError.h"
#include "ScriptedUi.h"
#include "StoringServices.h"
#include "tst_designsheet_fixture.h"

#include <QtTest>

#include <stdexcept>

using Spin = DesignSheet::Spin;

namespace {

// Designs that Reset starts from, each away from the defaults in other ways.
enum class ResetFrom { FastHeavyTracked, NamedVtolAtLevel2, FusionWithTurret };

} // namespace

// Registers the enum with Qt's meta-type system, so that QTest::addColumn<ResetFrom> and QFETCH
// can carry it in data rows.
Q_DECLARE_METATYPE(ResetFrom)

class TestDesignSheet : public QObject {
    Q_OBJECT
    Catalogue m_catalogue;
private Q_SLOTS:
    // QtTest runs each private slot as one test and feeds each slot the rows of the slot named
    // like it plus _data. All slots share one TestDesignSheet object, so a weapon list a test puts
    // into m_catalogue is still there for the tests that run after it.
    void newDesign_defaults();
    void eachDesignTellsItsOwnInterface();
    void newDesignFailingPartWay();
    void typeSettings_data();
    void typeSettings();
    void heavyTrackedBecomesVtol();
    void typeChangeIgnoresEngineBefore_data();
    void typeChangeIgnoresEngineBefore();
    void levelChangesRebuildLists();
    void sameEntryChangesNothing();
    void loadingFlagHoldsHandlersOff();
    void listPositionOutsideEntriesFails();
    void resetReturnsToTheDefaults_data();
    void resetReturnsToTheDefaults();
    void nameEditAndClosing();
    void servicesOfADesign();
    void closeYesWithEmptyNameStays();
    void tabs();
    void validation_data();
    void validation();
    void overweightThroughArmour();
};

// A freshly loaded 5-ton Tracked design at Inner Sphere level 1 uses 2 of its 5 tons and leaves 3
// free. The other tests build on that figure.
void TestDesignSheet::newDesign_defaults() {
    ScriptedUi ui;
    // newDesign builds a sheet over the shared catalogue and this scripted interface and fills it
    // as a new design. Every message the sheet shows ends up in ui.messages.
    auto s = newDesign(m_catalogue, ui);
    QCOMPARE(s->LTons().text(), QStringLiteral("5"));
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
    // Add-A-Ton is offered on ground types only; typeSettings shows that it is hidden for a VTOL.
    QVERIFY(s->PButAddATonVisible());
    // In every row of typeSettings, flank is cruise times 1.5 rounded up: 1→2, 5→8, 9→14, 11→17.
    QCOMPARE(s->LCruise().text(), QStringLiteral("1"));
    QCOMPARE(s->LFlank().text(), QStringLiteral("2"));
    QVERIFY(s->lvSelected().isEmpty());
    QCOMPARE(s->wMaxItems(), 6);
    QCOMPARE(s->wMaxTons(), 100);
    QCOMPARE(s->wTonnage(), 5);
    QCOMPARE(s->tabVhl(), int(DesignSheet::TabEquipment));
    // The chassis of 5 tons: engine 1, structure 0.5, controls 0.5, total 2 of 5.
    QCOMPARE(s->LEngTons().text(), QStringLiteral("1"));
    QCOMPARE(s->LInternal().text(), QStringLiteral("0.5"));
    QCOMPARE(s->LFInt().text(), QStringLiteral("1"));
    QCOMPARE(s->LControls().text(), QStringLiteral("0.5"));
    // Lift equipment is 0 for Tracked and Wheeled. Hovercraft and VTOL carry 0.5 at 5 tons, which
    // takes free tons from 3 to 2.5.
    QCOMPARE(s->LLiftEQ().text(), QStringLiteral("0"));
    QCOMPARE(s->LActualTons().text(), QStringLiteral("2"));
    QCOMPARE(s->LFreeTons().text(), QStringLiteral("3"));
    QVERIFY(!s->loading());
    // A completed new design counts as saved, so closing it asks nothing and ui.messages stays
    // empty.
    QVERIFY(s->wSaved());
    QVERIFY(s->Form_Unload());
    QVERIFY(ui.messages.isEmpty());
}

// The loading flag is down again however the filling of a new design ends.
// Each design tells the user through the interface it was made with, whatever interfaces were
// made after it.
void TestDesignSheet::eachDesignTellsItsOwnInterface() {
    ScriptedUi first;
    auto mine = newDesign(m_catalogue, first);
    ScriptedUi second;
    auto theirs = newDesign(m_catalogue, second);
    // The sheet made first has its validation message land in the first interface only. The title
    // is the one the blank-name row of validation expects.
    QVERIFY(!mine->zValidateVhl()); // no name yet
    QCOMPARE(first.messages.size(), 1);
    QCOMPARE(first.messages.first().title, QStringLiteral("Need a name"));
    QVERIFY(second.messages.isEmpty());
}

// The status hook throws as soon as loading reports the level-1 step, so the load stops partway
// through its reports.
void TestDesignSheet::newDesignFailingPartWay() {
    ScriptedUi ui;
    ui.onStatusText = [](const QString& text) {
        if (text.startsWith(QLatin1String("Getting IS level 1")))
            throw KError(KError::FileAccess, QStringLiteral("Path/File access error"));
    };
    // The sheet is built directly, not through newDesign, so that loadNewDesign can be called
    // under QVERIFY_THROWS_EXCEPTION.
    DesignSheet s(m_catalogue, ui);
    QVERIFY_THROWS_EXCEPTION(KError, s.loadNewDesign());
    // The loading flag is down again even though the load ended in an exception. wSaved is false,
    // unlike the true a finished new design reports.
    QVERIFY(!s.loading());
    QVERIFY(!s.wSaved());
}

// Each row gives the state at 5 tons after switching to that type. Free tons are 3 minus the lift
// equipment, for example 3 − 0.5 = 2.5 for Hovercraft and VTOL.
void TestDesignSheet::typeSettings_data() {
    QTest::addColumn<DesignSheet::VehicleType>("type");
    QTest::addColumn<int>("maxTons");
    QTest::addColumn<QString>("cruise");
    QTest::addColumn<QString>("flank");
    QTest::addColumn<QString>("lift");
    QTest::addColumn<QString>("free");
    QTest::addColumn<bool>("vtol");
    // clang-format off
    QTest::newRow("Tracked")    << DesignSheet::Tracked    << 100 << "1"  << "2"  << "0"   << "3"   << false;
    QTest::newRow("Wheeled")    << DesignSheet::Wheeled    << 80  << "5"  << "8"  << "0"   << "3"   << false;
    QTest::newRow("Hovercraft") << DesignSheet::Hovercraft << 50  << "9"  << "14" << "0.5" << "2.5" << false;
    QTest::newRow("VTOL")       << DesignSheet::VTOL       << 30  << "11" << "17" << "0.5" << "2.5" << true;
    // clang-format on
}

void TestDesignSheet::typeSettings() {
    QFETCH(DesignSheet::VehicleType, type);
    QFETCH(int, maxTons);
    QFETCH(QString, cruise);
    QFETCH(QString, flank);
    QFETCH(QString, lift);
    QFETCH(QString, free);
    QFETCH(bool, vtol);
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    // The sheet already starts as Tracked, and choosing the present entry is no change (see
    // sameEntryChangesNothing). So the Tracked row first goes to Wheeled and comes back, which
    // makes the Tracked rules really run.
    if (type == DesignSheet::Tracked) s->CmboType_Click(DesignSheet::Wheeled);
    s->CmboType_Click(type);
    QCOMPARE(s->CmboType().current(), int(type));
    QCOMPARE(s->wMaxTons(), maxTons);
    QCOMPARE(s->LCruise().text(), cruise);
    QCOMPARE(s->LFlank().text(), flank);
    QCOMPARE(s->LLiftEQ().text(), lift);
    QCOMPARE(s->LEngTons().text(), QStringLiteral("1")); // rating 5 at 5 tons for every type
    QCOMPARE(s->LFreeTons().text(), free);
    // A VTOL swaps the ground panel for the VTOL panel and hides the turret box and Add-A-Ton.
    // Every other type shows them.
    QCOMPARE(s->pnlVTOLVisible(), vtol);
    QCOMPARE(s->pnlGroundVisible(), !vtol);
    QCOMPARE(s->CBoxTurretVisible(), !vtol);
    QCOMPARE(s->PButAddATonVisible(), !vtol);
    // Any real type change marks the design unsaved.
    QVERIFY(!s->wSaved());
    QVERIFY(ui.messages.isEmpty());
}

// A 60-ton level-2 Fusion ferro-fibrous design with a turret and armour is switched to VTOL.
// Tonnage returns to 5 rather than to the VTOL maximum of 30, the turret is unticked, the lists
// fall back to level 1's, Fusion stays and ferro-fibrous gives way to Normal.
void TestDesignSheet::heavyTrackedBecomesVtol() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    s->CmboLevel_Click(1);
    s->CmboEng_Click(DesignSheet::Fusion);
    s->CmboArm_Click(DesignSheet::FerroFiberous);
    s->CBoxTurret_Click(true);
    // stepToTons moves the tonnage to 60 before Add-A-Ton, so the armour goes onto the ground
    // diagram of a heavy design.
    stepToTons(*s, 60);
    s->PButAddATon_Click();
    s->CmboType_Click(DesignSheet::VTOL);

    QCOMPARE(s->LTons().text(), QStringLiteral("5"));
    QCOMPARE(s->wTonnage(), 5);
    QCOMPARE(s->wMaxTons(), 30);
    QCOMPARE(s->wMaxItems(), 6);
    QCOMPARE(s->LCruise().text(), QStringLiteral("11"));
    QVERIFY(!s->CBoxTurret());
    QVERIFY(!s->CBoxTurretVisible());
    QVERIFY(s->pnlVTOLVisible());
    QVERIFY(!s->PButAddATonVisible());
    QCOMPARE(s->LTurTons().text(), QStringLiteral("0"));
    QCOMPARE(s->CmboEng().text(), QStringLiteral("Fusion Engine"));
    QCOMPARE(s->CmboEng().entries().size(), 2);
    QCOMPARE(s->CmboArm().text(), QStringLiteral("Normal"));
    // The lists are level 1's, and so is the level selector.
    QCOMPARE(s->CmboLevel().index(), 0);
    QCOMPARE(s->CmboLevel().current(), 0);
    // The hidden ground diagram keeps its values; the VTOL diagram's armour is what counts.
    QCOMPARE(s->LFArm().text(), QStringLiteral("4"));
    QCOMPARE(s->LArm().text(), QStringLiteral("0"));
    QCOMPARE(s->LIntVTOL(0).text(), QStringLiteral("1"));
    QVERIFY(ui.messages.isEmpty());
}

// Each row builds a design of fromType at the given tons with the engine, then switches to toType.
// engTonsAfter is for the 5 tons a type change returns to: ICE weighs 1 and Fusion 0.75. An XL
// engine falls back to ICE, while Fusion is kept.
void TestDesignSheet::typeChangeIgnoresEngineBefore_data() {
    QTest::addColumn<DesignSheet::VehicleType>("fromType");
    QTest::addColumn<int>("tons");
    QTest::addColumn<DesignSheet::EngineType>("engine");
    QTest::addColumn<DesignSheet::VehicleType>("toType");
    QTest::addColumn<DesignSheet::EngineType>("engineAfter");
    QTest::addColumn<QString>("engTonsAfter");
    QTest::addColumn<QString>("cruise");
    QTest::addColumn<QString>("flank");
    QTest::addColumn<int>("offset");
    using D = DesignSheet;
    // The hovercraft's offset at 50 tons (235) would have pushed the VTOL's cruise to 48.
    // clang-format off
    QTest::newRow("Wheeled ICE")           << D::Wheeled    << 40 << D::IceTurbine << D::Tracked << D::IceTurbine << "1"    << "1"  << "2"  << 0;
    QTest::newRow("Wheeled Fusion")        << D::Wheeled    << 40 << D::Fusion     << D::Tracked << D::Fusion     << "0.75" << "1"  << "2"  << 0;
    QTest::newRow("Wheeled XL")            << D::Wheeled    << 40 << D::XLFusion   << D::Tracked << D::IceTurbine << "1"    << "1"  << "2"  << 0;
    QTest::newRow("Hovercraft XL")         << D::Hovercraft << 50 << D::XLFusion   << D::Tracked << D::IceTurbine << "1"    << "1"  << "2"  << 0;
    QTest::newRow("Hovercraft XL to VTOL") << D::Hovercraft << 50 << D::XLFusion   << D::VTOL    << D::IceTurbine << "1"    << "11" << "17" << 50;
    // clang-format on
}

void TestDesignSheet::typeChangeIgnoresEngineBefore() {
    QFETCH(DesignSheet::VehicleType, fromType);
    QFETCH(int, tons);
    QFETCH(DesignSheet::EngineType, engine);
    QFETCH(DesignSheet::VehicleType, toType);
    QFETCH(DesignSheet::EngineType, engineAfter);
    QFETCH(QString, engTonsAfter);
    QFETCH(QString, cruise);
    QFETCH(QString, flank);
    QFETCH(int, offset);
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    // The type is set before the level because a type change puts the lists back to level 1's. If
    // the level came first, XLFusion would not be among the engine entries when it is clicked.
    s->CmboType_Click(fromType);
    s->CmboLevel_Click(1);
    s->CmboEng_Click(engine);
    stepToTons(*s, tons);
    s->CmboType_Click(toType);
    QCOMPARE(s->LCruise().text(), cruise);
    QCOMPARE(s->LFlank().text(), flank);
    // index and current are both checked, so the selector's position and its value agree after the
    // fallback.
    QCOMPARE(s->CmboEng().index(), int(engineAfter));
    QCOMPARE(s->CmboEng().current(), int(engineAfter));
    QCOMPARE(s->LEngTons().text(), engTonsAfter);
    // The offset belongs to the new type at 5 tons: 0 for the Tracked rows and 50 for the VTOL
    // row.
    QCOMPARE(s->wRatingOffset(), offset);
}

// Level 2 adds XL Fusion and Ferro-Fiberous. Going back to level 1 drops any entry it lacks to
// position 0 (ICE, Normal), and the engine list shrinks back to 2 entries.
void TestDesignSheet::levelChangesRebuildLists() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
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
    QCOMPARE(s->LEngTons().text(), QStringLiteral("0.75"));
    QVERIFY(ui.messages.isEmpty());
}

// Each selector is clicked at the entry it already shows (0 is Tracked, Inner Sphere, Level 1, ICE
// and Normal), and an unticked turret is unticked again. None of this counts as a change, so the
// design stays saved and closes without a question.
void TestDesignSheet::sameEntryChangesNothing() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    s->CmboType_Click(0);
    s->CmboBase_Click(0);
    s->CmboLevel_Click(0);
    s->CmboEng_Click(0);
    s->CmboArm_Click(0);
    s->CBoxTurret_Click(false);
    QVERIFY(s->wSaved());
    QVERIFY(s->Form_Unload());
    QVERIFY(ui.messages.isEmpty());
}

void TestDesignSheet::loadingFlagHoldsHandlersOff() {
    // The shared catalogue gets one ballistic weapon whose fifth column, 20, is counted as its
    // tonnage.
    m_catalogue.astrISWpns = {catalogueItem("1", "Turret Gun", "Ballistic", "-", "20", "-", "5")};
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    // A turret that weighs 2 tons, as weapons in it leave it; the design counts as untouched.
    s->CBoxTurret_Click(true);
    ui.chooseLocation(QStringLiteral("Turret"));
    add(*s, QStringLiteral("Turret Gun"));
    QCOMPARE(s->LTurTons().text(), QStringLiteral("2"));
    // Marking the design saved here means that any handler which ran during loading would show up
    // as wSaved false afterwards.
    s->setWSaved(true);
    {
        // LoadingScope raises the loading flag for this block and lowers it when the block ends,
        // as the check after the block confirms.
        LoadingScope loading(*s);
        QVERIFY(s->loading());
        // The selectors take VTOL and level index 2, but the type and level rules do not run. Max
        // tons stays 100, cruise stays 1, the engine list keeps its two level-1 entries and the
        // mounted gun stays selected.
        s->CmboType_Click(DesignSheet::VTOL);
        s->CmboLevel_Click(2);
        s->CBoxTurret_Click(true);
        s->CBoxTurret_Click(false);
    }
    QVERIFY(!s->loading());
    // The entries set are the current values, and no rule ran.
    QCOMPARE(s->CmboType().current(), int(DesignSheet::VTOL));
    QCOMPARE(s->CmboLevel().current(), 2);
    QCOMPARE(s->wMaxTons(), 100);
    QCOMPARE(s->LCruise().text(), QStringLiteral("1"));
    QCOMPARE(s->CmboEng().entries().size(), 2);
    QCOMPARE(s->lvSelected().size(), 1);
    QVERIFY(s->wSaved());
    // Except that an unticked turret weighs nothing.
    QCOMPARE(s->LTurTons().text(), QStringLiteral("0"));
    // Choosing the loaded entries again is no change.
    s->CmboType_Click(DesignSheet::VTOL);
    QVERIFY(s->wSaved());
}

// Under loading, a stored value is placed by list position. A position past the end of the list
// fails instead of being clamped.
void TestDesignSheet::listPositionOutsideEntriesFails() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    {
        LoadingScope loading(*s);
        // try/catch is used here to read the error number. QVERIFY_THROWS_EXCEPTION, used on the
        // next line, only checks the exception's type.
        try {
            // The base list holds only Inner Sphere, so position 1 is past its end.
            s->CmboBase_Click(1); // a stored Clan design
            QFAIL("no failure");
        } catch (const KError& e) {
            QCOMPARE(e.number(), int(KError::InvalidPropertyValue));
        }
        QVERIFY_THROWS_EXCEPTION(KError, s->CmboEng_Click(DesignSheet::XLFusion)); // at level 1
    }
    // The flag is lowered by the scope even after two throws inside it, and the base selector is
    // still at position 0.
    QVERIFY(!s->loading());
    QCOMPARE(s->CmboBase().index(), 0);
}

void TestDesignSheet::resetReturnsToTheDefaults_data() {
    QTest::addColumn<ResetFrom>("from");
    QTest::addColumn<int>("cruise");
    // Reset leaves the cruising speed alone unless the type changes: a Tracked design keeps it
    // (rating 30 at 5 tons), a VTOL comes back through the type change with the default.
    // clang-format off
    QTest::newRow("50 tons, cruise 6, armour")          << ResetFrom::FastHeavyTracked  << 6;
    QTest::newRow("named VTOL, level 2, XL, armour")    << ResetFrom::NamedVtolAtLevel2 << 1;
    QTest::newRow("fusion engine, turret")              << ResetFrom::FusionWithTurret  << 1;
    // clang-format on
}

void TestDesignSheet::resetReturnsToTheDefaults() {
    QFETCH(ResetFrom, from);
    QFETCH(int, cruise);
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    // Each case moves the design away from the defaults in a different way: heavy and armoured, a
    // named VTOL at level 2 with rotor and side armour, or Fusion with a turret.
    switch (from) {
    case ResetFrom::FastHeavyTracked:
        stepToTons(*s, 50);
        stepToCruise(*s, 6);
        s->PButAddATon_Click();
        break;
    case ResetFrom::NamedVtolAtLevel2:
        s->CmboType_Click(DesignSheet::VTOL);
        s->CmboLevel_Click(1);
        s->CmboEng_Click(DesignSheet::XLFusion);
        stepToTons(*s, 20);
        s->scrlVTOLRotor(Spin::Up);
        s->scrlVTOLSide(Spin::Up);
        s->TName_Change(QStringLiteral("Bird"));
        break;
    case ResetFrom::FusionWithTurret:
        s->CmboEng_Click(DesignSheet::Fusion);
        s->CBoxTurret_Click(true);
        break;
    }
    s->PButReset_Click();

    // The reference design shares ui, so a message from either sheet would make the check at the
    // end fail.
    auto defaults = newDesign(m_catalogue, ui);
    stepToCruise(*defaults, cruise);
    // Reset must leave the design equal to a fresh one whose cruise has been stepped to the row's
    // value. The caption goes back to Untitled and the design stays unsaved.
    QVERIFY(s->sameDesign(*defaults));
    QCOMPARE(s->caption(), QStringLiteral("Untitled"));
    QVERIFY(!s->wSaved());
    QVERIFY(ui.messages.isEmpty());
}

void TestDesignSheet::servicesOfADesign() {
    ScriptedUi ui;
    // A design without a window has nowhere to be saved: asking is a programming error that
    // shows at once, never a save that silently wrote nothing.
    auto headless = newDesign(m_catalogue, ui);
    headless->TName_Change(QStringLiteral("Hunter"));
    // zDoSave on a sheet from newDesign throws std::logic_error instead of returning.
    QVERIFY_THROWS_EXCEPTION(std::logic_error, headless->zDoSave());

    // A window's design tells its services when the selected list is emptied (the statistics
    // graph), also after an undo put an older state back.
    StoringServices services(m_catalogue, ui);
    // This sheet is built over StoringServices, which counts how many times the graph is cleared.
    DesignSheet s(services);
    s.loadNewDesign();
    // The snapshot is taken before the turret change, and restore puts it back, which stands in
    // for the undo the comment above describes.
    const DesignSnapshot before(s);
    s.CBoxTurret_Click(true);
    s.restore(before);
    // Only the change in the count is checked, so clears during loadNewDesign or restore do not
    // matter.
    const int cleared = services.clearedGraphs;
    s.zClearWeapons();
    QCOMPARE(services.clearedGraphs, cleared + 1);
    QCOMPARE(ui.unscripted, 0);
}

// Editing the name sets the caption and marks the design unsaved. Closing it then asks the Save
// me? Yes/No question, and No lets the window close with wNoUnload false.
void TestDesignSheet::nameEditAndClosing() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    s->TName_Change(QStringLiteral("Hunter"));
    QCOMPARE(s->caption(), QStringLiteral("Hunter"));
    QVERIFY(!s->wSaved());
    // The answer is scripted before Form_Unload because Form_Unload asks its question during the
    // call.
    ui.answer(MsgAnswer::No);
    QVERIFY(s->Form_Unload());
    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages[0].text, QStringLiteral("This vehicle is not saved, would you like to save it?"));
    QCOMPARE(ui.messages[0].title, QStringLiteral("Save me?"));
    QCOMPARE(ui.messages[0].icon, MsgIcon::Question);
    QCOMPARE(ui.messages[0].buttons, MsgButtons::YesNo);
    QVERIFY(!s->wNoUnload());
}

// A name of spaces only counts as no name. Answering Yes to the save question runs validation,
// which shows a second message, keeps the window open and sets wNoUnload.
void TestDesignSheet::closeYesWithEmptyNameStays() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    s->TName_Change(QStringLiteral("   "));
    ui.answer(MsgAnswer::Yes);
    QVERIFY(!s->Form_Unload());
    QVERIFY(s->wNoUnload());
    QCOMPARE(ui.messages.size(), 2);
    QCOMPARE(ui.messages[1].text, QStringLiteral("You need to enter a name for this vehicle."));
    QCOMPARE(ui.messages[1].title, QStringLiteral("Need a name"));
    QCOMPARE(ui.messages[1].icon, MsgIcon::Information);
    QCOMPARE(ui.messages[1].buttons, MsgButtons::Ok);
    // The focus request is handed out once: the first take returns true and the second false.
    QVERIFY(s->takeNameFocusRequest());
    QVERIFY(!s->takeNameFocusRequest());
    // The next attempt starts afresh.
    s->setWSaved(true);
    QVERIFY(s->Form_Unload());
    QVERIFY(!s->wNoUnload());
}

// Clicking the Design tab leaves the design saved. Clicking Equipment hides the buttons below the
// tabs and marks the design unsaved.
void TestDesignSheet::tabs() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    QVERIFY(s->belowTabButtonsVisible());
    s->tabVhl_Click(DesignSheet::TabDesign);
    QVERIFY(s->belowTabButtonsVisible());
    QVERIFY(s->wSaved());
    s->tabVhl_Click(DesignSheet::TabEquipment);
    QVERIFY(!s->belowTabButtonsVisible());
    QVERIFY(!s->wSaved()); // the totals were recomputed
    QCOMPARE(s->tabVhl(), int(DesignSheet::TabEquipment));
}

void TestDesignSheet::validation_data() {
    // A new design has 3 tons free; "load" tons of equipment take them.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("load");
    QTest::addColumn<QString>("free");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("title");
    // The gift text is appended after the overweight amount and compared exactly. The rows show
    // overweight up to 1 ton passing with this message and 1.25 failing.
    const QString gift =
        QStringLiteral(" tons, but falls under the one ton 'Vehicle Kestrum Tonnage Gift'. The vehicle is "
                       "valid. The gift is "
                       "created for poorly templated stock vehicles made by people who can't add.");
    const QString over = QStringLiteral("This vehicle is overweight by ");
    // clang-format off
    QTest::newRow("blank name") << "   "      << ""     << "3"     << false << "You need to enter a name for this vehicle." << "Need a name";
    // Exactly 0 tons free passes with no message.
    QTest::newRow("free 0")     << "Hunter"   << "3"    << "0"     << true  << ""                                 << "";
    QTest::newRow("free 2.5")   << "Hunter"   << "0.5"  << "2.5"   << true  << ""                                 << "";
    QTest::newRow("gift 0.25")  << "Hunter"   << "3.25" << "-0.25" << true  << over + "0.25" + gift               << "Within 'Gift' Range";
    QTest::newRow("gift 0.5")   << "Hunter"   << "3.5"  << "-0.5"  << true  << over + "0.5" + gift                << "Within 'Gift' Range";
    QTest::newRow("gift 1")     << "Hunter"   << "4"    << "-1"    << true  << over + "1" + gift                  << "Within 'Gift' Range";
    // Spaces around a name are accepted, unlike a name made only of spaces. At 1.25 tons over the
    // limit, the title is Overweight and the design fails.
    QTest::newRow("over 1.25")  << " Hunter " << "4.25" << "-1.25" << false << over + "1.25 tons."                << "Overweight";
    // clang-format on
}

void TestDesignSheet::validation() {
    QFETCH(QString, name);
    QFETCH(QString, load);
    QFETCH(QString, free);
    QFETCH(bool, valid);
    QFETCH(QString, text);
    QFETCH(QString, title);
    // The item's fifth column is the row's load. The blank-name row has an empty load, and its
    // item is never added (see the isEmpty check below).
    m_catalogue.astrISWpns = {catalogueItem("1", "Load", "Equipment", "-", load, "-", "0")};
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    s->TName_Change(name);
    if (!load.isEmpty()) add(*s, QStringLiteral("Load"));
    QCOMPARE(s->LFreeTons().text(), free);
    // The verdict without a message, as the design window's summary reads it, is the same.
    const DesignSheet::Verdict verdict = s->validation();
    QCOMPARE(verdict.passes, valid);
    QCOMPARE(verdict.text, text);
    QCOMPARE(verdict.title, title);
    QVERIFY(ui.messages.isEmpty());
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

// Four Add-A-Ton clicks put 4 tons of armour onto 3 free tons: −1 is within the one-ton gift, so
// the design passes. One more front point makes 65, and −1.5 fails.
void TestDesignSheet::overweightThroughArmour() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    s->TName_Change(QStringLiteral("Brick"));
    for (int i = 0; i < 4; ++i)
        s->PButAddATon_Click();
    QCOMPARE(s->LFreeTons().text(), QStringLiteral("-1"));
    QVERIFY(s->zValidateVhl());
    s->scrlFArm(Spin::Up); // 65 points weigh 4.5 tons
    QCOMPARE(s->LFreeTons().text(), QStringLiteral("-1.5"));
    QVERIFY(!s->zValidateVhl());
    // The failure message is the last one shown; any earlier messages are not checked.
    QCOMPARE(ui.messages.last().text, QStringLiteral("This vehicle is overweight by 1.5 tons."));
}

// QTEST_GUILESS_MAIN runs the slots under a QCoreApplication, without any widgets.
QTEST_GUILESS_MAIN(TestDesignSheet)
#include "tst_designsheet.moc"
