#pragma once

#include "platform/Database.h"

#include <QString>

// A vehicle database file certified whole before anything of it is believed, by the window and
// the command line alike: the file passes its check, holds exactly the tables and fields the
// program makes with nothing of its own (no trigger, view, index or virtual table), and no
// stored value is longer than a design ever stores. A file that fails is refused unchanged.
namespace VehicleFile {

// KError naming what is wrong: the file's own check (SQLITE_CORRUPT), KError::UnknownTable or
// KError::UnknownField for the schema, KError::TypeMismatch for a value too long.
void certify(const Database& db);

// Opens the file for reading and writing, certified.
Database open(const QString& path);

} // namespace VehicleFile
