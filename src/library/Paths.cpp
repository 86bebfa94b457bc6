/*
 * Splits a path at its last "/" or "\", whichever comes later; with neither, the position is -1.
 */
#include "library/Paths.h"

#include <algorithm>

namespace {

qsizetype lastSeparator(const QString& text) {
    return std::max(text.lastIndexOf(QLatin1Char('/')), text.lastIndexOf(QLatin1Char('\\')));
}

} // namespace

QString zGetPathFromFile(const QString& file) {
    return file.left(lastSeparator(file) + 1);
}

QString zGetFileFromPath(const QString& path) {
    return path.mid(lastSeparator(path) + 1);
}
