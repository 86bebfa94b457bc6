// The named kinds and their one mapping to the texts and stored codes: technology bases, vehicle
// types, item kinds, the ammunition row names and the column numbers of both equipment lists.
#include "catalogue/ItemKind.h"
#include "catalogue/ListRow.h"
#include "catalogue/TechBase.h"
#include "design/VehicleType.h"

#include <QtTest>

#include <optional>

// Lets these optionals be QTest data columns. An empty optional means no match.
Q_DECLARE_METATYPE(std::optional<TechBase>)
Q_DECLARE_METATYPE(std::optional<Vehicle::Type>)
Q_DECLARE_METATYPE(std::optional<ItemKind>)

class tst_Kinds : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void baseNamedByAnyText_data();
    void baseNamedByAnyText();
    void storedBasesRoundTrip();
    void vehicleTypeCodes_data();
    void vehicleTypeCodes();
    void vehicleTypeTexts();
    void itemKindTexts_data();
    void itemKindTexts();
    void ammoRowNames_data();
    void ammoRowNames();
    void columnsMatchTheirCaptions();
};

// A base is found by its short text, its full name or its stored code. The match is exact: letter
// case, blanks and leading zeros all make it fail, and the empty text matches nothing.
void tst_Kinds::baseNamedByAnyText_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<TechBase>>("base");
    const std::optional<TechBase> none;
    // clang-format off
    QTest::newRow("short IS")       << QStringLiteral("IS")           << std::optional(TechBase::InnerSphere);
    QTest::newRow("selector name")  << QStringLiteral("Inner Sphere") << std::optional(TechBase::InnerSphere);
    QTest::newRow("code 0")         << QStringLiteral("0")            << std::optional(TechBase::InnerSphere);
    QTest::newRow("Clan")           << QStringLiteral("Clan")         << std::optional(TechBase::Clan);
    QTest::newRow("code 1")         << QStringLiteral("1")            << std::optional(TechBase::Clan);
    // Custom is found by its name, even though it has no stored code.
    QTest::newRow("Custom")         << QStringLiteral("Custom")       << std::optional(TechBase::Custom);
    QTest::newRow("letter case")    << QStringLiteral("inner sphere") << none;
    QTest::newRow("lower is")       << QStringLiteral("is")           << none;
    QTest::newRow("blank around")   << QStringLiteral(" IS")          << none;
    QTest::newRow("code 2")         << QStringLiteral("2")            << none;
    QTest::newRow("code 01")        << QStringLiteral("01")           << none;
    QTest::newRow("empty")          << QString()                      << none;
    // clang-format on
}

void tst_Kinds::baseNamedByAnyText() {
    QFETCH(QString, text);
    QFETCH(std::optional<TechBase>, base);
    QCOMPARE(techBaseNamed(text), base);
}

void tst_Kinds::storedBasesRoundTrip() {
    // The vehicle list shows a stored code by its short text and finds the row again by it.
    for (const TechBase base : {TechBase::InnerSphere, TechBase::Clan}) {
        // Each stored base needs a non-empty code, otherwise the round trip below would prove
        // nothing.
        QVERIFY(!techBaseCode(base).isEmpty());
        QCOMPARE(techBaseOfCode(techBaseCode(base)), base);
        QCOMPARE(techBaseOfShortText(techBaseShortText(base)), base);
    }
    QCOMPARE(techBaseCode(TechBase::InnerSphere), QStringLiteral("0"));
    QCOMPARE(techBaseCode(TechBase::Clan), QStringLiteral("1"));
    QCOMPARE(techBaseShortText(TechBase::InnerSphere), QStringLiteral("IS"));
    QCOMPARE(techBaseName(TechBase::InnerSphere), QStringLiteral("Inner Sphere"));
    // Custom equipment is never stored with a design: it has no code, and no code means it.
    QVERIFY(techBaseCode(TechBase::Custom).isEmpty());
    // An empty code gives no base; no stored code stands for Custom.
    QCOMPARE(techBaseOfCode(QString()), std::nullopt);
    QCOMPARE(techBaseOfCode(QStringLiteral("Custom")), std::nullopt);
    // The full name is not accepted where a short text is expected.
    QCOMPARE(techBaseOfShortText(QStringLiteral("Inner Sphere")), std::nullopt);
}

// Codes are the decimal digits 0 to 3, one per type in enum order. Only that exact text is
// accepted, so a negative number, a leading zero, a blank or a name gives no type.
void tst_Kinds::vehicleTypeCodes_data() {
    QTest::addColumn<QString>("code");
    QTest::addColumn<std::optional<Vehicle::Type>>("type");
    const std::optional<Vehicle::Type> none;
    // clang-format off
    QTest::newRow("tracked")      << QStringLiteral("0")  << std::optional(Vehicle::Tracked);
    QTest::newRow("wheeled")      << QStringLiteral("1")  << std::optional(Vehicle::Wheeled);
    QTest::newRow("hovercraft")   << QStringLiteral("2")  << std::optional(Vehicle::Hovercraft);
    QTest::newRow("vtol")         << QStringLiteral("3")  << std::optional(Vehicle::VTOL);
    QTest::newRow("past the end") << QStringLiteral("4")  << none;
    QTest::newRow("negative")     << QStringLiteral("-1") << none;
    QTest::newRow("leading 0")    << QStringLiteral("03") << none;
    QTest::newRow("blank")        << QStringLiteral(" 3") << none;
    QTest::newRow("name")         << QStringLiteral("VTOL") << none;
    QTest::newRow("empty")        << QString()            << none;
    // clang-format on
}

void tst_Kinds::vehicleTypeCodes() {
    QFETCH(QString, code);
    QFETCH(std::optional<Vehicle::Type>, type);
    QCOMPARE(Vehicle::typeOfCode(code), type);
    // The reverse mapping is checked only for valid rows, and it must give back the same text.
    if (type) QCOMPARE(Vehicle::typeCode(*type), code);
}

void tst_Kinds::vehicleTypeTexts() {
    // The selector names a hovercraft in full; the vehicle list's column holds eight characters.
    const QStringList names{"Tracked", "Wheeled", "Hovercraft", "VTOL"};
    const QStringList listTexts{"Tracked", "Wheeled", "Hover", "VTOL"};
    // Both lists must cover every type, since the loop below casts each integer from 0 to
    // TypeCount - 1 to a type.
    QCOMPARE(Vehicle::TypeCount, names.size());
    for (int i = 0; i < Vehicle::TypeCount; ++i) {
        const auto type = static_cast<Vehicle::Type>(i);
        QCOMPARE(Vehicle::typeName(type), names.at(i));
        QCOMPARE(Vehicle::typeListText(type), listTexts.at(i));
        // The check is strict, so each list text may have at most seven characters.
        QVERIFY(Vehicle::typeListText(type).size() < 8);
    }
}

// Item kind texts are exact, case-sensitive and untrimmed. Only Ballistic and Missile use
// ammunition; the Ammo kind itself does not.
void tst_Kinds::itemKindTexts_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<std::optional<ItemKind>>("kind");
    QTest::addColumn<bool>("ammo");
    const std::optional<ItemKind> none;
    // clang-format off
    QTest::newRow("energy")      << QStringLiteral("Energy")    << std::optional(ItemKind::Energy)    << false;
    QTest::newRow("ballistic")   << QStringLiteral("Ballistic") << std::optional(ItemKind::Ballistic) << true;
    QTest::newRow("missile")     << QStringLiteral("Missile")   << std::optional(ItemKind::Missile)   << true;
    QTest::newRow("equipment")   << QStringLiteral("Equipment") << std::optional(ItemKind::Equipment) << false;
    QTest::newRow("ammo")        << QStringLiteral("Ammo")      << std::optional(ItemKind::Ammo)      << false;
    QTest::newRow("letter case") << QStringLiteral("energy")    << none                               << false;
    QTest::newRow("blank after") << QStringLiteral("Ammo ")     << none                               << false;
    QTest::newRow("no value")    << QStringLiteral("-")         << none                               << false;
    // clang-format on
}

void tst_Kinds::itemKindTexts() {
    QFETCH(QString, text);
    QFETCH(std::optional<ItemKind>, kind);
    QFETCH(bool, ammo);
    QCOMPARE(itemKindOf(text), kind);
    // The rest applies only to texts that name a kind.
    if (!kind) return;
    QCOMPARE(itemKindText(*kind), text);
    QCOMPARE(usesAmmo(*kind), ammo);
    // A list row reads its kind from its Type column, whichever list it is on.
    ListRow row(QStringLiteral("Item"));
    // The kind is read back through the selected list's Type column.
    row.setSub(SelCol::Type, text);
    QCOMPARE(row.kind(), kind);
}

// ammoRowName appends " ammo" to the weapon name as it stands, blanks included. weaponOfAmmoRow
// removes one trailing " ammo" and trims blanks. For example, "Gauss ammo" gives "Gauss ammo ammo"
// and back.
void tst_Kinds::ammoRowNames_data() {
    QTest::addColumn<QString>("weapon");
    QTest::addColumn<QString>("row");
    QTest::addColumn<QString>("shown");
    // clang-format off
    QTest::newRow("plain")             << QStringLiteral("LRM 20")       << QStringLiteral("LRM 20 ammo")       << QStringLiteral("LRM 20");
    QTest::newRow("slash")             << QStringLiteral("AC/2")         << QStringLiteral("AC/2 ammo")         << QStringLiteral("AC/2");
    QTest::newRow("name ending ammo")  << QStringLiteral("Gauss ammo")   << QStringLiteral("Gauss ammo ammo")   << QStringLiteral("Gauss ammo");
    QTest::newRow("blanks around")     << QStringLiteral(" Machine Gun") << QStringLiteral(" Machine Gun ammo") << QStringLiteral("Machine Gun");
    // clang-format on
}

void tst_Kinds::ammoRowNames() {
    QFETCH(QString, weapon);
    QFETCH(QString, row);
    QFETCH(QString, shown);
    QCOMPARE(ammoRowName(weapon), row);
    QCOMPARE(weaponOfAmmoRow(row), shown);
    // A stored row of ammunition may carry blanks after its name.
    QCOMPARE(weaponOfAmmoRow(row + QStringLiteral("  ")), shown);
}

void tst_Kinds::columnsMatchTheirCaptions() {
    // Each list's numbers name the caption at that column: 11 is Combat Value on the available
    // list and Location on the selected list.
    const QStringList avail = availableCaptions();
    const QStringList selected = selectedCaptions();
    // Cost is the last column of each list, so the caption count is its number plus one.
    QCOMPARE(avail.size(), AvailCol::Cost + 1);
    QCOMPARE(selected.size(), SelCol::Cost + 1);
    QCOMPARE(avail.at(AvailCol::Type), QStringLiteral("Type"));
    QCOMPARE(avail.at(AvailCol::Tonnage), QStringLiteral("Tonnage"));
    QCOMPARE(avail.at(AvailCol::Shots), QStringLiteral("Shots"));
    QCOMPARE(avail.at(AvailCol::CV), QStringLiteral("Combat Value"));
    QCOMPARE(avail.at(AvailCol::Cost), QStringLiteral("Cost"));
    QCOMPARE(selected.at(SelCol::Shots), QStringLiteral("Shots"));
    QCOMPARE(selected.at(SelCol::Location), QStringLiteral("Location"));
    QCOMPARE(selected.at(SelCol::CV), QStringLiteral("Combat Value"));
    QCOMPARE(selected.at(SelCol::Cost), QStringLiteral("Cost"));
    // A mounted item keeps the available row's cells up to Shots in the same columns.
    for (int k = AvailCol::Type; k <= AvailCol::Shots; ++k)
        QCOMPARE(selected.at(k), avail.at(k));
}

QTEST_GUILESS_MAIN(tst_Kinds)
#include "tst_kinds.moc"
