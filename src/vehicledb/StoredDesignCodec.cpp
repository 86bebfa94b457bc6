#include "vehicledb/StoredDesignCodec.h"

#include "catalogue/ItemKind.h"
#include "design/DesignSheet.h"
#include "library/KError.h"
#include "library/NumValue.h"
#include "platform/RecordSet.h"

#include <array>
#include <cmath>
#include <optional>

namespace StoredDesignCodec {

namespace {

constexpr int kShortTextLength = 255;
// Each element of a list is a catalogue name, a location or amount and, for cargo, its tons,
// each a short text; the heaviest vehicle carries 25 items.
constexpr int kMostItems = 100 / 5 + 5;
constexpr int kListLength = kMostItems * (3 * kShortTextLength + 3);
constexpr int kArmourPointsMax = 32767;

struct FieldRow {
    Field field;
    const char* name;
    FieldKind kind;
    int maxLength;
    QString StoredDesign::*member;
};

// The one list of a stored row's fields, in the order a new file defines them.
constexpr std::array<FieldRow, 17> kFields{{
    {Field::Base, "Base", FieldKind::ShortText, kShortTextLength, &StoredDesign::base},
    {Field::Level, "Level", FieldKind::ShortText, kShortTextLength, &StoredDesign::level},
    {Field::Type, "Type", FieldKind::ShortText, kShortTextLength, &StoredDesign::type},
    {Field::Name, "Name", FieldKind::ShortText, DesignSheet::kMaxNameLength, &StoredDesign::name},
    {Field::Tons, "Ton", FieldKind::ShortText, kShortTextLength, &StoredDesign::tons},
    {Field::Speed, "Spd", FieldKind::ShortText, kShortTextLength, &StoredDesign::speed},
    {Field::Engine, "EngType", FieldKind::ShortText, kShortTextLength, &StoredDesign::engine},
    {Field::HeatSinks, "HS", FieldKind::ShortText, kShortTextLength, &StoredDesign::heatSinks},
    {Field::FrontArmour, "FArm", FieldKind::ShortText, kShortTextLength, &StoredDesign::frontArmour},
    {Field::RightArmour, "RArm", FieldKind::ShortText, kShortTextLength, &StoredDesign::rightArmour},
    {Field::LeftArmour, "LArm", FieldKind::ShortText, kShortTextLength, &StoredDesign::leftArmour},
    {Field::RearArmour, "RearArm", FieldKind::ShortText, kShortTextLength, &StoredDesign::rearArmour},
    {Field::TurretArmour, "TArm", FieldKind::ShortText, kShortTextLength, &StoredDesign::turretArmour},
    {Field::ArmourType, "ArmType", FieldKind::ShortText, kShortTextLength, &StoredDesign::armourType},
    {Field::HasTurret, "HasTur", FieldKind::ShortText, kShortTextLength, &StoredDesign::hasTurret},
    {Field::Weapons, "Wpns", FieldKind::LongText, kListLength, &StoredDesign::weapons},
    {Field::Ammo, "Ammo", FieldKind::LongText, kListLength, &StoredDesign::ammo},
}};

const FieldRow& rowOf(Field field) {
    return kFields.at(static_cast<std::size_t>(field));
}

KError badField(Field field, const QString& why) {
    return KError(KError::TypeMismatch, QStringLiteral("The stored field %1 %2.").arg(name(field), why));
}

QString checkedText(const RecordSet& record, const FieldRow& row) {
    const QString text = record.text(QLatin1String(row.name));
    if (text.contains(QChar(0))) throw badField(row.field, QStringLiteral("holds a NUL character"));
    if (text.size() > row.maxLength)
        throw badField(
            row.field,
            QStringLiteral("holds %1 characters, more than its %2").arg(text.size()).arg(row.maxLength));
    return text;
}

// A whole number from lowest to highest, written as plain decimal.
void checkWhole(Field field, const QString& text, int lowest, int highest) {
    const std::optional<NumValue> n = NumValue::parse(text);
    if (!n || std::floor(n->value()) != n->value() || n->value() < lowest || n->value() > highest)
        throw badField(field, QStringLiteral("holds '%1' where a whole number from %2 to %3 belongs")
                                  .arg(text.left(40))
                                  .arg(lowest)
                                  .arg(highest));
}

// A list position: the decimal text of an index within count entries.
void checkPosition(Field field, const QString& text, int count) {
    bool ok = false;
    const int index = text.toInt(&ok);
    if (!ok || index < 0 || index >= count || text != QString::number(index))
        throw badField(field, QStringLiteral("holds '%1' where a list position from 0 to %2 belongs")
                                  .arg(text.left(40))
                                  .arg(count - 1));
}

void checkValues(const StoredDesign& d) {
    checkPosition(Field::Base, d.base, 2);
    checkPosition(Field::Level, d.level, 3);
    checkPosition(Field::Type, d.type, 4);
    // An XL engine and ferro-fibrous armour exist from level 2 on.
    checkPosition(Field::Engine, d.engine, d.level == QLatin1String("0") ? 2 : 3);
    checkPosition(Field::ArmourType, d.armourType, d.level == QLatin1String("0") ? 1 : 2);
    if (!d.isVtol()) checkPosition(Field::HasTurret, d.hasTurret, 2);
    // A tonnage below 1 would leave no engine rating to find; above 100 no vehicle is built.
    checkWhole(Field::Tons, d.tons, 1, 100);
    checkWhole(Field::Speed, d.speed, 0, 1000);
    checkWhole(Field::HeatSinks, d.heatSinks, 0, 32767);
    for (const Field armour :
         {Field::FrontArmour, Field::RightArmour, Field::LeftArmour, Field::RearArmour, Field::TurretArmour})
        checkWhole(armour, d.*rowOf(armour).member, 0, kArmourPointsMax);
}

// ---- The Wpns and Ammo lists --------------------------------------------------------------------

const QChar kElementSeparator = QLatin1Char(',');
const QChar kPartSeparator = QLatin1Char(';');

// No design carries more than a few dozen rows; a list far beyond that is not one this
// program wrote.
constexpr int kMaxStoredListLength = 65536;
constexpr int kMaxStoredElements = 1000;
constexpr double kMaxTons = 100.0;
// The most ammunition a design can carry: every ton of it for a weapon of the most shots a ton
// the catalogue allows.
constexpr double kMaxShots = kMaxTons * 32767;
// A cargo row stored without its tons holds one unit.
constexpr double kCargoUnitTons = 0.5;

KError notStored(const QString& list, const QString& why) {
    return KError(KError::TypeMismatch, QStringLiteral("The stored %1 list is damaged: %2.").arg(list, why));
}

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

int maxLength(const QString& field) {
    for (const FieldRow& row : kFields)
        if (field.compare(QLatin1String(row.name), Qt::CaseInsensitive) == 0) return row.maxLength;
    return kShortTextLength;
}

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

StoredDesign read(const RecordSet& record) {
    StoredDesign d;
    for (const FieldRow& row : kFields)
        d.*row.member = checkedText(record, row);
    checkValues(d);
    return d;
}

void write(const StoredDesign& design, RecordSet& record) {
    for (const FieldRow& row : kFields)
        record.setField(QLatin1String(row.name), design.*row.member);
}

QString weaponsText(const QList<StoredItem>& items) {
    QStringList elements;
    for (const StoredItem& item : items) {
        QString element = item.name + kPartSeparator + item.location;
        if (item.cargoTons) element += kPartSeparator + item.cargoTons->text;
        elements.append(element);
    }
    return elements.join(kElementSeparator);
}

QString ammoText(const QList<StoredAmmo>& rows) {
    QStringList elements;
    for (const StoredAmmo& row : rows)
        elements.append(row.name + kPartSeparator + row.tons.text + kPartSeparator + row.shots.text);
    return elements.join(kElementSeparator);
}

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

} // namespace StoredDesignCodec
