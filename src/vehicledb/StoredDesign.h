#pragma once

#include "platform/Database.h"

#include <QList>
#include <QString>

class DesignSheet;
class RecordSet;

// One row of tblVehicles: a design as a vehicle database stores it, every value as text. A row
// read from a file is checked whole before anything is built from it, since the file may come
// from anywhere: numbers must be numbers in their range, list positions inside their lists, and
// no text may hold a NUL or run past its field.
struct StoredDesign {
    QString base, level, type, name, tons, speed, engine, heatSinks;
    QString frontArmour, rightArmour, leftArmour, rearArmour, turretArmour;
    QString armourType, hasTurret, weapons, ammo;

    // The table's fields in the order a new file defines them.
    static QList<FieldDef> fields();
    static const QString& table();
    // The most characters a save ever stores in the field: the name as the design window
    // takes it, every item of the most a vehicle carries in a list, 255 in the others.
    static int maxLength(const QString& field);

    // The design on a sheet, as a save writes it: the name without surrounding blanks.
    static StoredDesign fromSheet(const DesignSheet& sheet);
    // The current row of a record set over tblVehicles, checked; KError::TypeMismatch (or the
    // record set's own failure) names the field that is wrong.
    static StoredDesign fromRecord(const RecordSet& record);

    // Writes every field into the row being added or edited, in the field order of a save.
    void writeTo(RecordSet& record) const;

    bool isVtol() const { return type == QLatin1String("3"); }
    // The checked numbers.
    int tonsNumber() const;
    int levelNumber() const { return level.toInt(); }
    int typeNumber() const { return type.toInt(); }
    // The stored base as a position among the offered bases of a design window; a file may
    // hold a base that the window does not offer. Throws KError naming the field and value.
    int baseOffered(int offered) const;
};
