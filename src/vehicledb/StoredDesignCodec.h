#pragma once

#include "design/StoredItems.h"
#include "platform/Database.h"
#include "vehicledb/StoredDesign.h"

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
