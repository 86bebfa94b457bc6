#include "vehicledb/StoredDesign.h"

#include "design/DesignSheet.h"
#include "library/KError.h"
#include "library/NumValue.h"
#include "platform/RecordSet.h"

#include <cmath>

namespace {

constexpr int kShortTextLength = 255;
// Each element of a list is a catalogue name, a location or amount and, for cargo, its tons,
// each a short text; the heaviest vehicle carries 25 items.
constexpr int kMostItems = 100 / 5 + 5;
constexpr int kListLength = kMostItems * (3 * kShortTextLength + 3);

KError badField(const QString& field, const QString& why) {
    return KError(KError::TypeMismatch, QStringLiteral("The stored field %1 %2.").arg(field, why));
}

QString checkedText(const RecordSet& record, const QString& field, int maxLength) {
    const QString text = record.text(field);
    if (text.contains(QChar(0))) throw badField(field, QStringLiteral("holds a NUL character"));
    if (text.size() > maxLength)
        throw badField(field, QStringLiteral("holds %1 characters, more than its %2").arg(text.size()).arg(maxLength));
    return text;
}

// A whole number from lowest to highest, written as plain decimal.
void checkWhole(const QString& field, const QString& text, int lowest, int highest) {
    const std::optional<NumValue> n = NumValue::parse(text);
    if (!n || std::floor(n->value()) != n->value() || n->value() < lowest || n->value() > highest)
        throw badField(field, QStringLiteral("holds '%1' where a whole number from %2 to %3 belongs")
                                  .arg(text.left(40))
                                  .arg(lowest)
                                  .arg(highest));
}

// A list position: the decimal text of an index within count entries.
void checkPosition(const QString& field, const QString& text, int count) {
    bool ok = false;
    const int index = text.toInt(&ok);
    if (!ok || index < 0 || index >= count || text != QString::number(index))
        throw badField(field, QStringLiteral("holds '%1' where a list position from 0 to %2 belongs")
                                  .arg(text.left(40))
                                  .arg(count - 1));
}

constexpr int kArmourPointsMax = 32767;

} // namespace

const QString& StoredDesign::table() {
    static const QString name = QStringLiteral("tblVehicles");
    return name;
}

QList<FieldDef> StoredDesign::fields() {
    QList<FieldDef> list;
    for (const char* name : {"Base", "Level", "Type", "Name", "Ton", "Spd", "EngType", "HS", "FArm", "RArm",
                             "LArm", "RearArm", "TArm", "ArmType", "HasTur"})
        list.append({QLatin1String(name), FieldKind::ShortText});
    list.append({QStringLiteral("Wpns"), FieldKind::LongText});
    list.append({QStringLiteral("Ammo"), FieldKind::LongText});
    return list;
}

int StoredDesign::maxLength(const QString& field) {
    if (field.compare(QLatin1String("Name"), Qt::CaseInsensitive) == 0) return DesignSheet::kMaxNameLength;
    if (field.compare(QLatin1String("Wpns"), Qt::CaseInsensitive) == 0 ||
        field.compare(QLatin1String("Ammo"), Qt::CaseInsensitive) == 0)
        return kListLength;
    return kShortTextLength;
}

StoredDesign StoredDesign::fromSheet(const DesignSheet& sheet) {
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
    d.weapons = sheet.zGetWeaponNames();
    d.ammo = sheet.zGetAmmoData();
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

void StoredDesign::writeTo(RecordSet& record) const {
    record.setField(QStringLiteral("Base"), base);
    record.setField(QStringLiteral("Level"), level);
    record.setField(QStringLiteral("Type"), type);
    record.setField(QStringLiteral("Name"), name);
    record.setField(QStringLiteral("Ton"), tons);
    record.setField(QStringLiteral("Spd"), speed);
    record.setField(QStringLiteral("EngType"), engine);
    record.setField(QStringLiteral("HS"), heatSinks);
    record.setField(QStringLiteral("ArmType"), armourType);
    record.setField(QStringLiteral("Wpns"), weapons);
    record.setField(QStringLiteral("Ammo"), ammo);
    record.setField(QStringLiteral("FArm"), frontArmour);
    record.setField(QStringLiteral("RArm"), rightArmour);
    record.setField(QStringLiteral("LArm"), leftArmour);
    record.setField(QStringLiteral("RearArm"), rearArmour);
    record.setField(QStringLiteral("TArm"), turretArmour);
    record.setField(QStringLiteral("HasTur"), hasTurret);
}

StoredDesign StoredDesign::fromRecord(const RecordSet& record) {
    StoredDesign d;
    auto shortText = [&record](const char* field) {
        return checkedText(record, QLatin1String(field), maxLength(QLatin1String(field)));
    };
    d.base = shortText("Base");
    d.level = shortText("Level");
    d.type = shortText("Type");
    d.name = shortText("Name");
    d.tons = shortText("Ton");
    d.speed = shortText("Spd");
    d.engine = shortText("EngType");
    d.heatSinks = shortText("HS");
    d.frontArmour = shortText("FArm");
    d.rightArmour = shortText("RArm");
    d.leftArmour = shortText("LArm");
    d.rearArmour = shortText("RearArm");
    d.turretArmour = shortText("TArm");
    d.armourType = shortText("ArmType");
    d.hasTurret = shortText("HasTur");
    d.weapons = checkedText(record, QStringLiteral("Wpns"), kListLength);
    d.ammo = checkedText(record, QStringLiteral("Ammo"), kListLength);

    checkPosition(QStringLiteral("Base"), d.base, 2);
    checkPosition(QStringLiteral("Level"), d.level, 3);
    checkPosition(QStringLiteral("Type"), d.type, 4);
    // An XL engine and ferro-fibrous armour exist from level 2 on.
    checkPosition(QStringLiteral("EngType"), d.engine, d.level == QLatin1String("0") ? 2 : 3);
    checkPosition(QStringLiteral("ArmType"), d.armourType, d.level == QLatin1String("0") ? 1 : 2);
    if (!d.isVtol()) checkPosition(QStringLiteral("HasTur"), d.hasTurret, 2);
    // A tonnage below 1 would leave no engine rating to find; above 100 no vehicle is built.
    checkWhole(QStringLiteral("Ton"), d.tons, 1, 100);
    checkWhole(QStringLiteral("Spd"), d.speed, 0, 1000);
    checkWhole(QStringLiteral("HS"), d.heatSinks, 0, 32767);
    checkWhole(QStringLiteral("FArm"), d.frontArmour, 0, kArmourPointsMax);
    checkWhole(QStringLiteral("RArm"), d.rightArmour, 0, kArmourPointsMax);
    checkWhole(QStringLiteral("LArm"), d.leftArmour, 0, kArmourPointsMax);
    checkWhole(QStringLiteral("RearArm"), d.rearArmour, 0, kArmourPointsMax);
    checkWhole(QStringLiteral("TArm"), d.turretArmour, 0, kArmourPointsMax);
    return d;
}

int StoredDesign::baseOffered(int offered) const {
    const int index = base.toInt();
    if (index < 0 || index >= offered)
        throw KError(
            KError::InvalidPropertyValue,
            QStringLiteral("Invalid property value: the stored field Base holds '%1' (%2), a base the "
                           "design window does not offer")
                .arg(base.left(40), index == 1 ? QStringLiteral("Clan") : QStringLiteral("unknown")));
    return index;
}

int StoredDesign::tonsNumber() const {
    return NumValue::parseOrThrow(tons).toInt();
}
