// Undo and redo of a design: every kind of user action taken back and done again gives the whole
// sheet back (read-outs, selectors, both lists with their selection, visibility) without running
// a rule, and the design counts as saved exactly when it is back at the saved state.
#include "design/DesignFigures.h"
#include "design/DesignHistory.h"
#include "design/DesignSnapshot.h"
#include "design/TypedValue.h"
#include "ScriptedUi.h"
#include "tst_designsheet_fixture.h"

#include <QtTest>

#include <functional>

namespace {

enum class Action {
    Tonnage,
    Speed,
    Type,
    Level,
    Engine,
    ArmourPoints,
    AddATon,
    Turret,
    Name,
    AddItem,
    MoveItem,
    DeleteItem,
    Ammunition,
    Cargo,
    SortCarried,
    Reset,
};

void loadCatalogue(Catalogue& catalogue) {
    catalogue.astrISWpns = {
        catalogueItem("1", "LRM 10", "Missile", "4", "5", "12", "10"),
        catalogueItem("1", "Medium Laser", "Energy", "3", "1", "-", "8"),
        catalogueItem("1", "Cargo Space", "Equipment", "-", "0.5", "-", "-"),
        catalogueItem("2", "PPC", "Energy", "10", "7", "-", "50"),
    };
    catalogue.astrClanWpns.clear();
    catalogue.astrCustomWpns.clear();
}

int carried(const DesignSheet& s, const QString& name) {
    for (int i = 0; i < s.lvSelected().size(); ++i)
        if (s.lvSelected().at(i).name() == name) return i;
    return -1;
}

// A 40-ton turret carrier with a launcher and its ammunition, a laser and cargo, named.
std::unique_ptr<DesignSheet> carrier(const Catalogue& catalogue, ScriptedUi& ui) {
    auto s = newDesign(catalogue, ui);
    stepToTons(*s, 40);
    stepToCruise(*s, 3);
    s->CBoxTurret_Click(true);
    for (int i = 0; i < 3; ++i)
        s->scrlFArm(DesignSheet::Spin::Up);
    ui.chooseLocation("Turret");
    ui.typeAmount("2");
    add(*s, "LRM 10");
    ui.chooseLocation("Front Side");
    add(*s, "Medium Laser");
    ui.typeAmount("4");
    add(*s, "Cargo Space");
    s->TName_Change("Hunter");
    s->setLvAvailIndex(1);
    return s;
}

void run(Action action, DesignSheet& s, ScriptedUi& ui) {
    using Spin = DesignSheet::Spin;
    switch (action) {
    case Action::Tonnage:
        s.scrlTons(Spin::Up);
        break;
    case Action::Speed:
        s.scrlSpeed(Spin::Up);
        break;
    case Action::Type:
        s.CmboType_Click(DesignSheet::Wheeled);
        break;
    case Action::Level:
        s.CmboLevel_Click(1);
        break;
    case Action::Engine:
        s.CmboEng_Click(DesignSheet::Fusion);
        break;
    case Action::ArmourPoints:
        s.scrlLArm(Spin::Up);
        break;
    case Action::AddATon:
        s.PButAddATon_Click();
        break;
    case Action::Turret:
        s.CBoxTurret_Click(false);
        break;
    case Action::Name:
        s.TName_Change("Hunter II");
        break;
    case Action::AddItem:
        ui.chooseLocation("Rear Side");
        add(s, "Medium Laser");
        break;
    case Action::MoveItem:
        s.setLvSelectedIndex(carried(s, "Medium Laser"));
        ui.chooseLocation("Left Side");
        s.lvSelected_DblClick();
        break;
    case Action::DeleteItem:
        s.setLvSelectedIndex(carried(s, "Medium Laser"));
        s.PButDelete_Click();
        break;
    case Action::Ammunition:
        s.setLvSelectedIndex(carried(s, "LRM 10"));
        ui.typeAmount("1");
        s.PButAddAmmo_Click();
        break;
    case Action::Cargo:
        s.setLvSelectedIndex(carried(s, "Cargo Space"));
        ui.typeAmount("6");
        s.lvSelected_DblClick();
        break;
    case Action::SortCarried:
        s.lvSelected_ColumnClick(SelCol::Tonnage);
        break;
    case Action::Reset:
        s.PButReset_Click();
        break;
    }
}

// The whole design, figure by figure through the table of figures, judged here rather than by
// the sheet's own comparison; then what the user sees beyond the design: the selections and the
// available list.
void compareWhole(const DesignSheet& actual, const DesignSheet& expected) {
    for (const DesignFigure& figure : DesignFigures::all())
        QVERIFY2(
            figure.read(actual) == figure.read(expected),
            qPrintable(QStringLiteral("%1 is \"%2\", not \"%3\"")
                           .arg(QLatin1String(figure.control), figure.text(actual), figure.text(expected))));
    QCOMPARE(actual.lvSelectedIndex(), expected.lvSelectedIndex());
    QCOMPARE(actual.lvAvail(), expected.lvAvail());
    QCOMPARE(actual.lvAvailIndex(), expected.lvAvailIndex());
}

// One user action as the design window runs it: a snapshot before, the step recorded after.
void act(DesignSheet& s, DesignHistory& history, const std::function<void()>& action,
         DesignHistory::Join join = DesignHistory::Join::Separate, const QString& name = QString()) {
    DesignSnapshot before(s);
    action();
    history.recordAction(std::move(before), s, join, name);
}

} // namespace

Q_DECLARE_METATYPE(Action)

class TestDesignHistory : public QObject {
    Q_OBJECT
    Catalogue m_catalogue;
private Q_SLOTS:
    void init();
    void everyActionUndoesAndRedoes_data();
    void everyActionUndoesAndRedoes();
    void savedStateFollowsUndo();
    void nameTypingIsOneStep();
    void newActionForgetsRedo();
    void keepsTheLastTwoHundredSteps();
    void unchangedDesignIsNoStep();
    void refusedAdditionsAreNoSteps();
    void stepsKeepTheirNames();
    void typedValueIsOneStep();
};

void TestDesignHistory::init() {
    loadCatalogue(m_catalogue);
}

void TestDesignHistory::everyActionUndoesAndRedoes_data() {
    QTest::addColumn<Action>("action");
    // clang-format off
    QTest::newRow("tonnage")        << Action::Tonnage;
    QTest::newRow("speed")          << Action::Speed;
    QTest::newRow("type")           << Action::Type;
    QTest::newRow("level")          << Action::Level;
    QTest::newRow("engine")         << Action::Engine;
    QTest::newRow("armour points")  << Action::ArmourPoints;
    QTest::newRow("add a ton")      << Action::AddATon;
    QTest::newRow("turret")         << Action::Turret;
    QTest::newRow("name")           << Action::Name;
    QTest::newRow("add item")       << Action::AddItem;
    QTest::newRow("move item")      << Action::MoveItem;
    QTest::newRow("delete item")    << Action::DeleteItem;
    QTest::newRow("ammunition")     << Action::Ammunition;
    QTest::newRow("cargo")          << Action::Cargo;
    QTest::newRow("sort carried")   << Action::SortCarried;
    QTest::newRow("reset")          << Action::Reset;
    // clang-format on
}

void TestDesignHistory::everyActionUndoesAndRedoes() {
    QFETCH(Action, action);
    ScriptedUi ui;
    auto s = carrier(m_catalogue, ui);
    DesignHistory history;
    const DesignSheet before = *s;
    act(*s, history, [&] { run(action, *s, ui); });
    const DesignSheet after = *s;
    QVERIFY2(!after.sameDesign(before), "the action changes the design");
    QCOMPARE(history.undoCount(), 1);

    // Nothing is asked, shown or recalculated on the way back and forth.
    const qsizetype statusTexts = ui.statusTexts.size();
    const qsizetype messages = ui.messages.size();
    QVERIFY(history.undo(*s));
    compareWhole(*s, before);
    QVERIFY(!history.canUndo());
    QVERIFY(history.redo(*s));
    compareWhole(*s, after);
    QVERIFY(history.undo(*s));
    compareWhole(*s, before);
    QCOMPARE(ui.statusTexts.size(), statusTexts);
    QCOMPARE(ui.messages.size(), messages);
    QCOMPARE(ui.unscripted, 0);
}

void TestDesignHistory::savedStateFollowsUndo() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    DesignHistory history;
    history.markSaved(*s);
    act(*s, history, [&] { s->scrlTons(DesignSheet::Spin::Up); });
    act(*s, history, [&] { s->scrlSpeed(DesignSheet::Spin::Up); });
    QVERIFY(!s->wSaved());
    QVERIFY(history.undo(*s));
    QVERIFY(!s->wSaved());
    QVERIFY(history.undo(*s));
    QVERIFY(s->wSaved());
    QVERIFY(history.redo(*s));
    QVERIFY(!s->wSaved());
    // Saved half way: that state is the saved one from now on.
    history.markSaved(*s);
    QVERIFY(history.undo(*s));
    QVERIFY(!s->wSaved());
    QVERIFY(history.redo(*s));
    QVERIFY(s->wSaved());

    // Stepped away and back by actions rather than undo: saved again once it is the same design.
    act(*s, history, [&] { s->scrlSpeed(DesignSheet::Spin::Up); });
    history.noteSavedState(*s);
    QVERIFY(!s->wSaved());
    act(*s, history, [&] { s->scrlSpeed(DesignSheet::Spin::Down); });
    QVERIFY(!s->wSaved()); // the rules mark every recalculated design unsaved
    history.noteSavedState(*s);
    QVERIFY(s->wSaved());
    // A design the action marked saved (a save, a retrieval) is the saved state from then on.
    act(*s, history, [&] { s->scrlTons(DesignSheet::Spin::Up); });
    s->setWSaved(true);
    history.noteSavedState(*s);
    QVERIFY(history.undo(*s));
    QVERIFY(!s->wSaved());
}

void TestDesignHistory::nameTypingIsOneStep() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    DesignHistory history;
    for (const char* text : {"H", "Hu", "Hun"})
        act(
            *s, history, [&] { s->TName_Change(text); }, DesignHistory::Join::TypingName);
    act(*s, history, [&] { s->scrlTons(DesignSheet::Spin::Up); });
    act(
        *s, history, [&] { s->TName_Change("Hunt"); }, DesignHistory::Join::TypingName);
    QCOMPARE(history.undoCount(), 3);
    QVERIFY(history.undo(*s));
    QCOMPARE(s->TName(), QStringLiteral("Hun"));
    QVERIFY(history.undo(*s));
    QVERIFY(history.undo(*s));
    QCOMPARE(s->TName(), QString());
}

void TestDesignHistory::newActionForgetsRedo() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    DesignHistory history;
    act(*s, history, [&] { s->scrlTons(DesignSheet::Spin::Up); });
    QVERIFY(history.undo(*s));
    QVERIFY(history.canRedo());
    act(*s, history, [&] { s->scrlSpeed(DesignSheet::Spin::Up); });
    QVERIFY(!history.canRedo());
    QVERIFY(!history.redo(*s));
}

void TestDesignHistory::keepsTheLastTwoHundredSteps() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    DesignHistory history;
    for (int i = 0; i < 205; ++i)
        act(*s, history, [&] { s->TName_Change(QString::number(i)); });
    QCOMPARE(history.undoCount(), DesignHistory::kDefaultLimit);
    while (history.undo(*s)) {
    }
    // The oldest steps are gone: the name of step 5 is as far back as undo reaches.
    QCOMPARE(s->TName(), QStringLiteral("4"));
}

void TestDesignHistory::unchangedDesignIsNoStep() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    DesignHistory history;
    // At 5 tons the down arrow changes nothing; sorting the available list is no design change.
    act(*s, history, [&] { s->scrlTons(DesignSheet::Spin::Down); });
    act(*s, history, [&] { s->lvAvail_ColumnClick(AvailCol::Heat); });
    act(*s, history, [&] { s->setLvAvailIndex(1); });
    QVERIFY(!history.canUndo());
}

// A full design refuses an item, a new ammunition row, cargo, an XL engine and Ferro-Fiberous
// armour with "Cannot add": nothing changed, so there is nothing to take back, and the first undo
// takes back the last item added.
void TestDesignHistory::refusedAdditionsAreNoSteps() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    s->CmboLevel_Click(1);
    DesignHistory history;
    ui.chooseLocation("Front Side");
    ui.typeAmount("");
    act(*s, history, [&] { add(*s, "LRM 10"); });
    for (int i = 0; i < 5; ++i) {
        ui.chooseLocation("Front Side");
        act(*s, history, [&] { add(*s, "Medium Laser"); });
    }
    QCOMPARE(s->zGetItemCount(), s->wMaxItems());
    QCOMPARE(history.undoCount(), 6);
    const DesignSheet full = *s;

    act(*s, history, [&] { add(*s, "Medium Laser"); });
    ui.typeAmount("1");
    act(*s, history, [&] {
        s->setLvSelectedIndex(carried(*s, "LRM 10"));
        s->PButAddAmmo_Click();
    });
    act(*s, history, [&] { add(*s, "Cargo Space"); });
    act(*s, history, [&] { s->CmboEng_Click(DesignSheet::XLFusion); });
    act(*s, history, [&] { s->CmboArm_Click(DesignSheet::FerroFiberous); });
    QCOMPARE(ui.messages.size(), 5);
    for (const ScriptedUi::Message& m : std::as_const(ui.messages))
        QCOMPARE(m.title, QStringLiteral("Cannot add"));
    QVERIFY(s->sameDesign(full));
    QCOMPARE(history.undoCount(), 6);
    QVERIFY(history.undo(*s));
    QCOMPARE(s->lvSelected().size(), 5);
}

// Each step keeps the name it was made with on its way to redo and back; a run of keystrokes in
// the name keeps the name of its first.
void TestDesignHistory::stepsKeepTheirNames() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    DesignHistory history;
    QCOMPARE(history.undoName(), QString());
    act(
        *s, history, [&] { s->scrlTons(DesignSheet::Spin::Up); }, DesignHistory::Join::Separate, "Tonnage");
    act(
        *s, history, [&] { s->TName_Change("H"); }, DesignHistory::Join::TypingName, "Name");
    act(
        *s, history, [&] { s->TName_Change("Hu"); }, DesignHistory::Join::TypingName, "Name again");
    ui.chooseLocation("Front Side");
    act(
        *s, history, [&] { add(*s, "Medium Laser"); }, DesignHistory::Join::Separate, "Add Medium Laser");
    // A name given to an action that changed nothing names no step.
    act(
        *s, history,
        [&] {
            s->scrlTons(DesignSheet::Spin::Down);
            s->scrlTons(DesignSheet::Spin::Up);
        },
        DesignHistory::Join::Separate, "Nothing");
    QCOMPARE(history.undoName(), QStringLiteral("Add Medium Laser"));
    QCOMPARE(history.redoName(), QString());
    QVERIFY(history.undo(*s));
    QCOMPARE(history.undoName(), QStringLiteral("Name"));
    QCOMPARE(history.redoName(), QStringLiteral("Add Medium Laser"));
    QVERIFY(history.undo(*s));
    QCOMPARE(history.undoName(), QStringLiteral("Tonnage"));
    QCOMPARE(history.redoName(), QStringLiteral("Name"));
    QVERIFY(history.redo(*s));
    QVERIFY(history.redo(*s));
    QCOMPARE(history.undoName(), QStringLiteral("Add Medium Laser"));
    QCOMPARE(history.redoName(), QString());
}

// Thirty armour points typed are thirty steps of the rule and one step to undo.
void TestDesignHistory::typedValueIsOneStep() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    DesignHistory history;
    const DesignFigure& front = *DesignFigures::byControl(QStringLiteral("LFArm"));
    act(*s, history, [&] { QCOMPARE(TypedValue::stepTo(*s, front, "30").steps, 30); });
    act(*s, history, [&] { TypedValue::stepTo(*s, front, "12"); });
    QCOMPARE(s->LFArm().text(), QStringLiteral("12"));
    QCOMPARE(history.undoCount(), 2);
    QVERIFY(history.undo(*s));
    QCOMPARE(s->LFArm().text(), QStringLiteral("30"));
    QVERIFY(history.undo(*s));
    QCOMPARE(s->LFArm().text(), QStringLiteral("0"));
    QCOMPARE(s->LArm().text(), QStringLiteral("0"));
    QVERIFY(!history.canUndo());
}

QTEST_GUILESS_MAIN(TestDesignHistory)
#include "tst_designhistory.moc"
