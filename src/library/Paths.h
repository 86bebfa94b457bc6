#pragma once

#include <QString>

// Taking paths apart by their text alone, without looking at the file system. Both "/" and "\"
// separate folders, so paths stored by either kind of system are understood.

// The folder part with its final separator ("C:\Data\" of "C:\Data\Tanks.Vhl"); the empty text
// when there is no separator.
QString zGetPathFromFile(const QString& file);

// The part after the last separator ("Tanks.Vhl"); a text without a separator is a bare file
// name and is returned whole.
QString zGetFileFromPath(const QString& path);
