#pragma once

#include "catalogue/Catalogue.h"

#include <QList>
#include <QString>
#include <QStringList>

class RecordSet;
class UserInterface;

// The weapon data file "WeapData.Bin" beside the program, certified and read once at start-up
// into the three tables of a Catalogue that every design window reads afterwards.
namespace WeaponData {

// The phrase in tblCertification that marks a file as this program's weapon data.
QString certificationText();

// The fields of tblWeapons in the order the file defines them ("Base" first, then the
// fourteen values of a catalogue row).
QStringList weaponFieldNames();

// No value of the catalogue is longer than this many characters.
inline constexpr int kMaxTextLength = 255;

// Checks the weapon data file in the program folder (folder) whole (its check, exactly its two tables
// and nothing of its own, texts that are well-formed, at least one item), certifies it and
// fills the three tables of catalogue, telling the user (ui: message box and log) when the file cannot be
// used: such a file is renamed WeapData.Bad, while one that could not be read at all keeps its name. The
// tables are either complete or empty; a file that cannot be used sets catalogue.wWeapDataFailed. Catches its
// own failures. ReadOnly (runs without windows): the file is opened for reading only and a bad file keeps its
// name; the user is told the same reasons.
enum class LoadMode { Program, ReadOnly };
void zLoadWeaponData(Catalogue& catalogue, UserInterface& ui, const QString& folder,
                     LoadMode mode = LoadMode::Program);

// Replaces table by the rows of records from its first row on. A row not in the catalogue's
// forms (rowFault) or with the name of a row before it fails with KError::TypeMismatch, as does any failure
// of the record set, and table is then left as it was. The numbers of each row are read here, once.
void zFillWeaponArrays(RecordSet& records, CatalogueTable& table);

// What is wrong with the values of a catalogue row (CatalogueField order), or the empty text
// when every value has its form:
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
// kMaxTextLength characters, holds a NUL or a surrogate outside its pair.
QString rowFault(const QStringList& row);

} // namespace WeaponData
