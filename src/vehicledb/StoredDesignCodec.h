#pragma once

#include "design/StoredItems.h"
#include "platform/Database.h"
#include "vehicledb/StoredDesign.h"

#include <QJsonObject>
#include <QList>
#include <QString>
#include <QStringList>

class DesignSheet;
class RecordSet;

// How a design is stored, both ways, and nowhere else: the fields of a tblVehicles row with
// their kinds, limits and checks, and the lists its Wpns ("Name;Location", cargo adding
// ";tons") and Ammo ("Name;Tons;Shots") fields hold, elements joined by ",". Retrieval,
// saving and every command that reads a file go through here, so a file is refused or
// believed alike by all of them.
namespace StoredDesignCodec {

enum class Field {
    Base,
    Level,
    Type,
    Name,
    Tons,
    Speed,
    Engine,
    HeatSinks,
    FrontArmour,
    RightArmour,
    LeftArmour,
    RearArmour,
    TurretArmour,
    ArmourType,
    HasTurret,
    Weapons,
    Ammo,
};

const QString& table();
// The field's name as a file spells it.
QString name(Field field);
// The table's fields in the order a new file defines them.
QList<FieldDef> fields();
// The most characters a save ever stores in the named field (any case): the name as the
// design window takes it, every item of the most a vehicle carries in a list, 255 in the
// others.
int maxLength(const QString& field);

// The design on a sheet, as a save writes it: the name without surrounding blanks.
StoredDesign fromSheet(const DesignSheet& sheet);
// The current row of a record set over tblVehicles, checked whole; KError::TypeMismatch (or
// the record set's own failure) names the field that is wrong.
StoredDesign read(const RecordSet& record);
// Writes every field into the row being added or edited.
void write(const StoredDesign& design, RecordSet& record);

// Who names a field in a failure's text: a vehicle database names the stored field ("The
// stored field Ton"), a design file its key ("The field \"tons\"").
enum class Naming { Stored, DesignFile };
// The checks retrieval makes on a row read, on a design from anywhere: KError::TypeMismatch
// naming the field that is wrong.
void check(const StoredDesign& design, Naming naming);

// A design as a design file holds it: every stored field once, as a typed value. The keys are
// the same for every vehicle type: the armor of each location, null where the vehicle has no
// such location (a turret it lacks, a rotor on the ground); the items with their name,
// location and tons (null but for cargo); the ammunition with name, tons and shots. The
// design must be a checked one.
QJsonObject toJson(const StoredDesign& design);
// The design of a design file's object, checked whole as retrieval checks a stored row:
// KError::TypeMismatch naming the key that is missing, unknown, of the wrong type or wrong.
// The computed read-outs that `show --json` adds ("figures", "equipment", "damageByRange")
// are passed over, so what show prints can be read back.
StoredDesign fromJson(const QJsonObject& object);
// The key of a field in a design file ("tons", "armor.front", "items").
QString jsonKey(Field field);

// The Wpns and Ammo texts of a sheet's rows; the empty text for none.
QString weaponsText(const QList<StoredItem>& items);
QString ammoText(const QList<StoredAmmo>& rows);
// The rows of a stored text, checked whole: KError::TypeMismatch naming the list and the
// element when one is not in the stored form, or names a location outside locations (other
// than "Body"). Cargo is in the Body only, one unit (half a ton) where its tons are left out.
// A blank text holds no rows.
QList<StoredItem> readWeapons(const QString& text, const QStringList& locations);
QList<StoredAmmo> readAmmo(const QString& text);

} // namespace StoredDesignCodec
