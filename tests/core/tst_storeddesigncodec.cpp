// A stored design both ways: every field of a row reaches its own column and comes back, and
// the Wpns and Ammo lists read back as they were written.
#include "library/KError.h"
#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "vehicledb/StoredDesignCodec.h"

#include <QTemporaryDir>
#include <QtTest>

using StoredDesignCodec::Field;

// Checks StoredDesignCodec in three ways. A real database file shows where each field is stored.
// The weapon and ammunition lists are read and turned back into text. Damaged lists must end in an
// error rather than a partial result.
class tst_StoredDesignCodec : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyFieldHasItsOwnColumn();
    void listsReadBackAsWritten_data();
    void listsReadBackAsWritten();
    // Qt Test runs this slot once for each row that damagedListsAreRefusedWhole_data adds, and
    // QFETCH reads that row's columns.
    void damagedListsAreRefusedWhole_data();
    void damagedListsAreRefusedWhole();
};

// Each field is written with a text no other field holds, so a field that reaches the wrong
// column shows; a row another program wrote is read back field by field.
void tst_StoredDesignCodec::everyFieldHasItsOwnColumn() {
    // The database file lives in a temporary folder, which is removed with everything in it when
    // dir goes out of scope.
    QTemporaryDir dir;
    Database db = Database::create(dir.filePath(QStringLiteral("Force.Vhl")));
    // The table takes its columns from the codec's own field list, so it has exactly the columns
    // that write and read use.
    db.defineTable(StoredDesignCodec::table(), StoredDesignCodec::fields());
    // Each field is paired with the one distinct text written into it. A text found in another
    // column would expose a field stored in the wrong place.
    const QList<std::pair<Field, QString>> columns = {
        {Field::Base, "base"},           {Field::Level, "level"},       {Field::Type, "type"},
        {Field::Name, "name"},           {Field::Tons, "tons"},         {Field::Speed, "speed"},
        {Field::Engine, "engine"},       {Field::HeatSinks, "sinks"},   {Field::FrontArmour, "front"},
        {Field::RightArmour, "right"},   {Field::LeftArmour, "left"},   {Field::RearArmour, "rear"},
        {Field::TurretArmour, "turret"}, {Field::ArmourType, "armour"}, {Field::HasTurret, "hasTurret"},
        {Field::Weapons, "weapons"},     {Field::Ammo, "ammo"}};
    // If a field is added to the codec but not to this list, the sizes differ and the test fails
    // here instead of leaving that field unchecked.
    QCOMPARE(columns.size(), StoredDesignCodec::fields().size());
    // Aggregate initialisation fills StoredDesign's members in declaration order, so each member
    // gets the same text that columns pairs with its field.
    const StoredDesign written{"base",   "level",  "type",      "name",    "tons", "speed",
                               "engine", "sinks",  "front",     "right",   "left", "rear",
                               "turret", "armour", "hasTurret", "weapons", "ammo"};
    // The record set is opened updatable because addNew, edit and update change the row through
    // it.
    RecordSet rs = db.openRecordSet(StoredDesignCodec::table(), RecordSet::Updatable);
    rs.addNew();
    StoredDesignCodec::write(written, rs);
    rs.update();
    // A fresh record set reads the row back from the file, so the check sees what was stored and
    // not what was buffered.
    rs = db.openRecordSet(StoredDesignCodec::table());
    rs.moveFirst();
    // Each column is looked up by the name the codec gives its field, so a field written under the
    // wrong name fails its own comparison.
    for (const auto& [field, text] : columns)
        QCOMPARE(rs.text(StoredDesignCodec::name(field)), text);

    // This row is in the form another program would store it: numbers as text, one weapon with its
    // location, and one ammunition entry of name, tons and shots.
    const StoredDesign stored{"1",
                              "2",
                              "2",
                              "Hunter",
                              "45",
                              "6",
                              "0",
                              "11",
                              "21",
                              "22",
                              "23",
                              "24",
                              "25",
                              "1",
                              "1",
                              "Medium Laser;Turret",
                              "SRM 2 ammo;1;50"};
    rs = db.openRecordSet(StoredDesignCodec::table(), RecordSet::Updatable);
    rs.moveFirst();
    // The row written above is edited in place, so the table keeps exactly one row for moveFirst
    // to find.
    rs.edit();
    // The texts of stored in the order of its members, which is the order of columns.
    const QStringList storedTexts = {
        stored.base,       stored.level,      stored.type,         stored.name,        stored.tons,
        stored.speed,      stored.engine,     stored.heatSinks,    stored.frontArmour, stored.rightArmour,
        stored.leftArmour, stored.rearArmour, stored.turretArmour, stored.armourType,  stored.hasTurret,
        stored.weapons,    stored.ammo};
    // The columns are set one by one, without going through write. That way read alone must map
    // every column back to its member, and == then shows any mix-up.
    for (int i = 0; i < columns.size(); ++i)
        rs.setField(StoredDesignCodec::name(columns.at(i).first), storedTexts.at(i));
    rs.update();
    rs = db.openRecordSet(StoredDesignCodec::table());
    rs.moveFirst();
    QVERIFY(StoredDesignCodec::read(rs) == stored);
}

// Each row gives the stored weapon and ammunition texts and the texts expected after a read
// followed by a conversion back to text.
void tst_StoredDesignCodec::listsReadBackAsWritten_data() {
    QTest::addColumn<QString>("weapons");
    QTest::addColumn<QString>("ammo");
    QTest::addColumn<QString>("weaponsBack");
    QTest::addColumn<QString>("ammoBack");
    // clang-format off
    QTest::newRow("none")              << ""                                      << ""                << ""                                      << "";
    // Lists of nothing but blanks read as empty lists, just as empty texts do.
    QTest::newRow("blank")             << "  "                                    << " "               << ""                                      << "";
    // Cargo keeps its tons as a third part, here 1.5, and ammunition keeps name;tons;shots, so
    // these lists come back unchanged.
    QTest::newRow("items and cargo")   << "Medium Laser;Turret,Cargo Space;Body;1.5" << "SRM 2 ammo;3;150,Machine Gun ammo;0.5;100"
                                       << "Medium Laser;Turret,Cargo Space;Body;1.5" << "SRM 2 ammo;3;150,Machine Gun ammo;0.5;100";
    // Blanks around names, locations and numbers are dropped when the list is read, so they do not
    // come back.
    QTest::newRow("blanks around names") << " Medium Laser ;Front Side, SRM 2;Body " << "SRM 2 ammo;1;50 "
                                       << "Medium Laser;Front Side,SRM 2;Body"    << "SRM 2 ammo;1;50";
    // Cargo stored without tons comes back with 0.5 tons.
    QTest::newRow("cargo without tons") << "Cargo Space;Body"                     << ""                << "Cargo Space;Body;0.5"                  << "";
    // clang-format on
}

void tst_StoredDesignCodec::listsReadBackAsWritten() {
    QFETCH(QString, weapons);
    QFETCH(QString, ammo);
    QFETCH(QString, weaponsBack);
    QFETCH(QString, ammoBack);
    // These are the vehicle's locations. Cargo in the Body is still accepted although Body is not
    // in the list, as the "items and cargo" row shows.
    const QStringList locations{"Front Side", "Turret"};
    // Both lists go through a full read and back to text. Each comparison therefore covers the
    // parser and the formatter together.
    QCOMPARE(StoredDesignCodec::weaponsText(StoredDesignCodec::readWeapons(weapons, locations)), weaponsBack);
    QCOMPARE(StoredDesignCodec::ammoText(StoredDesignCodec::readAmmo(ammo)), ammoBack);
}

// Each row damages one list and leaves the other empty. An empty list reads without error, as the
// "none" row shows.
void tst_StoredDesignCodec::damagedListsAreRefusedWhole_data() {
    QTest::addColumn<QString>("weapons");
    QTest::addColumn<QString>("ammo");
    QTest::addColumn<QString>("message");
    // clang-format off
    QTest::newRow("no location")       << "Medium Laser"               << ""                 << "The stored weapon list is damaged: 'Medium Laser' is not a name and a location.";
    QTest::newRow("location not here") << "Medium Laser;Rear Side"     << ""                 << "The stored weapon list is damaged: 'Medium Laser;Rear Side' names a location this vehicle does not have.";
    QTest::newRow("tons on a weapon")  << "Medium Laser;Turret;1"      << ""                 << "The stored weapon list is damaged: 'Medium Laser;Turret;1' has tons, which only cargo has.";
    QTest::newRow("cargo in a turret") << "Cargo Space;Turret;1"       << ""                 << "The stored weapon list is damaged: 'Cargo Space;Turret;1' puts cargo elsewhere than in the Body.";
    // Cargo tons must lie above 0 and at most 100, so a stored 0 is refused.
    QTest::newRow("cargo of 0 tons")   << "Cargo Space;Body;0"         << ""                 << "The stored weapon list is damaged: 'Cargo Space;Body;0' holds 0, which is out of range: a number above 0, up to 100 belongs.";
    QTest::newRow("ammo cut short")    << ""                           << "SRM 2 ammo;1"     << "The stored ammunition list is damaged: 'SRM 2 ammo;1' is not a name, tons and shots.";
    QTest::newRow("ammo unnamed")      << ""                           << " ;1;50"           << "The stored ammunition list is damaged: a row has no name.";
    QTest::newRow("shots not a number") << ""                          << "SRM 2 ammo;1;x"   << "The stored ammunition list is damaged: 'SRM 2 ammo;1;x' holds 'x' where a number belongs.";
    // clang-format on
}

void tst_StoredDesignCodec::damagedListsAreRefusedWhole() {
    QFETCH(QString, weapons);
    QFETCH(QString, ammo);
    QFETCH(QString, message);
    try {
        // The weapons are read first. A damaged weapon list throws before readAmmo runs, and the
        // rows for damaged ammunition have empty weapons, which pass.
        StoredDesignCodec::readWeapons(weapons, {QStringLiteral("Front Side"), QStringLiteral("Turret")});
        StoredDesignCodec::readAmmo(ammo);
        // This is reached only when neither list threw, which means the damaged list was accepted.
        QFAIL("the list was taken");
    } catch (const KError& error) {
        // Every kind of damage is reported with the TypeMismatch number. Only the text tells the
        // kinds apart.
        QCOMPARE(error.number(), int(KError::TypeMismatch));
        QCOMPARE(error.text(), message);
    }
}

QTEST_GUILESS_MAIN(tst_StoredDesignCodec)
#include "tst_storeddesigncodec.moc"
