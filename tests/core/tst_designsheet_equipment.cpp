// The equipment tab: the available list, the item count and its limit, adding, moving and
// deleting items, ammunition, cargo, sorting and the weapon totals.
#include "catalogue/WeaponData.h"
#include "platform/Log.h"
#include "platform/Program.h"
#include "ScriptedUi.h"
#include "tst_designsheet_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using Spin = DesignSheet::Spin;

namespace {

// Arguments go through unchanged in the catalogue's column order: level, name, type, heat, tons,
// shots, combat value.
CatalogueRow item(const QString& level, const QString& name, const QString& type, const QString& heat,
                  const QString& ton, const QString& shots, const QString& cv) {
    return catalogueItem(level, name, type, heat, ton, shots, cv);
}

// A small Inner Sphere catalogue; the Clan and Custom tables stay empty.
void loadFixtureCatalogue(Catalogue& catalogue) {
    // Ten rows are level 1, PPC is level 2 and Odd Gun is level 3. The two Equipment rows are
    // placed in Body without a location prompt. The "-" heat on Cold Missile and the "1d6" combat
    // value on Odd Gun are the non-numeric cases that combatValue checks.
    catalogue.astrISWpns = {
        item("1", "AC/20", "Ballistic", "7", "14", "5", "20"),
        item("1", "Machine Gun", "Ballistic", "0", "0.5", "200", "5"),
        item("1", "Flamer", "Energy", "-", "1", "-", "5"),
        item("1", "Medium Laser", "Energy", "3", "1", "-", "8"),
        item("1", "Test Laser", "Energy", "4", "2", "-", "10"),
        item("2", "PPC", "Energy", "10", "7", "-", "50"),
        item("1", "Cargo Space", "Equipment", "-", "0.5", "-", "-"),
        item("1", "Searchlight", "Equipment", "-", "0.5", "-", "0"),
        item("1", "Cold Missile", "Missile", "-", "2", "-", "10"),
        item("1", "LRM 10", "Missile", "4", "5", "12", "10"),
        item("1", "Rocket Pod", "Missile", "4", "2", "-", "10"),
        item("3", "Odd Gun", "Ballistic", "2", "1", "-", "1d6"),
    };
    catalogue.astrClanWpns.clear();
    catalogue.astrCustomWpns.clear();
}

// Returns the first row with that name, or −1 when there is none. With two "LRM 10" rows, the
// first one's index is returned.
int selectedRow(const DesignSheet& s, const QString& name) {
    for (int i = 0; i < s.lvSelected().size(); ++i)
        if (s.lvSelected().at(i).name() == name) return i;
    return -1;
}

QStringList names(const DesignSheet& s) {
    QStringList list;
    for (const ListRow& row : s.lvSelected())
        list.append(row.name());
    return list;
}

// The limit message is compared verbatim, with CRLF breaks; %1 receives the item limit.
const QString kFerror = QStringLiteral(
    "You cannot add this item because you have gone over the limit for max items on this vehicle.\r\n"
    "The maximum it can carry is %1.\r\n\r\n"
    "Remember, each weapon or equipment item counts as one item towards your total item count, all ammo of "
    "the same type (ie all LRM20 ammo) counts as one item.\r\n"
    "XL Engines and Ferror Fibrous armour each count as two items.");

QString ferror(int max) {
    return kFerror.arg(max);
}

// Gives the same message with the armour spelled Ferro Fibrous. Refusals of ammunition and cargo
// below expect this spelling; engine, armour and plain item refusals expect the other.
QString ferro(int max) {
    return ferror(max).replace(QStringLiteral("Ferror Fibrous"), QStringLiteral("Ferro Fibrous"));
}

} // namespace

class TestEquipment : public QObject {
    Q_OBJECT
    Catalogue m_catalogue;
private Q_SLOTS:
    void init();
    void availableList();
    void equipmentGoesToBody();
    void locationsOffered();
    void combatValue_data();
    void combatValue();
    void combatValueFollowsTheTonnage();
    void cancelledLocationAddsNothing();
    void ammunitionGrowsOneRow();
    void ammunitionRounding_data();
    void ammunitionRounding();
    void cancelledAmmunitionKeepsWeapon();
    void ammunitionAmountsBelowOne();
    void ammunitionTakenOff_data();
    void ammunitionTakenOff();
    void ammunitionNotANumber();
    void ammunitionRefusedByLimitAfterWeapon();
    void addAmmoButton();
    void itemLimit();
    void itemLimitAfterLoweredTonnage();
    void levelChangeKeepsRebuiltEntries_data();
    void levelChangeKeepsRebuiltEntries();
    void cargo();
    void cargoLimit();
    void deleteRows();
    void relocate();
    void sortByColumn();
    void sortIgnoresCaseAndKeepsTies();
    void totals();
    void turretBoxEmptiesListAndTotals();
    void typeAndLevelEmptyList();
    void designsReadTheirOwnCatalogue();
};

// QtTest calls this before every slot, so a slot that replaces the weapon table, such as
// sortIgnoresCaseAndKeepsTies, leaves nothing behind for the next.
void TestEquipment::init() {
    loadFixtureCatalogue(m_catalogue);
}

void TestEquipment::availableList() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    QCOMPARE(availRow(*s, "PPC"), -1);
    QCOMPARE(availRow(*s, "Odd Gun"), -1);
    // Level index 0 lists the ten level-1 rows. Index 1 adds the level-2 PPC, and index 2 adds Odd
    // Gun, making 12.
    QCOMPARE(s->lvAvail().size(), 10);
    // Filling the list sets one status line and then clears it. The pointer shows busy first and
    // arrow last.
    QCOMPARE(ui.statusTexts, (QStringList{"Getting IS level 1 equipment...", ""}));
    QCOMPARE(ui.pointers.first(), Pointer::Busy);
    QCOMPARE(ui.pointers.last(), Pointer::Arrow);
    const ListRow& laser = s->lvAvail().at(availRow(*s, "Medium Laser"));
    QCOMPARE(laser.sub(SelCol::Type), QStringLiteral("Energy"));
    QCOMPARE(laser.sub(AvailCol::CV), QStringLiteral("8"));
    s->CmboLevel_Click(1);
    QVERIFY(availRow(*s, "PPC") >= 0);
    QCOMPARE(availRow(*s, "Odd Gun"), -1);
    // Every change of level refills the list and sets the status line again, so the third status
    // text names level 2.
    QCOMPARE(ui.statusTexts.at(2), QStringLiteral("Getting IS level 2 equipment..."));
    s->CmboLevel_Click(2);
    QCOMPARE(s->lvAvail().size(), 12);
}

// An Equipment-type item asks no location and always goes to Body.
void TestEquipment::equipmentGoesToBody() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    add(*s, "Searchlight");
    QVERIFY(ui.locationRequests.isEmpty());
    QCOMPARE(s->lvSelected().size(), 1);
    const ListRow& row = s->lvSelected().first();
    QCOMPARE(row.sub(SelCol::Location), QStringLiteral("Body"));
    QCOMPARE(row.sub(SelCol::CV), QStringLiteral("0"));
    QCOMPARE(row.sub(SelCol::Cost), QStringLiteral("1000"));
    QCOMPARE(row.sub(SelCol::Tonnage), QStringLiteral("0.5"));
    QCOMPARE(s->wItemCount(), 0); // counted before the addition
    // 5 tons − 2 allocated − 0.5 for the searchlight = 2.5.
    QCOMPARE(s->LFreeTons().text(), QStringLiteral("2.5"));
}

void TestEquipment::locationsOffered() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    // With the turret ticked, a fifth location, Turret, is offered. Without it, and for a VTOL,
    // four are offered.
    s->CBoxTurret_Click(true);
    ui.chooseLocation("Turret");
    add(*s, "Medium Laser");
    QCOMPARE(ui.locationRequests.size(), 1);
    QCOMPARE(ui.locationRequests[0].itemName, QStringLiteral("Medium Laser"));
    QCOMPARE(ui.locationRequests[0].locations,
             (QStringList{"Front Side", "Right Side", "Left Side", "Rear Side", "Turret"}));
    QCOMPARE(s->lvSelected().first().sub(SelCol::Location), QStringLiteral("Turret"));
    s->CBoxTurret_Click(false);
    ui.chooseLocation("Front Side");
    add(*s, "Medium Laser");
    QCOMPARE(ui.locationRequests[1].locations.size(), 4);
    s->CmboType_Click(DesignSheet::VTOL);
    ui.chooseLocation("Front Side");
    add(*s, "Medium Laser");
    QCOMPARE(ui.locationRequests[2].locations.size(), 4);
}

void TestEquipment::combatValue_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("cv");
    // clang-format off
    QTest::newRow("missile heat 4")   << "Rocket Pod"   << "170";
    QTest::newRow("energy heat 4")    << "Test Laser"   << "10";
    QTest::newRow("missile heat -")   << "Cold Missile" << "10";
    QTest::newRow("ballistic heat 0") << "Machine Gun"  << "5";
    QTest::newRow("not a number")     << "Odd Gun"      << "1d6";
    // clang-format on
}

void TestEquipment::combatValue() {
    QFETCH(QString, name);
    QFETCH(QString, cv);
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    // Level index 2 makes the level-3 Odd Gun available.
    s->CmboLevel_Click(2);
    stepToTons(*s, 40);
    ui.chooseLocation("Front Side");
    ui.typeAmount(""); // the machine gun asks for ammunition
    add(*s, name);
    QCOMPARE(s->lvSelected().first().sub(SelCol::CV), cv);
}

void TestEquipment::combatValueFollowsTheTonnage() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    s->CmboLevel_Click(2);
    stepToTons(*s, 20);
    // Only the four weapons that need a location consume a queued choice; the searchlight goes to
    // Body.
    for (int i = 0; i < 4; ++i)
        ui.chooseLocation("Front Side");
    // One ton of machine gun ammunition adds a "Machine Gun ammo" row whose combat value is "-".
    ui.typeAmount("1");
    for (const char* name : {"Rocket Pod", "Test Laser", "Machine Gun", "Odd Gun", "Searchlight"})
        add(*s, QLatin1String(name));
    const auto combatValues = [&s] {
        QStringList out;
        for (const ListRow& row : s->lvSelected())
            out.append(row.name() + QLatin1Char('=') + row.sub(SelCol::CV));
        return out;
    };
    // W + T x H at the tonnage of the moment: only the rocket pod's heat of 4 raises it.
    QCOMPARE(combatValues(), (QStringList{"Rocket Pod=90", "Test Laser=10", "Machine Gun=5",
                                          "Machine Gun ammo=-", "Odd Gun=1d6", "Searchlight=0"}));
    // Changing the tonnage recomputes the combat values already in the list: at 20 tons the pod
    // had 10 + 20 × 4 = 90.
    stepToTons(*s, 40);
    QCOMPARE(combatValues().first(), QStringLiteral("Rocket Pod=170"));
    QCOMPARE(combatValues().mid(1), (QStringList{"Test Laser=10", "Machine Gun=5", "Machine Gun ammo=-",
                                                 "Odd Gun=1d6", "Searchlight=0"}));
    // number() reads the cell as a value, so the text "170" is also the number 170.
    QCOMPARE(s->lvSelected().first().number(SelCol::CV), 170.0);
    stepToTons(*s, 5);
    // At 5 tons: 10 + 5 × 4 = 30.
    QCOMPARE(combatValues().first(), QStringLiteral("Rocket Pod=30"));
}

void TestEquipment::cancelledLocationAddsNothing() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    s->setWSaved(true);
    // Choosing "NONE" cancels the add. Nothing is added and the saved flag is kept.
    ui.chooseLocation("NONE");
    add(*s, "Medium Laser");
    QVERIFY(s->lvSelected().isEmpty());
    QVERIFY(s->wSaved());
    // No row chosen in the available list: nothing at all.
    s->setLvAvailIndex(-1);
    s->zAddWeapon();
    // With no available row chosen, zAddWeapon returns before asking, so the request count stays
    // at the first one.
    QCOMPARE(ui.locationRequests.size(), 1);
}

void TestEquipment::ammunitionGrowsOneRow() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    // Ammunition tons times shots per ton gives the shots: 2 × 12 = 24. Columns that do not apply
    // to ammunition are "-".
    stepToTons(*s, 30); // 11 items at most
    ui.chooseLocation("Front Side");
    ui.typeAmount("2");
    add(*s, "LRM 10");
    QCOMPARE(ui.amountRequests.size(), 1);
    QCOMPARE(ui.amountRequests[0].caption, QStringLiteral("Add Ammo"));
    QCOMPARE(ui.amountRequests[0].description,
             QStringLiteral("Tons of ammunition for LRM 10 (12 shots a ton)"));
    // The first prompt for a weapon offers no earlier value.
    QVERIFY(!ui.amountRequests[0].keptValue.has_value());
    QCOMPARE(names(*s), (QStringList{"LRM 10", "LRM 10 ammo"}));
    const ListRow ammo = s->lvSelected().at(1);
    QCOMPARE(ammo.sub(SelCol::Type), QStringLiteral("Ammo"));
    QCOMPARE(ammo.sub(SelCol::Tonnage), QStringLiteral("2"));
    QCOMPARE(ammo.sub(SelCol::Shots), QStringLiteral("24"));
    QCOMPARE(ammo.sub(SelCol::Location), QStringLiteral("Body"));
    for (int k : {SelCol::Heat, SelCol::Damage, SelCol::Minimum, SelCol::Short, SelCol::Medium, SelCol::Long,
                  SelCol::Criticals, SelCol::CV, SelCol::Cost})
        QCOMPARE(ammo.sub(k), QStringLiteral("-"));
    QCOMPARE(s->dblItemTons(), 7.0);

    ui.chooseLocation("Rear Side");
    ui.typeAmount("1");
    add(*s, "LRM 10");
    // A second LRM 10 does not get its own ammunition row. Its ton is merged into the existing row
    // (3 tons, 36 shots), and the weapon is appended after it.
    QCOMPARE(names(*s), (QStringList{"LRM 10", "LRM 10 ammo", "LRM 10"}));
    QCOMPARE(s->lvSelected().at(1).sub(SelCol::Tonnage), QStringLiteral("3"));
    QCOMPARE(s->lvSelected().at(1).sub(SelCol::Shots), QStringLiteral("36"));
    // 5 + 2 + 5 + 1 = 13 tons.
    QCOMPARE(s->dblItemTons(), 13.0);
}

void TestEquipment::ammunitionRounding_data() {
    // The typed text is read as a number first and then rounded: "1.0" is one ton.
    QTest::addColumn<QString>("weapon");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("tons");
    QTest::addColumn<QString>("shots");
    // clang-format off
    QTest::newRow("whole tons")           << "AC/20"       << "1.2"  << "2"   << "10";
    QTest::newRow("whole stays")          << "AC/20"       << "3"    << "3"   << "15";
    QTest::newRow("whole with a point")   << "AC/20"       << "1.0"  << "1"   << "5";
    QTest::newRow("trailing zeros")       << "AC/20"       << "2.00" << "2"   << "10";
    QTest::newRow("just above whole")     << "AC/20"       << "2.01" << "3"   << "15";
    // Machine gun ammunition rounds up to half tons at 200 shots a ton: 0.3 → 0.5 → 100 shots.
    QTest::newRow("machine gun half")     << "Machine Gun" << "0.3"  << "0.5" << "100";
    QTest::newRow("machine gun .5")       << "Machine Gun" << ".5"   << "0.5" << "100";
    QTest::newRow("machine gun 1.0")      << "Machine Gun" << "1.0"  << "1"   << "200";
    QTest::newRow("machine gun 1.50")     << "Machine Gun" << "1.50" << "1.5" << "300";
    // clang-format on
}

void TestEquipment::ammunitionRounding() {
    QFETCH(QString, weapon);
    QFETCH(QString, typed);
    QFETCH(QString, tons);
    QFETCH(QString, shots);
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    stepToTons(*s, 40);
    ui.chooseLocation("Front Side");
    ui.typeAmount(typed);
    add(*s, weapon);
    const int row = selectedRow(*s, weapon + " ammo");
    QVERIFY(row >= 0);
    QCOMPARE(s->lvSelected().at(row).sub(SelCol::Tonnage), tons);
    QCOMPARE(s->lvSelected().at(row).sub(SelCol::Shots), shots);
}

void TestEquipment::cancelledAmmunitionKeepsWeapon() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    stepToTons(*s, 20);
    ui.chooseLocation("Front Side");
    ui.typeAmount("");
    // An empty amount keeps the weapon and adds no ammunition row.
    add(*s, "LRM 10");
    QCOMPARE(names(*s), QStringList{"LRM 10"});
    QCOMPARE(s->dblItemTons(), 5.0);
    // A missile that takes no ammunition asks nothing.
    ui.chooseLocation("Front Side");
    // A missile whose shots are "-" raises no amount prompt, so the request count stays at 1.
    add(*s, "Rocket Pod");
    QCOMPARE(ui.amountRequests.size(), 1);
    QCOMPARE(s->dblItemTons(), 7.0);
    QCOMPARE(ui.unscripted, 0);
}

void TestEquipment::ammunitionAmountsBelowOne() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    stepToTons(*s, 20);
    // A new row needs an amount above 0; the weapon stays and the totals follow it.
    ui.chooseLocation("Front Side");
    // An amount of 0 or below on a new weapon adds the weapon alone. Two LRM 10s weigh 10 tons.
    ui.typeAmount("0");
    add(*s, "LRM 10");
    ui.chooseLocation("Front Side");
    ui.typeAmount("-2");
    add(*s, "LRM 10");
    QCOMPARE(names(*s), (QStringList{"LRM 10", "LRM 10"}));
    QCOMPARE(s->dblItemTons(), 10.0);

    // On an existing row a negative amount takes ammunition off, but never all of it.
    s->setLvSelectedIndex(0);
    ui.typeAmount("3");
    // With no ammunition row yet, the button appends one at index 2, after both weapons.
    s->PButAddAmmo_Click();
    ui.typeAmount("-1");
    s->PButAddAmmo_Click();
    // 3 − 1 = 2 tons, giving 24 shots.
    QCOMPARE(s->lvSelected().at(2).sub(SelCol::Tonnage), QStringLiteral("2"));
    QCOMPARE(s->lvSelected().at(2).sub(SelCol::Shots), QStringLiteral("24"));
    // −2 would empty the row and −5 would go below zero. Both are refused without a message.
    ui.typeAmount("-2");
    s->PButAddAmmo_Click();
    ui.typeAmount("-5");
    s->PButAddAmmo_Click();
    QCOMPARE(s->lvSelected().at(2).sub(SelCol::Tonnage), QStringLiteral("2"));
    // 10 for the two weapons + 2 for the ammunition.
    QCOMPARE(s->dblItemTons(), 12.0);
    QVERIFY(ui.messages.isEmpty());

    // An amount that rounds to no tons at all is told so and changes nothing.
    ui.typeAmount("0.00001");
    s->PButAddAmmo_Click();
    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages.at(0).text,
             QStringLiteral("An amount of 0.00001 gives 0 tons, so it is not taken."));
    QCOMPARE(ui.messages.at(0).title, QStringLiteral("Add Ammo"));
    QCOMPARE(s->lvSelected().at(2).sub(SelCol::Tonnage), QStringLiteral("2"));
}

void TestEquipment::ammunitionTakenOff_data() {
    // A negative amount is rounded by its size in the same steps as a positive one.
    QTest::addColumn<QString>("weapon");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("tons");
    // clang-format off
    QTest::newRow("half a ton off")          << "AC/20"       << "3"   << "-0.5" << "2";
    QTest::newRow("one ton with a point")    << "AC/20"       << "3"   << "-1.0" << "2";
    QTest::newRow("a ton and a bit")         << "AC/20"       << "4"   << "-1.2" << "2";
    QTest::newRow("whole")                   << "AC/20"       << "3"   << "-2"   << "1";
    // For the machine gun it rounds to half tons: 0.3 → 0.5, so 1.5 → 1, and 0.6 → 1, so 2 → 1.
    QTest::newRow("machine gun 0.3 off")     << "Machine Gun" << "1.5" << "-0.3" << "1";
    QTest::newRow("machine gun 0.5 off")     << "Machine Gun" << "1.5" << "-0.5" << "1";
    QTest::newRow("machine gun 0.6 off")     << "Machine Gun" << "2"   << "-0.6" << "1";
    // clang-format on
}

void TestEquipment::ammunitionTakenOff() {
    QFETCH(QString, weapon);
    QFETCH(QString, before);
    QFETCH(QString, typed);
    QFETCH(QString, tons);
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    stepToTons(*s, 40);
    ui.chooseLocation("Front Side");
    ui.typeAmount(before);
    add(*s, weapon);
    const int row = selectedRow(*s, weapon + " ammo");
    QVERIFY(row >= 0);
    QCOMPARE(s->lvSelected().at(row).sub(SelCol::Tonnage), before);
    // The weapon row is selected, not the ammunition row. addAmmoButton shows that the button
    // raises no prompt on an ammunition row.
    s->setLvSelectedIndex(selectedRow(*s, weapon));
    ui.typeAmount(typed);
    s->PButAddAmmo_Click();
    QCOMPARE(s->lvSelected().at(row).sub(SelCol::Tonnage), tons);
    QVERIFY(ui.messages.isEmpty());
}

void TestEquipment::ammunitionNotANumber() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    stepToTons(*s, 20);
    ui.chooseLocation("Front Side");
    // Text that is not a number ends zAddAmmo with error 13, shown in a box titled with the
    // application title. The weapon already added is kept.
    ui.typeAmount("two");
    add(*s, "LRM 10");
    QCOMPARE(names(*s), QStringList{"LRM 10"});
    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages[0].text, QStringLiteral("Bad call in 'zAddAmmo'. Error (13) : Type mismatch"));
    QCOMPARE(ui.messages[0].title, Program::applicationTitle());
    // The weapon is in the totals all the same.
    QCOMPARE(s->dblItemTons(), 5.0);
    QCOMPARE(s->LFreeTons().text(), QStringLiteral("11"));
}

void TestEquipment::ammunitionRefusedByLimitAfterWeapon() {
    ScriptedUi ui;
    // At 5 tons the limit is 6: five searchlights plus the LRM make 6, so the ammunition row would
    // be a seventh.
    auto s = newDesign(m_catalogue, ui); // 6 items at most
    for (int i = 0; i < 5; ++i)
        add(*s, "Searchlight");
    ui.chooseLocation("Front Side");
    ui.typeAmount("1");
    add(*s, "LRM 10");
    QCOMPARE(s->lvSelected().size(), 6);
    QCOMPARE(selectedRow(*s, "LRM 10 ammo"), -1);
    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages[0].text, ferro(6));
    QCOMPARE(ui.messages[0].title, QStringLiteral("Cannot add"));
    QCOMPARE(ui.messages[0].icon, MsgIcon::Information);
    QCOMPARE(s->dblItemTons(), 7.5);
    // 5 − 2 allocated − 7.5 = −4.5, already a quarter-ton step.
    QCOMPARE(s->LFreeTons().text(), QStringLiteral("-4.5"));
}

void TestEquipment::addAmmoButton() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    // Four searchlights, the machine gun and its ammunition row reach the limit of 6.
    for (int i = 0; i < 4; ++i)
        add(*s, "Searchlight");
    ui.chooseLocation("Front Side");
    ui.typeAmount("0.3");
    add(*s, "Machine Gun");
    QCOMPARE(s->lvSelected().size(), 6); // the limit is reached
    QCOMPARE(s->lvSelected().last().sub(SelCol::Tonnage), QStringLiteral("0.5"));
    s->setLvSelectedIndex(selectedRow(*s, "Machine Gun"));
    ui.typeAmount("1");
    // Growing an existing ammunition row adds no row, so it is allowed at the limit: 0.5 + 1 = 1.5
    // tons and 300 shots.
    s->PButAddAmmo_Click();
    const ListRow ammo = s->lvSelected().at(selectedRow(*s, "Machine Gun ammo"));
    QCOMPARE(ammo.sub(SelCol::Tonnage), QStringLiteral("1.5"));
    QCOMPARE(ammo.sub(SelCol::Shots), QStringLiteral("300"));
    QVERIFY(ui.messages.isEmpty());
    // Rows that take no ammunition, and no row, ask nothing.
    s->setLvSelectedIndex(0);
    s->PButAddAmmo_Click();
    s->setLvSelectedIndex(selectedRow(*s, "Machine Gun ammo"));
    s->PButAddAmmo_Click();
    s->setLvSelectedIndex(-1);
    s->PButAddAmmo_Click();
    // Only two prompts were raised: the machine gun's add and the button on its weapon row.
    QCOMPARE(ui.amountRequests.size(), 2);
}

void TestEquipment::itemLimit() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    s->CmboLevel_Click(1);
    for (int i = 0; i < 5; ++i)
        add(*s, "Searchlight");
    // The existing comment's 5 + 2 = 7 is over the limit of 6, so the engine is refused and the
    // combo goes back to index 0.
    s->CmboEng_Click(DesignSheet::XLFusion); // 5 + 2 = 7 items
    QCOMPARE(s->CmboEng().index(), 0);
    QCOMPARE(s->CmboEng().current(), 0);
    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages[0].text, ferror(6));
    QCOMPARE(ui.messages[0].title, QStringLiteral("Cannot add"));
    // Ferro armour also counts as two items and is refused in the same way.
    s->CmboArm_Click(DesignSheet::FerroFiberous);
    QCOMPARE(s->CmboArm().index(), 0);
    QCOMPARE(ui.messages.size(), 2);
    add(*s, "Searchlight"); // the sixth is allowed
    QCOMPARE(s->lvSelected().size(), 6);
    add(*s, "Searchlight");
    QCOMPARE(s->lvSelected().size(), 6);
    QCOMPARE(ui.messages.size(), 3);
    QCOMPARE(ui.messages[2].text, ferror(6));
    QCOMPARE(s->wItemCount(), 6);
}

void TestEquipment::itemLimitAfterLoweredTonnage() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    s->CmboLevel_Click(1);
    // 25 tons allows 10 items: the XL engine's 2, the Ferro armour's 2 and six searchlights.
    stepToTons(*s, 25); // 10 items at most
    s->CmboEng_Click(DesignSheet::XLFusion);
    s->CmboArm_Click(DesignSheet::FerroFiberous);
    for (int i = 0; i < 6; ++i)
        add(*s, "Searchlight");
    // Lowering the tonnage keeps every item, so 10 are carried against a limit of 8, and further
    // adds are refused.
    stepToTons(*s, 15); // 8 items at most, 10 carried
    QCOMPARE(s->zGetItemCount(), 10);
    add(*s, "Searchlight");
    QCOMPARE(s->lvSelected().size(), 6);
    // Fusion drops the engine's extra item, bringing the count to 8, which fits. ICE/Turbine then
    // changes nothing else and raises no message.
    s->CmboEng_Click(DesignSheet::Fusion);
    QCOMPARE(s->CmboEng().current(), int(DesignSheet::Fusion));
    QCOMPARE(s->wItemCount(), 8);
    s->CmboEng_Click(DesignSheet::IceTurbine);
    QCOMPARE(s->CmboEng().current(), int(DesignSheet::IceTurbine));
    QCOMPARE(ui.messages.size(), 1);
    s->CmboEng_Click(DesignSheet::XLFusion); // 12 items
    QCOMPARE(s->CmboEng().current(), int(DesignSheet::IceTurbine));
    QCOMPARE(ui.messages.size(), 2);
}

void TestEquipment::levelChangeKeepsRebuiltEntries_data() {
    // A 35-ton design (12 items at most) filled to its maximum, then lowered to 5 tons (6 at
    // most): the level settings choose ICE/Turbine and Normal whatever the item count.
    QTest::addColumn<int>("level"); // the level index
    QTest::addColumn<DesignSheet::EngineType>("engine");
    QTest::addColumn<DesignSheet::ArmourType>("armour");
    QTest::addColumn<QString>("change"); // a level index, or "Wheeled"
    QTest::addColumn<QString>("cruise");
    using D = DesignSheet;
    // clang-format off
    QTest::newRow("XL, level 2 to 1")           << 1 << D::XLFusion   << D::NormalArmour  << "0"       << "1";
    QTest::newRow("XL, level 2 to 3")           << 1 << D::XLFusion   << D::NormalArmour  << "2"       << "1";
    QTest::newRow("XL, level 3 to 2")           << 2 << D::XLFusion   << D::NormalArmour  << "1"       << "1";
    QTest::newRow("ferro, level 2 to 3")        << 1 << D::IceTurbine << D::FerroFiberous << "2"       << "1";
    QTest::newRow("XL and ferro, level 3 to 1") << 2 << D::XLFusion   << D::FerroFiberous << "0"       << "1";
    QTest::newRow("XL and ferro, level 3 to 2") << 2 << D::XLFusion   << D::FerroFiberous << "1"       << "1";
    QTest::newRow("XL, to Wheeled")             << 1 << D::XLFusion   << D::NormalArmour  << "Wheeled" << "5";
    QTest::newRow("ferro, to Wheeled")          << 1 << D::IceTurbine << D::FerroFiberous << "Wheeled" << "5";
    // clang-format on
}

void TestEquipment::levelChangeKeepsRebuiltEntries() {
    QFETCH(int, level);
    QFETCH(DesignSheet::EngineType, engine);
    QFETCH(DesignSheet::ArmourType, armour);
    QFETCH(QString, change);
    QFETCH(QString, cruise);
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    s->CmboLevel_Click(level);
    stepToTons(*s, 35);
    s->CmboEng_Click(engine);
    s->CmboArm_Click(armour);
    // Searchlights are added until the count equals the limit at 35 tons.
    while (s->zGetItemCount() < s->wMaxItems())
        add(*s, "Searchlight");
    stepToTons(*s, 5);
    if (change == QLatin1String("Wheeled"))
        s->CmboType_Click(DesignSheet::Wheeled);
    else
        s->CmboLevel_Click(change.toInt());
    QCOMPARE(s->CmboEng().text(), QStringLiteral("ICE/Turbine Engine"));
    QCOMPARE(s->CmboEng().current(), 0);
    QCOMPARE(s->CmboArm().text(), QStringLiteral("Normal"));
    QCOMPARE(s->CmboArm().current(), 0);
    QVERIFY(s->lvSelected().isEmpty());
    QVERIFY(ui.messages.isEmpty());
    // At 5 tons, Tracked reaches rating 5 at cruise 1. With Wheeled's offset of 20, it needs
    // cruise 5.
    QCOMPARE(s->LCruise().text(), cruise);
    QCOMPARE(s->LEngTons().text(), QStringLiteral("1")); // rating 5: 0.5 tons, doubled
    QCOMPARE(s->LFreeTons().text(), QStringLiteral("3"));
}

void TestEquipment::cargo() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    // Cargo asks no location. Its amount is in half-ton units: 3 units → 1.5 tons.
    ui.typeAmount("3");
    add(*s, "Cargo Space");
    QCOMPARE(ui.amountRequests.size(), 1);
    QCOMPARE(ui.amountRequests[0].caption, QStringLiteral("Add Cargo"));
    QCOMPARE(ui.amountRequests[0].description, QStringLiteral("Cargo units of half a ton"));
    QVERIFY(!ui.amountRequests[0].keptValue.has_value());
    QVERIFY(ui.locationRequests.isEmpty());
    QCOMPARE(s->lvSelected().size(), 1);
    const ListRow row = s->lvSelected().first();
    QCOMPARE(row.name(), QStringLiteral("Cargo Space"));
    QCOMPARE(row.sub(SelCol::Type), QStringLiteral("Equipment"));
    QCOMPARE(row.sub(SelCol::Tonnage), QStringLiteral("1.5"));
    QCOMPARE(row.sub(SelCol::Shots), QStringLiteral("-"));
    QCOMPARE(row.sub(SelCol::Location), QStringLiteral("Body"));
    QCOMPARE(s->dblItemTons(), 1.5);

    s->setLvSelectedIndex(0);
    ui.typeAmount("5");
    // A double-click on the cargo row asks again, offering the 3 units kept from before. The 5
    // units then replace it, giving 2.5 tons.
    s->lvSelected_DblClick();
    QCOMPARE(ui.amountRequests[1].keptValue, std::optional<QString>(QStringLiteral("3")));
    QCOMPARE(s->lvSelected().first().sub(SelCol::Tonnage), QStringLiteral("2.5"));
    QCOMPARE(s->dblItemTons(), 2.5);

    // Nothing, 0 and fewer change nothing; the available row edits the same cargo row.
    for (const QString& typed :
         {QString(), QStringLiteral("0"), QStringLiteral("-2"), QStringLiteral("lots")}) {
        ui.typeAmount(typed);
        add(*s, "Cargo Space");
        QCOMPARE(s->lvSelected().size(), 1);
        QCOMPARE(s->lvSelected().first().sub(SelCol::Tonnage), QStringLiteral("2.5"));
    }
    QCOMPARE(ui.amountRequests.last().keptValue, std::optional<QString>(QStringLiteral("5")));
    // 2.3 units round up to 3, replacing the row's amount rather than adding to it: 1.5 tons.
    ui.typeAmount("2.3");
    add(*s, "Cargo Space");
    QCOMPARE(s->lvSelected().first().sub(SelCol::Tonnage), QStringLiteral("1.5"));
    QVERIFY(ui.messages.isEmpty());
}

void TestEquipment::cargoLimit() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    for (int i = 0; i < 6; ++i)
        add(*s, "Searchlight");
    // At the limit, cargo is refused before any amount is asked.
    add(*s, "Cargo Space");
    QVERIFY(ui.amountRequests.isEmpty());
    QCOMPARE(ui.messages.size(), 1);
    QCOMPARE(ui.messages[0].text, ferro(6));
    QCOMPARE(ui.messages[0].title, QStringLiteral("Cannot add"));
    QCOMPARE(ui.messages[0].icon, MsgIcon::Information);
    QCOMPARE(ui.messages[0].buttons, MsgButtons::Ok);
    QCOMPARE(s->lvSelected().size(), 6);

    // The cargo row a full design already carries is edited without the limit.
    s->setLvSelectedIndex(0);
    // With one searchlight deleted, the cargo becomes the sixth item. A second add then edits that
    // row, and 4 units make 2 tons with no new refusal.
    s->PButDelete_Click();
    ui.typeAmount("2");
    add(*s, "Cargo Space");
    QCOMPARE(s->zGetItemCount(), 6);
    ui.typeAmount("4");
    add(*s, "Cargo Space");
    QCOMPARE(ui.amountRequests.last().keptValue, std::optional<QString>(QStringLiteral("2")));
    QCOMPARE(s->lvSelected().last().sub(SelCol::Tonnage), QStringLiteral("2"));
    QCOMPARE(ui.messages.size(), 1);
}

void TestEquipment::deleteRows() {
    QTemporaryDir folder;
    ScriptedUi ui;
    // The log is written into a temporary folder so its lines can be read back.
    QVERIFY(ui.log().zStartLog(folder.path()));
    auto s = newDesign(m_catalogue, ui);
    stepToTons(*s, 20);
    ui.chooseLocation("Front Side");
    ui.typeAmount("1");
    add(*s, "LRM 10");
    add(*s, "Searchlight");
    QCOMPARE(names(*s), (QStringList{"LRM 10", "LRM 10 ammo", "Searchlight"}));
    s->setLvSelectedIndex(0);
    s->PButDelete_Click();
    // The selection stays at index 0, which is now the ammunition row. The total becomes 1 + 0.5.
    QCOMPARE(names(*s), (QStringList{"LRM 10 ammo", "Searchlight"})); // the ammunition stays
    QCOMPARE(s->lvSelectedIndex(), 0);
    QCOMPARE(s->dblItemTons(), 1.5);
    s->setLvSelectedIndex(1);
    s->PButDelete_Click();
    // Deleting the last row leaves nothing selected.
    QCOMPARE(s->lvSelectedIndex(), -1);
    QCOMPARE(s->wItemCount(), 1);
    // No row selected: written to the log only.
    s->PButDelete_Click();
    QCOMPARE(s->lvSelected().size(), 1);
    s->lvSelected_DblClick();
    QVERIFY(ui.messages.isEmpty());
    QFile log(ui.log().strLogPath());
    QVERIFY(log.open(QIODevice::ReadOnly));
    // Lines are split on CRLF. The first line is skipped, and the final CRLF leaves an empty last
    // entry.
    const QStringList lines = QString::fromUtf8(log.readAll()).split(QStringLiteral("\r\n"));
    QCOMPARE(
        lines.mid(1),
        (QStringList{"Bad call in 'PButDelete'. Error (91) : Object variable or With block variable not set",
                     "Bad call in 'lvSelected_DblClick'. Error (91) : Object variable or With block "
                     "variable not set",
                     ""}));
}

void TestEquipment::relocate() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    stepToTons(*s, 20);
    s->CBoxTurret_Click(true);
    ui.chooseLocation("Front Side");
    ui.typeAmount("1");
    add(*s, "LRM 10");
    s->setLvSelectedIndex(0);
    ui.chooseLocation("Turret");
    s->lvSelected_DblClick();
    // Moving the LRM's 5 tons into the turret sets the turret structure to a tenth, 0.5 tons.
    QCOMPARE(s->lvSelected().at(0).sub(SelCol::Location), QStringLiteral("Turret"));
    QCOMPARE(s->LTurTons().text(), QStringLiteral("0.5"));
    ui.chooseLocation("NONE");
    s->lvSelected_DblClick();
    QCOMPARE(s->lvSelected().at(0).sub(SelCol::Location), QStringLiteral("Turret"));
    // Ammunition rows stay where they are.
    s->setLvSelectedIndex(1);
    s->lvSelected_DblClick();
    // Three requests: the add and two double-clicks. The ammunition row's double-click asked
    // nothing.
    QCOMPARE(ui.locationRequests.size(), 3);
    QCOMPARE(ui.locationRequests[1].itemName, QStringLiteral("LRM 10"));
}

void TestEquipment::sortByColumn() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    stepToTons(*s, 40);
    ui.chooseLocation("Front Side");
    // An empty amount keeps the AC/20 from adding an ammunition row, so the list holds only the
    // three weapons.
    ui.typeAmount("");
    add(*s, "AC/20");
    ui.chooseLocation("Front Side");
    add(*s, "Test Laser");
    ui.chooseLocation("Front Side");
    add(*s, "Medium Laser");
    s->setLvSelectedIndex(0); // AC/20, 14 tons
    s->lvSelected_ColumnClick(SelCol::Tonnage);
    // By number, "2" before "14"; the selected row moves along.
    QCOMPARE(names(*s), (QStringList{"Medium Laser", "Test Laser", "AC/20"}));
    QCOMPARE(s->lvSelectedIndex(), 2);
    // The same header again reverses.
    s->lvSelected_ColumnClick(SelCol::Tonnage);
    QCOMPARE(names(*s), (QStringList{"AC/20", "Test Laser", "Medium Laser"}));
    QCOMPARE(s->lvSelectedIndex(), 0);
    // Column 0 sorts by name.
    s->lvSelected_ColumnClick(0);
    QCOMPARE(names(*s), (QStringList{"AC/20", "Medium Laser", "Test Laser"}));
}

// Letter case is ignored, and rows that compare equal keep the order they had: sorted by name
// first, each type keeps the rows in name order, not in catalogue order. A case-sensitive
// order would put every capital first.
void TestEquipment::sortIgnoresCaseAndKeepsTies() {
    // Names and types are in mixed case so that a case-sensitive sort would give a different
    // order.
    m_catalogue.astrISWpns = {
        item("1", "laser b", "Energy", "3", "1", "-", "8"),
        item("1", "Zeus", "ballistic", "0", "1", "-", "5"),
        item("1", "Laser A", "ENERGY", "3", "1", "-", "8"),
        item("1", "autocannon", "Ballistic", "0", "1", "-", "5"),
        item("1", "flamer", "energy", "3", "1", "-", "8"),
        item("1", "LASER B", "Energy", "3", "1", "-", "8"),
    };
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    auto availNames = [&s] {
        QStringList list;
        for (const ListRow& row : s->lvAvail())
            list.append(row.name());
        return list;
    };
    s->setLvAvailIndex(0); // "laser b"
    s->lvAvail_ColumnClick(0);
    QCOMPARE(availNames(), (QStringList{"autocannon", "flamer", "Laser A", "laser b", "LASER B", "Zeus"}));
    // The selected "laser b" moves along to index 3.
    QCOMPARE(s->lvAvailIndex(), 3);
    s->lvAvail_ColumnClick(AvailCol::Type);
    QCOMPARE(availNames(), (QStringList{"autocannon", "Zeus", "flamer", "Laser A", "laser b", "LASER B"}));
    // Both spellings of Ballistic sort before the Energy group. Inside each group the names keep
    // the order from the previous sort.
    QCOMPARE(s->lvAvailIndex(), 4);
    s->lvAvail_ColumnClick(AvailCol::Type); // reversed, ties as they were
    // Only the groups are reversed. The names inside each group stay in ascending order.
    QCOMPARE(availNames(), (QStringList{"flamer", "Laser A", "laser b", "LASER B", "autocannon", "Zeus"}));
    s->lvAvail_ColumnClick(AvailCol::Type); // ascending again
    QCOMPARE(availNames(), (QStringList{"autocannon", "Zeus", "flamer", "Laser A", "laser b", "LASER B"}));
}

void TestEquipment::totals() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    stepToTons(*s, 50);
    s->CBoxTurret_Click(true);
    // In the turret: 10 tons for the two LRMs + 1 for the laser + 1 for the two guns = 12.
    for (const QString name : {"LRM 10", "LRM 10", "Medium Laser", "Machine Gun", "Machine Gun"}) {
        ui.chooseLocation("Turret");
        if (name != "Medium Laser") ui.typeAmount(""); // no ammunition
        add(*s, name);
    }
    ui.chooseLocation("Front Side");
    add(*s, "Flamer");
    ui.typeAmount("3");
    add(*s, "Cargo Space");
    s->setLvSelectedIndex(0);
    ui.typeAmount("2");
    // Row 0 is the first LRM 10, so the 2 tons become its ammunition row.
    s->PButAddAmmo_Click();
    // Items 12 in the turret, 1 in front, cargo 1.5, ammunition 2.
    QCOMPARE(s->dblItemTons(), 16.5);
    QCOMPARE(s->dblTurretTons(), 12.0);
    QCOMPARE(s->dblEnergyTons(), 2.0); // the flamer's heat "-" adds no heat
    // Only the Medium Laser's heat of 3 counts.
    QCOMPARE(s->wEnergyHeat(), 3);
    // 12 / 10 = 1.2, rounded up to a half ton: 1.5.
    QCOMPARE(s->LTurTons().text(), QStringLiteral("1.5"));
    QCOMPARE(s->LPowerAmp().text(), QStringLiteral("0.2"));
    // One heat sink per point of heat, at a ton each, gives 3 and 3.
    QCOMPARE(s->LHS().text(), QStringLiteral("3"));
    QCOMPARE(s->LHSTons().text(), QStringLiteral("3"));
    const QString free = s->LFreeTons().text();
    // Recalculating again, with either argument, leaves the totals unchanged, so nothing is
    // counted twice.
    s->zReCalcWeapons(true);
    s->zReCalcWeapons();
    QCOMPARE(s->dblItemTons(), 16.5);
    QCOMPARE(s->LFreeTons().text(), free);

    for (const char* name : {"Medium Laser", "Machine Gun", "Machine Gun"}) {
        s->setLvSelectedIndex(selectedRow(*s, name));
        s->PButDelete_Click();
    }
    // 10 tons left in the turret give 1.
    QCOMPARE(s->LTurTons().text(), QStringLiteral("1"));
    QCOMPARE(s->wEnergyHeat(), 0);
}

void TestEquipment::turretBoxEmptiesListAndTotals() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    stepToTons(*s, 20);
    ui.chooseLocation("Front Side");
    add(*s, "Medium Laser");
    QCOMPARE(s->LHSTons().text(), QStringLiteral("3"));
    QCOMPARE(s->LPowerAmp().text(), QStringLiteral("0.1"));
    // Ticking the turret box empties the list and zeroes every total. 20 tons less 4 allocated
    // leaves 16 free.
    s->CBoxTurret_Click(true);
    QVERIFY(s->lvSelected().isEmpty());
    QCOMPARE(s->dblItemTons(), 0.0);
    QCOMPARE(s->LHS().text(), QStringLiteral("0"));
    QCOMPARE(s->LHSTons().text(), QStringLiteral("0"));
    QCOMPARE(s->LPowerAmp().text(), QStringLiteral("0"));
    QCOMPARE(s->LTurTons().text(), QStringLiteral("0"));
    QCOMPARE(s->LFreeTons().text(), QStringLiteral("16"));

    // Unticking empties the list as well, turret weapons and all.
    ui.chooseLocation("Turret");
    add(*s, "Test Laser");
    // The Test Laser's 2 tons give 0.2, rounded up to 0.5. Its heat of 4 gives 4 sinks.
    QCOMPARE(s->LTurTons().text(), QStringLiteral("0.5"));
    QCOMPARE(s->LHS().text(), QStringLiteral("4"));
    s->CBoxTurret_Click(false);
    QVERIFY(s->lvSelected().isEmpty());
    QCOMPARE(s->dblTurretTons(), 0.0);
    QCOMPARE(s->wEnergyHeat(), 0);
    QCOMPARE(s->LHSTons().text(), QStringLiteral("0"));
    QCOMPARE(s->LPowerAmp().text(), QStringLiteral("0"));
    QCOMPARE(s->LTurTons().text(), QStringLiteral("0"));
    QCOMPARE(s->LFreeTons().text(), QStringLiteral("16"));
}

void TestEquipment::typeAndLevelEmptyList() {
    ScriptedUi ui;
    auto s = newDesign(m_catalogue, ui);
    add(*s, "Searchlight");
    // A change of level or of vehicle type empties the selected list.
    s->CmboLevel_Click(1);
    QVERIFY(s->lvSelected().isEmpty());
    add(*s, "Searchlight");
    s->CmboType_Click(DesignSheet::Hovercraft);
    QVERIFY(s->lvSelected().isEmpty());
    QCOMPARE(s->dblItemTons(), 0.0);
    add(*s, "Searchlight");
    s->tabVhl_Click(DesignSheet::TabDesign);
    s->setWSaved(true);
    // Coming back to the equipment tab recalculates, so the total shows the one searchlight and
    // the saved flag is cleared.
    s->tabVhl_Click(DesignSheet::TabEquipment);
    QCOMPARE(s->dblItemTons(), 0.5);
    QVERIFY(!s->wSaved());
}

// A design offers what the catalogue it was made with holds, whatever another catalogue of the
// same program holds.
void TestEquipment::designsReadTheirOwnCatalogue() {
    Catalogue other;
    other.astrISWpns = {item("1", "Other Gun", "Ballistic", "0", "1", "-", "5")};
    ScriptedUi ui;
    auto mine = newDesign(m_catalogue, ui);
    auto theirs = newDesign(other, ui);
    QVERIFY(availRow(*mine, "Medium Laser") >= 0);
    QCOMPARE(availRow(*mine, "Other Gun"), -1);
    QCOMPARE(theirs->lvAvail().size(), 1);
    QCOMPARE(theirs->lvAvail().first().name(), QStringLiteral("Other Gun"));
    // A choice of level fills the list again, from the same catalogue.
    theirs->CmboLevel_Click(1);
    QCOMPARE(theirs->lvAvail().size(), 1);
    // Refilling the other design's list leaves this one's list unchanged.
    QCOMPARE(availRow(*mine, "Other Gun"), -1);
}

QTEST_GUILESS_MAIN(TestEquipment)
#include "tst_designsheet_equipment.moc"
