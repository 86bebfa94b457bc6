/*
 * Translates a vehicle design between StoredDesign's all-text form and three others: a
 * DesignSheet, a tblVehicles row in a RecordSet, and a design-file JSON object. kFields is the one
 * table that ties each Field to its column name, JSON key, kind, length limit and StoredDesign
 * member; name, fields, maxLength, read, write and check all walk it. read and fromJson end in the
 * same text and value checks. fromJson also reads its built weapon and ammo lists back with
 * readWeapons and readAmmo, so a design from a file passes what retrieval demands. The two lists
 * are texts of elements parted by "," and parts parted by ";".
 */
#include "vehicledb/StoredDesignCodec.h"

#include "catalogue/ItemKind.h"
#include "catalogue/TechBase.h"
#include "design/DesignSheet.h"
#include "design/VehicleType.h"
#include "library/KError.h"
#include "library/NumValue.h"
#include "platform/RecordSet.h"

#include <QJsonArray>
#include <QJsonValue>

#include <array>
#include <cmath>
#include <optional>

namespace StoredDesignCodec {

namespace {

// The default limit of a text column. Every short field except Name uses it, and maxLength returns
// it for a column name that kFields does not hold.
constexpr int kShortTextLength = 255;
// Each element of a list is a catalogue name, a location or amount and, for cargo, its tons,
// each a short text; the heaviest vehicle carries 25 items.
constexpr int kMostItems = 100 / 5 + 5;
// Worked: 25 items × (3 × 255 + 3) = 25 × 768 = 19,200 characters for each of the Wpns and Ammo
// columns.
constexpr int kListLength = kMostItems * (3 * kShortTextLength + 3);
// The highest value checkWhole accepts for any of the five armour fields.
constexpr int kArmourPointsMax = 32767;

// One field's entry: its column name in tblVehicles, its key in a design file, its column kind and
// length limit, and a pointer to its StoredDesign member. The loops below read, write and check
// every field through d.*row.member without naming the field.
struct FieldRow {
    Field field;
    const char* name;
    const char* jsonKey;
    FieldKind kind;
    int maxLength;
    QString StoredDesign::*member;
};

// The one list of a stored row's fields, in the order a new file defines them.
constexpr std::array<FieldRow, 17> kFields{{
    {Field::Base, "Base", "base", FieldKind::ShortText, kShortTextLength, &StoredDesign::base},
    {Field::Level, "Level", "level", FieldKind::ShortText, kShortTextLength, &StoredDesign::level},
    {Field::Type, "Type", "type", FieldKind::ShortText, kShortTextLength, &StoredDesign::type},
    {Field::Name, "Name", "name", FieldKind::ShortText, DesignSheet::kMaxNameLength, &StoredDesign::name},
    {Field::Tons, "Ton", "tons", FieldKind::ShortText, kShortTextLength, &StoredDesign::tons},
    {Field::Speed, "Spd", "cruisingSpeed", FieldKind::ShortText, kShortTextLength, &StoredDesign::speed},
    {Field::Engine, "EngType", "engine", FieldKind::ShortText, kShortTextLength, &StoredDesign::engine},
    {Field::HeatSinks, "HS", "heatSinks", FieldKind::ShortText, kShortTextLength, &StoredDesign::heatSinks},
    {Field::FrontArmour, "FArm", "armor.front", FieldKind::ShortText, kShortTextLength,
     &StoredDesign::frontArmour},
    {Field::RightArmour, "RArm", "armor.right", FieldKind::ShortText, kShortTextLength,
     &StoredDesign::rightArmour},
    {Field::LeftArmour, "LArm", "armor.left", FieldKind::ShortText, kShortTextLength,
     &StoredDesign::leftArmour},
    {Field::RearArmour, "RearArm", "armor.rear", FieldKind::ShortText, kShortTextLength,
     &StoredDesign::rearArmour},
    {Field::TurretArmour, "TArm", "armor.turret", FieldKind::ShortText, kShortTextLength,
     &StoredDesign::turretArmour},
    {Field::ArmourType, "ArmType", "armorType", FieldKind::ShortText, kShortTextLength,
     &StoredDesign::armourType},
    {Field::HasTurret, "HasTur", "armor.turret", FieldKind::ShortText, kShortTextLength,
     &StoredDesign::hasTurret},
    {Field::Weapons, "Wpns", "items", FieldKind::LongText, kListLength, &StoredDesign::weapons},
    {Field::Ammo, "Ammo", "ammo", FieldKind::LongText, kListLength, &StoredDesign::ammo},
}};

// kFields is indexed by the Field's integer value, so its rows must stay in the order of Field's
// enumerators; at() throws std::out_of_range past the 17 rows. HasTurret and TurretArmour share
// the key armor.turret, so design-file messages about either field name that key.
const FieldRow& rowOf(Field field) {
    return kFields.at(static_cast<std::size_t>(field));
}

// Example for Field::Tons: a stored row reports "The stored field Ton …" and a design file reports
// "The field "tons" …", with why completing the sentence.
KError badField(Field field, const QString& why, Naming naming = Naming::Stored) {
    if (naming == Naming::DesignFile)
        return KError(KError::TypeMismatch, QStringLiteral("The field \"%1\" %2.").arg(jsonKey(field), why));
    return KError(KError::TypeMismatch, QStringLiteral("The stored field %1 %2.").arg(name(field), why));
}

// NUL is tested before length, so a text that is both too long and holds a NUL reports the NUL.
// Name's limit comes from DesignSheet::kMaxNameLength and the lists' limit from kListLength.
void checkText(const FieldRow& row, const QString& text, Naming naming) {
    if (text.contains(QChar(0))) throw badField(row.field, QStringLiteral("holds a NUL character"), naming);
    if (text.size() > row.maxLength)
        throw badField(
            row.field,
            QStringLiteral("holds %1 characters, more than its %2").arg(text.size()).arg(row.maxLength),
            naming);
}

// A whole number from lowest to highest, written as plain decimal.
void checkWhole(Field field, const QString& text, int lowest, int highest, Naming naming) {
    // Fractions fail the floor test. For Tons, "2.5" throws, "100" passes and "101" throws, and
    // text that NumValue cannot parse throws too. The message shows at most 40 characters of the
    // text.
    const std::optional<NumValue> n = NumValue::parse(text);
    if (!n || std::floor(n->value()) != n->value() || n->value() < lowest || n->value() > highest)
        throw badField(field,
                       QStringLiteral("holds '%1' where a whole number from %2 to %3 belongs")
                           .arg(text.left(40))
                           .arg(lowest)
                           .arg(highest),
                       naming);
}

// A list position: the decimal text of an index within count entries.
void checkPosition(Field field, const QString& text, int count, Naming naming) {
    // The round trip through QString::number accepts only the plain decimal form: "01" reads as 1
    // but differs from "1", so it throws. With count 3, "0" to "2" pass, "3" throws and the
    // message offers 0 to 2.
    bool ok = false;
    const int index = text.toInt(&ok);
    if (!ok || index < 0 || index >= count || text != QString::number(index))
        throw badField(field,
                       QStringLiteral("holds '%1' where a list position from 0 to %2 belongs")
                           .arg(text.left(40))
                           .arg(count - 1),
                       naming);
}

void checkValues(const StoredDesign& d, Naming naming) {
    // Level is checked before the engine and armour type use it. Once it passes checkPosition it
    // is exactly "0", "1" or "2", so comparing its text with "0" is enough.
    checkPosition(Field::Base, d.base, 2, naming);
    checkPosition(Field::Level, d.level, 3, naming);
    checkPosition(Field::Type, d.type, 4, naming);
    // An XL engine and ferro-fibrous armour exist from level 2 on.
    checkPosition(Field::Engine, d.engine, d.level == QLatin1String("0") ? 2 : 3, naming);
    // Worked: at level "0", an engine of "2" or an armour type of "1" throws; at level "1" both
    // pass.
    checkPosition(Field::ArmourType, d.armourType, d.level == QLatin1String("0") ? 1 : 2, naming);
    // A VTOL's hasTurret is not checked; fromSheet and fromJson both store "1" for a VTOL.
    if (!d.isVtol()) checkPosition(Field::HasTurret, d.hasTurret, 2, naming);
    // A tonnage below 1 would leave no engine rating to find; above 100 no vehicle is built.
    checkWhole(Field::Tons, d.tons, 1, 100, naming);
    checkWhole(Field::Speed, d.speed, 0, 1000, naming);
    checkWhole(Field::HeatSinks, d.heatSinks, 0, 32767, naming);
    // Each armour field is reached through its kFields member, so each message names that field's
    // own column or key.
    for (const Field armour :
         {Field::FrontArmour, Field::RightArmour, Field::LeftArmour, Field::RearArmour, Field::TurretArmour})
        checkWhole(armour, d.*rowOf(armour).member, 0, kArmourPointsMax, naming);
}

// ---- The Wpns and Ammo lists --------------------------------------------------------------------

const QChar kElementSeparator = QLatin1Char(',');
// Two weapon rows read "name;location,name;location", and a cargo row may add a third part,
// ";tons".
const QChar kPartSeparator = QLatin1Char(';');

// No design carries more than a few dozen rows; a list far beyond that is not one this
// program wrote.
constexpr int kMaxStoredListLength = 65536;
// elementsOf tests both limits before any element is parsed.
constexpr int kMaxStoredElements = 1000;
// Bounds the tons of a cargo row and of an ammunition row. kMaxShots below works out to 100 ×
// 32767 = 3,276,700 shots.
constexpr double kMaxTons = 100.0;
// The most ammunition a design can carry: every ton of it for a weapon of the most shots a ton
// the catalogue allows.
constexpr double kMaxShots = kMaxTons * 32767;
// A cargo row stored without its tons holds one unit.
constexpr double kCargoUnitTons = 0.5;

// readWeapons and readAmmo pass list as "weapon" or "ammunition", giving for instance "The stored
// weapon list is damaged: a row has no name."
KError notStored(const QString& list, const QString& why) {
    return KError(KError::TypeMismatch, QStringLiteral("The stored %1 list is damaged: %2.").arg(list, why));
}

// The length is tested before splitting, so an oversized text is never split; the element count is
// tested after the split. An empty piece between two commas survives as an empty element, which
// each reader then rejects for having too few parts.
QStringList elementsOf(const QString& text, const QString& list) {
    if (text.size() > kMaxStoredListLength)
        throw notStored(list, QStringLiteral("it holds %1 characters").arg(text.size()));
    if (text.contains(QChar(0))) throw notStored(list, QStringLiteral("it holds a NUL character"));
    const QStringList elements = text.split(kElementSeparator);
    if (elements.size() > kMaxStoredElements)
        throw notStored(list, QStringLiteral("it holds %1 rows").arg(elements.size()));
    return elements;
}

// A stored number in (0, upper] (from 0 on when zero is allowed): its text as stored and its value.
ListCell storedNumber(const QString& text, double upper, bool zeroAllowed, const QString& list,
                      const QString& element) {
    // The text is kept as stored beside its value. Example with upper 100 and zero not allowed:
    // "0" and "-1" throw, "0.5" and "100" pass, and "100.5" throws.
    const std::optional<NumValue> n = NumValue::parse(text);
    if (!n)
        throw notStored(list, QStringLiteral("'%1' holds '%2' where a number belongs").arg(element, text));
    if (n->value() > upper || n->value() < 0 || (!zeroAllowed && n->value() == 0))
        throw notStored(list,
                        QStringLiteral("'%1' holds %2, which is out of range: a number %3 %4 belongs")
                            .arg(element, text,
                                 zeroAllowed ? QStringLiteral("from 0 to") : QStringLiteral("above 0, up to"),
                                 NumValue(upper).text()));
    return ListCell{text, n->value()};
}

} // namespace

const QString& table() {
    static const QString name = QStringLiteral("tblVehicles");
    return name;
}

QString name(Field field) {
    return QLatin1String(rowOf(field).name);
}

QList<FieldDef> fields() {
    QList<FieldDef> list;
    for (const FieldRow& row : kFields)
        list.append({QLatin1String(row.name), row.kind});
    return list;
}

// The column name matches without regard to case. A name that kFields does not hold gets
// kShortTextLength.
int maxLength(const QString& field) {
    for (const FieldRow& row : kFields)
        if (field.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0) return row.maxLength;
    return kShortTextLength;
}

// Selectors are stored as their list positions and figures as the labels' texts. For a VTOL,
// LArmVTOL labels 0, 1, 2 and 4 go to front, right, left and rear, label 3 goes to the turret
// field, and hasTurret is always "1". Otherwise hasTurret follows the turret check box.
StoredDesign fromSheet(const DesignSheet& sheet) {
    StoredDesign d;
    d.base = QString::number(sheet.CmboBase().index());
    d.level = QString::number(sheet.CmboLevel().index());
    d.type = QString::number(sheet.CmboType().index());
    // Blanks around a name make no other design: " Hunter" is stored as Hunter.
    d.name = sheet.TName().trimmed();
    d.tons = sheet.LTons().text();
    d.speed = sheet.LCruise().text();
    d.engine = QString::number(sheet.CmboEng().index());
    d.heatSinks = sheet.LHS().text();
    d.armourType = QString::number(sheet.CmboArm().index());
    d.weapons = weaponsText(sheet.zGetWeaponNames());
    d.ammo = ammoText(sheet.zGetAmmoData());
    if (sheet.CmboType().index() == DesignSheet::VTOL) {
        d.frontArmour = sheet.LArmVTOL(0).text();
        d.rightArmour = sheet.LArmVTOL(1).text();
        d.leftArmour = sheet.LArmVTOL(2).text();
        d.rearArmour = sheet.LArmVTOL(4).text();
        d.turretArmour = sheet.LArmVTOL(3).text(); // the rotor
        d.hasTurret = QStringLiteral("1");
    } else {
        d.frontArmour = sheet.LFArm().text();
        d.rightArmour = sheet.LRArm().text();
        d.leftArmour = sheet.LLArm().text();
        d.rearArmour = sheet.LRearArm().text();
        d.turretArmour = sheet.LTArm().text();
        d.hasTurret = sheet.CBoxTurret() ? QStringLiteral("1") : QStringLiteral("0");
    }
    return d;
}

// Each column is checked for NUL and length as soon as it is read, so a damaged column stops the
// read before the cross-field value checks run.
StoredDesign read(const RecordSet& record) {
    StoredDesign d;
    for (const FieldRow& row : kFields) {
        d.*row.member = record.text(QLatin1String(row.name));
        checkText(row, d.*row.member, Naming::Stored);
    }
    checkValues(d, Naming::Stored);
    return d;
}

// The same checks as read, for a design built elsewhere. naming decides whether errors name
// columns or design-file keys.
void check(const StoredDesign& design, Naming naming) {
    for (const FieldRow& row : kFields)
        checkText(row, design.*row.member, naming);
    checkValues(design, naming);
}

QString jsonKey(Field field) {
    return QLatin1String(rowOf(field).jsonKey);
}

// Sets every column in kFields order and checks nothing.
void write(const StoredDesign& design, RecordSet& record) {
    for (const FieldRow& row : kFields)
        record.setField(QLatin1String(row.name), design.*row.member);
}

// Parts are joined unescaped, which is why listName keeps "," and ";" out of a design file's
// names. Only a row with cargoTons gets the third part.
QString weaponsText(const QList<StoredItem>& items) {
    QStringList elements;
    for (const StoredItem& item : items) {
        QString element = item.name + kPartSeparator + item.location;
        if (item.cargoTons) element += kPartSeparator + item.cargoTons->text;
        elements.append(element);
    }
    return elements.join(kElementSeparator);
}

// Every row gets all three parts, with its tons and shots written as their stored texts.
QString ammoText(const QList<StoredAmmo>& rows) {
    QStringList elements;
    for (const StoredAmmo& row : rows)
        elements.append(row.name + kPartSeparator + row.tons.text + kPartSeparator + row.shots.text);
    return elements.join(kElementSeparator);
}

// Empty or blank text gives no items. Each element and its name are trimmed, and the location is
// compared as it stands. A cargo row with two parts gets 0.5 tons, and with three parts gets its
// stored tons in (0, 100]. Any other row with three parts throws, and so does any row with one
// part or more than three.
QList<StoredItem> readWeapons(const QString& stored, const QStringList& locations) {
    const QString text = stored.trimmed();
    if (text.isEmpty()) return {};
    const QString list = QStringLiteral("weapon");
    QList<StoredItem> items;
    for (const QString& raw : elementsOf(text, list)) {
        const QString element = raw.trimmed();
        const QStringList parts = element.split(kPartSeparator);
        if (parts.size() < 2 || parts.size() > 3)
            throw notStored(list, QStringLiteral("'%1' is not a name and a location").arg(element));
        StoredItem item{parts.at(0).trimmed(), parts.at(1), std::nullopt};
        if (item.name.isEmpty()) throw notStored(list, QStringLiteral("a row has no name"));
        // The body is always allowed; any other location must be in the list the caller passes,
        // such as the one locationsOf gives.
        if (item.location != ListText::Body && !locations.contains(item.location))
            throw notStored(list,
                            QStringLiteral("'%1' names a location this vehicle does not have").arg(element));
        if (item.name == ListText::CargoSpace) {
            // Cargo is carried in the body and always comes back as the cargo row, with the
            // tons stored or, in the short form without them, one unit.
            if (item.location != ListText::Body)
                throw notStored(list,
                                QStringLiteral("'%1' puts cargo elsewhere than in the Body").arg(element));
            item.cargoTons = parts.size() == 3 ? storedNumber(parts.at(2), kMaxTons, false, list, element)
                                               : ListCell{NumValue(kCargoUnitTons).text(), kCargoUnitTons};
        } else if (parts.size() == 3) {
            throw notStored(list, QStringLiteral("'%1' has tons, which only cargo has").arg(element));
        }
        items.append(item);
    }
    return items;
}

// Unlike weapon rows, these elements are not trimmed. The name must hold more than blanks but is
// kept untrimmed. Tons must lie in (0, 100] and shots in [0, 3,276,700].
QList<StoredAmmo> readAmmo(const QString& stored) {
    const QString text = stored.trimmed();
    if (text.isEmpty()) return {};
    const QString list = QStringLiteral("ammunition");
    QList<StoredAmmo> rows;
    for (const QString& element : elementsOf(text, list)) {
        const QStringList parts = element.split(kPartSeparator);
        if (parts.size() != 3)
            throw notStored(list, QStringLiteral("'%1' is not a name, tons and shots").arg(element));
        if (parts.at(0).trimmed().isEmpty()) throw notStored(list, QStringLiteral("a row has no name"));
        rows.append({parts.at(0), storedNumber(parts.at(1), kMaxTons, false, list, element),
                     storedNumber(parts.at(2), kMaxShots, true, list, element)});
    }
    return rows;
}

// ---- The design file's form ----------------------------------------------------------------------

namespace {

// The design window's texts of its selectors, which a design file holds in place of positions.
const QStringList& baseWords() {
    // Each word's position in these lists is its stored position: baseWords()[1] is the word for a
    // stored base of "1".
    static const QStringList words{techBaseName(TechBase::InnerSphere), techBaseName(TechBase::Clan)};
    return words;
}
const QStringList& typeWords() {
    // Built once, in the order of Vehicle's type values.
    static const QStringList words = [] {
        QStringList list;
        for (int type = 0; type < Vehicle::TypeCount; ++type)
            list.append(Vehicle::typeName(static_cast<Vehicle::Type>(type)));
        return list;
    }();
    return words;
}
const QStringList& engineWords() {
    static const QStringList words{QStringLiteral("ICE/Turbine Engine"), QStringLiteral("Fusion Engine"),
                                   QStringLiteral("XL Fusion Engine")};
    return words;
}
const QStringList& armourWords() {
    static const QStringList words{QStringLiteral("Normal"), QStringLiteral("Ferro-Fiberous")};
    return words;
}
// A design file must give all six armour keys. fromJson requires null for the turret of a VTOL and
// for the rotor of any other type, so at least one of the two always holds null.
const QStringList& armourKeys() {
    static const QStringList keys{QStringLiteral("front"), QStringLiteral("right"),  QStringLiteral("left"),
                                  QStringLiteral("rear"),  QStringLiteral("turret"), QStringLiteral("rotor")};
    return keys;
}
const QStringList& designKeys() {
    static const QStringList keys{
        QStringLiteral("name"),   QStringLiteral("base"),      QStringLiteral("level"),
        QStringLiteral("type"),   QStringLiteral("tons"),      QStringLiteral("cruisingSpeed"),
        QStringLiteral("engine"), QStringLiteral("heatSinks"), QStringLiteral("armorType"),
        QStringLiteral("armor"),  QStringLiteral("items"),     QStringLiteral("ammo")};
    return keys;
}
// What `show --json` adds to a design: read-outs computed from it, never read back.
const QStringList& computedKeys() {
    static const QStringList keys{QStringLiteral("figures"), QStringLiteral("equipment"),
                                  QStringLiteral("damageByRange")};
    return keys;
}

// Because it never returns, its callers carry on after a failed test without an else branch.
[[noreturn]] void badKey(const QString& key, const QString& why) {
    throw KError(KError::TypeMismatch, QStringLiteral("The field \"%1\" %2.").arg(key, why));
}

// Used only to say in a message what a value held instead.
QString kindOf(const QJsonValue& value) {
    switch (value.type()) {
    case QJsonValue::Null:
        return QStringLiteral("null");
    case QJsonValue::Bool:
        return QStringLiteral("true or false");
    case QJsonValue::Double:
        return QStringLiteral("a number");
    case QJsonValue::String:
        return QStringLiteral("a text");
    case QJsonValue::Array:
        return QStringLiteral("a list");
    case QJsonValue::Object:
        return QStringLiteral("an object");
    default:
        return QStringLiteral("nothing");
    }
}

// The object's keys are exactly the wanted ones, apart from those it may pass over.
void checkKeys(const QJsonObject& object, const QString& where, const QStringList& wanted,
               const QStringList& passedOver = {}) {
    // Keys that do not belong are reported before missing ones. where prefixes nested keys: an
    // extra key "x" in the armour object is reported as "armor.x", and one in the third item as
    // "items[2].x".
    for (auto it = object.begin(); it != object.end(); ++it)
        if (!wanted.contains(it.key()) && !passedOver.contains(it.key()))
            badKey(where.isEmpty() ? it.key() : where + u'.' + it.key(),
                   QStringLiteral("is not a field of a design"));
    for (const QString& key : wanted)
        if (!object.contains(key))
            badKey(where.isEmpty() ? key : where + u'.' + key, QStringLiteral("is missing"));
}

QString textOf(const QJsonValue& value, const QString& key) {
    if (!value.isString()) badKey(key, QStringLiteral("holds %1 where a text belongs").arg(kindOf(value)));
    return value.toString();
}

// A number as a stored field writes it.
QString numberOf(const QJsonValue& value, const QString& key) {
    // Any JSON number passes here, fractions included; ranges and wholeness are left to check().
    if (!value.isDouble()) badKey(key, QStringLiteral("holds %1 where a number belongs").arg(kindOf(value)));
    return NumValue(value.toDouble()).text();
}

// The match is exact and case-sensitive. With engineWords, "Fusion Engine" gives "1", while
// "fusion engine" throws with all three words listed.
QString positionOf(const QJsonValue& value, const QString& key, const QStringList& words) {
    const QString word = textOf(value, key);
    const qsizetype index = words.indexOf(word);
    if (index < 0)
        badKey(key, QStringLiteral("holds \"%1\" where one of \"%2\" belongs")
                        .arg(word.left(40), words.join(QStringLiteral("\", \""))));
    return QString::number(index);
}

// A name in a stored list, where "," and ";" part the elements.
QString listName(const QJsonValue& value, const QString& key) {
    const QString text = textOf(value, key);
    if (text.contains(kElementSeparator) || text.contains(kPartSeparator))
        badKey(
            key,
            QStringLiteral("holds \"%1\", but a stored list cannot hold \",\" or \";\"").arg(text.left(40)));
    return text;
}

// The locations a design window offers for the stored design's type and turret.
QStringList locationsOf(const StoredDesign& d) {
    // A VTOL never gets Turret, even though it is stored with hasTurret "1".
    QStringList list{QStringLiteral("Front Side"), QStringLiteral("Right Side"), QStringLiteral("Left Side"),
                     QStringLiteral("Rear Side")};
    if (!d.isVtol() && d.hasTurret == QLatin1String("1")) list.append(QStringLiteral("Turret"));
    return list;
}

// A text that does not parse is passed on as a JSON string instead of throwing, so toJson shows a
// damaged figure as it is stored.
QJsonValue numberJson(const QString& text) {
    const std::optional<NumValue> n = NumValue::parse(text);
    return n ? QJsonValue(n->value()) : QJsonValue(text);
}

} // namespace

// Runs no check. A position past the end of its word list, and a number that does not parse, come
// out as their stored text. readWeapons and readAmmo still throw KError on a damaged list. Level
// is shown one higher: a stored "0" is level 1.
QJsonObject toJson(const StoredDesign& d) {
    const auto word = [](const QStringList& words, const QString& position) {
        // words.value falls back to the position's own text when the index lies outside the list.
        return words.value(position.toInt(), position);
    };
    QJsonObject armour{{"front", numberJson(d.frontArmour)}, {"right", numberJson(d.rightArmour)},
                       {"left", numberJson(d.leftArmour)},   {"rear", numberJson(d.rearArmour)},
                       {"turret", QJsonValue::Null},         {"rotor", QJsonValue::Null}};
    // Turret and rotor both start as null; at most one of them gets the turret field's value, by
    // the same rule fromJson uses to read them back.
    if (d.isVtol())
        armour["rotor"] = numberJson(d.turretArmour);
    else if (d.hasTurret == QLatin1String("1"))
        armour["turret"] = numberJson(d.turretArmour);

    QJsonArray items;
    for (const StoredItem& item : readWeapons(d.weapons, locationsOf(d)))
        items.append(QJsonObject{{"name", item.name},
                                 {"location", item.location},
                                 {"tons", item.cargoTons ? QJsonValue(item.cargoTons->number.value_or(0))
                                                         : QJsonValue(QJsonValue::Null)}});
    QJsonArray ammo;
    for (const StoredAmmo& row : readAmmo(d.ammo))
        ammo.append(QJsonObject{{"name", row.name},
                                {"tons", row.tons.number.value_or(0)},
                                {"shots", row.shots.number.value_or(0)}});

    return QJsonObject{{"name", d.name},
                       {"base", word(baseWords(), d.base)},
                       {"level", d.levelNumber() + 1},
                       {"type", word(typeWords(), d.type)},
                       {"tons", numberJson(d.tons)},
                       {"cruisingSpeed", numberJson(d.speed)},
                       {"engine", word(engineWords(), d.engine)},
                       {"heatSinks", numberJson(d.heatSinks)},
                       {"armorType", word(armourWords(), d.armourType)},
                       {"armor", armour},
                       {"items", items},
                       {"ammo", ammo}};
}

StoredDesign fromJson(const QJsonObject& o) {
    // Keys are checked first, so a misspelled or missing field is reported before any value. The
    // computed read-outs may be present and are ignored.
    checkKeys(o, QString(), designKeys(), computedKeys());
    StoredDesign d;
    d.name = textOf(o["name"], QStringLiteral("name"));
    d.base = positionOf(o["base"], QStringLiteral("base"), baseWords());
    const QJsonValue level = o["level"];
    // Level must be the number 1, 2 or 3 (2.0 counts as 2), and is stored as 0, 1 or 2.
    if (!level.isDouble() || (level.toDouble() != 1 && level.toDouble() != 2 && level.toDouble() != 3))
        badKey(QStringLiteral("level"),
               QStringLiteral("holds %1 where 1, 2 or 3 belongs")
                   .arg(level.isDouble() ? NumValue(level.toDouble()).text() : kindOf(level)));
    d.level = QString::number(level.toInt() - 1);
    d.type = positionOf(o["type"], QStringLiteral("type"), typeWords());
    d.tons = numberOf(o["tons"], QStringLiteral("tons"));
    d.speed = numberOf(o["cruisingSpeed"], QStringLiteral("cruisingSpeed"));
    d.engine = positionOf(o["engine"], QStringLiteral("engine"), engineWords());
    d.heatSinks = numberOf(o["heatSinks"], QStringLiteral("heatSinks"));
    d.armourType = positionOf(o["armorType"], QStringLiteral("armorType"), armourWords());
    // What level 1 lacks is named in the file's words, not as a list position.
    if (d.level == QLatin1String("0") && d.engine == QLatin1String("2"))
        badKey(QStringLiteral("engine"),
               QStringLiteral("holds \"%1\", which level 1 does not offer").arg(engineWords().at(2)));
    if (d.level == QLatin1String("0") && d.armourType == QLatin1String("1"))
        badKey(QStringLiteral("armorType"),
               QStringLiteral("holds \"%1\", which level 1 does not offer").arg(armourWords().at(1)));

    const QJsonValue armourValue = o["armor"];
    if (!armourValue.isObject())
        badKey(QStringLiteral("armor"),
               QStringLiteral("holds %1 where an object belongs").arg(kindOf(armourValue)));
    const QJsonObject armour = armourValue.toObject();
    checkKeys(armour, QStringLiteral("armor"), armourKeys());
    d.frontArmour = numberOf(armour["front"], QStringLiteral("armor.front"));
    d.rightArmour = numberOf(armour["right"], QStringLiteral("armor.right"));
    d.leftArmour = numberOf(armour["left"], QStringLiteral("armor.left"));
    d.rearArmour = numberOf(armour["rear"], QStringLiteral("armor.rear"));
    const QJsonValue turret = armour["turret"];
    const QJsonValue rotor = armour["rotor"];
    if (d.isVtol()) {
        if (!turret.isNull())
            badKey(QStringLiteral("armor.turret"), QStringLiteral("is not null, but a VTOL has no turret"));
        d.turretArmour = numberOf(rotor, QStringLiteral("armor.rotor"));
        // A VTOL is stored as turreted, its rotor in the turret's field.
        d.hasTurret = QStringLiteral("1");
    } else {
        if (!rotor.isNull())
            badKey(QStringLiteral("armor.rotor"), QStringLiteral("is not null, but only a VTOL has a rotor"));
        // For a vehicle without a turret, the turret field is stored as "0".
        d.hasTurret = turret.isNull() ? QStringLiteral("0") : QStringLiteral("1");
        d.turretArmour =
            turret.isNull() ? QStringLiteral("0") : numberOf(turret, QStringLiteral("armor.turret"));
    }

    const QJsonValue itemsValue = o["items"];
    if (!itemsValue.isArray())
        badKey(QStringLiteral("items"),
               QStringLiteral("holds %1 where a list belongs").arg(kindOf(itemsValue)));
    QList<StoredItem> items;
    // n numbers the elements for messages: the third item's name is reported as "items[2].name".
    int n = 0;
    for (const QJsonValue& value : itemsValue.toArray()) {
        const QString where = QStringLiteral("items[%1]").arg(n++);
        if (!value.isObject())
            badKey(where, QStringLiteral("holds %1 where an object belongs").arg(kindOf(value)));
        const QJsonObject item = value.toObject();
        checkKeys(item, where, {QStringLiteral("name"), QStringLiteral("location"), QStringLiteral("tons")});
        StoredItem stored{listName(item["name"], where + QStringLiteral(".name")),
                          listName(item["location"], where + QStringLiteral(".location")), std::nullopt};
        const QJsonValue tons = item["tons"];
        // A cargo row must give its tons as a number, since numberOf throws on null; every other
        // row must give null. The value is kept beside its text in the ListCell.
        if (stored.name == ListText::CargoSpace) {
            const QString text = numberOf(tons, where + QStringLiteral(".tons"));
            stored.cargoTons = ListCell{text, tons.toDouble()};
        } else if (!tons.isNull()) {
            badKey(where + QStringLiteral(".tons"), QStringLiteral("is not null, but only cargo has tons"));
        }
        items.append(stored);
    }
    d.weapons = weaponsText(items);

    const QJsonValue ammoValue = o["ammo"];
    if (!ammoValue.isArray())
        badKey(QStringLiteral("ammo"),
               QStringLiteral("holds %1 where a list belongs").arg(kindOf(ammoValue)));
    QList<StoredAmmo> rows;
    n = 0;
    for (const QJsonValue& value : ammoValue.toArray()) {
        const QString where = QStringLiteral("ammo[%1]").arg(n++);
        if (!value.isObject())
            badKey(where, QStringLiteral("holds %1 where an object belongs").arg(kindOf(value)));
        const QJsonObject row = value.toObject();
        checkKeys(row, where, {QStringLiteral("name"), QStringLiteral("tons"), QStringLiteral("shots")});
        // Tons and shots are read before the name, so within a row a bad number is reported before
        // a bad name.
        const QString tons = numberOf(row["tons"], where + QStringLiteral(".tons"));
        const QString shots = numberOf(row["shots"], where + QStringLiteral(".shots"));
        rows.append({listName(row["name"], where + QStringLiteral(".name")),
                     ListCell{tons, row["tons"].toDouble()}, ListCell{shots, row["shots"].toDouble()}});
    }
    d.ammo = ammoText(rows);

    // The checks retrieval makes, and the lists read back as retrieval reads them.
    check(d, Naming::DesignFile);
    // The lists are read back as retrieval reads them, which is where ranges and locations are
    // tested: for example, tons of 0, or an item placed in "Turret" on a design with no turret.
    // The error is reported under "items" or "ammo" with the reader's text appended.
    try {
        readWeapons(d.weapons, locationsOf(d));
    } catch (const KError& error) {
        badKey(QStringLiteral("items"), QStringLiteral("is not a list a design holds: ") + error.text());
    }
    try {
        readAmmo(d.ammo);
    } catch (const KError& error) {
        badKey(QStringLiteral("ammo"), QStringLiteral("is not a list a design holds: ") + error.text());
    }
    return d;
}

} // namespace StoredDesignCodec
