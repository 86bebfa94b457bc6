#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class RecordSet;

// Positions of the fourteen values of a catalogue row, in the order the weapon data file's
// fields are read.
namespace CatalogueField {
inline constexpr int Level = 0;
inline constexpr int Name = 1;
inline constexpr int Type = 2;
inline constexpr int Heat = 3;
inline constexpr int Dam = 4;
inline constexpr int Min = 5;
inline constexpr int Short = 6;
inline constexpr int Med = 7;
inline constexpr int Long = 8;
inline constexpr int Ton = 9;
inline constexpr int Crits = 10;
inline constexpr int Ammo = 11;
inline constexpr int CV = 12;
inline constexpr int Cost = 13;
inline constexpr int Count = 14;
} // namespace CatalogueField

// One catalogue item: CatalogueField::Count texts, numbers in their shortest decimal form.
using CatalogueRow = QStringList;
// The items of one technology base, ordered by Type, then Name, in the files' text order.
using CatalogueTable = QList<CatalogueRow>;

// The weapon catalogue: the weapon data file "WeapData.Bin" beside the program, certified and
// read once at start-up into three tables that every design window reads afterwards.
namespace WeaponData {

// The phrase in tblCertification that marks a file as this program's weapon data.
QString certificationText();

// The fields of tblWeapons in the order the file defines them ("Base" first, then the
// fourteen values of a catalogue row).
QStringList weaponFieldNames();

// The catalogue tables, by technology base: 'Clan', 'IS' and 'Custom'.
extern CatalogueTable astrClanWpns;
extern CatalogueTable astrISWpns;
extern CatalogueTable astrCustomWpns;

// Set when the weapon data file is missing, fails certification or has no weapons table;
// start-up then ends the program. Never cleared by loading.
extern bool wWeapDataFailed;

// A table holds at most this many rows.
inline constexpr int kMaxRows = 32767;

// Certifies the weapon data file in the program folder and fills the three tables, telling
// the user (message box and log) when the file cannot be used. Catches its own failures.
void zLoadWeaponData();

// Replaces astrMain by the rows of setTemp from its first row on. A row without a Name, Type
// or Ton is left out and logged; any other empty value but Level is shown as "-".
// A failure of the record set reaches the caller, and astrMain is then left as it was.
void zFillWeaponArrays(RecordSet& setTemp, CatalogueTable& astrMain);

} // namespace WeaponData
