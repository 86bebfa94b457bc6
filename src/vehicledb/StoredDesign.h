#pragma once

#include "design/VehicleType.h"

#include <QString>

// One row of tblVehicles: a design as a vehicle database stores it, every value as text.
// StoredDesignCodec reads, checks and writes it; a row read from a file is checked whole before
// anything is built from it.
struct StoredDesign {
    QString base, level, type, name, tons, speed, engine, heatSinks;
    QString frontArmour, rightArmour, leftArmour, rearArmour, turretArmour;
    QString armourType, hasTurret, weapons, ammo;

    bool operator==(const StoredDesign& other) const = default;

    bool isVtol() const { return Vehicle::typeOfCode(type) == Vehicle::VTOL; }
    // The checked numbers.
    int tonsNumber() const;
    int levelNumber() const { return level.toInt(); }
    int typeNumber() const { return type.toInt(); }
    // The stored base as a position among the offered bases of a design window; a file may
    // hold a base that the window does not offer. Throws KError naming the field and value.
    int baseOffered(int offered) const;
};
