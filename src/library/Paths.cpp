#include "library/Paths.h"

#include <algorithm>

namespace {

qsizetype lastSeparator(const QString& text) {
    return std::max(text.lastIndexOf(QLatin1Char('/')), text.lastIndexOf(QLatin1Char('\\')));
}

} // namespace

QString zGetPathFromFile(const QString& strFile) {
    return strFile.left(lastSeparator(strFile) + 1);
}

QString zGetFileFromPath(const QString& strPath) {
    return strPath.mid(lastSeparator(strPath) + 1);
}
