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

// Set when the weapon data file is missing, cannot be read, or is damaged, uncertified or not
// in the catalogue's forms; start-up then ends the program. Never cleared by loading.
extern bool wWeapDataFailed;

// No value of the catalogue is longer than this many characters.
inline constexpr int kMaxTextLength = 255;

// Checks the weapon data file in the program folder whole, certifies it and fills the three
// tables, telling the user (message box and log) when the file cannot be used: such a file is
// renamed WeapData.Bad, while one that could not be read at all keeps its name. The tables
// are either complete or empty. Catches its own failures.
void zLoadWeaponData();

// Replaces astrMain by the rows of setTemp from its first row on. A row not in the catalogue's
// forms (rowFault) fails with KError::TypeMismatch, as does any failure of the record set, and
// astrMain is then left as it was.
void zFillWeaponArrays(RecordSet& setTemp, CatalogueTable& astrMain);

// What is wrong with a catalogue row, or the empty text when every value has its form:
//   Level     "1", "2", "3" or no value
//   Name      not empty, no "," or ";", no blank at either end
//   Type      "Energy", "Ballistic", "Missile" or "Equipment"
//   Heat      a whole number or "-"
//   Dam       a whole number, "1/Msl", "2/Msl" or "-"
//   Min       a number or "-"
//   Short, Med, Long   "a-b" of whole numbers, "N Maps" or "-"
//   Ton       a number from 0 to 100
//   Crits, CV a whole number
//   Ammo      a whole number above 0 or "-"
//   Cost      a whole number up to 2147483647; the other whole numbers up to 32767
// Numbers are plain decimal digits with an optional "." and fraction; no value is longer than
// kMaxTextLength characters or holds a NUL.
QString rowFault(const CatalogueRow& row);

} // namespace WeaponData
