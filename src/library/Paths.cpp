#include "library/Paths.h"

#include "platform/ErrorReport.h"

#include <algorithm>

namespace {

qsizetype lastSeparator(const QString& text) {
    return std::max(text.lastIndexOf(QLatin1Char('/')), text.lastIndexOf(QLatin1Char('\\')));
}

} // namespace

QString zGetPathFromFile(const QString& strFile) {
    return zCatchReported(QStringLiteral("zGetPathFromFile"), true, true,
                          [&] { return strFile.left(lastSeparator(strFile) + 1); });
}

QString zGetFileFromPath(const QString& strPath) {
    return zCatchReported(QStringLiteral("zGetFileFromPath"), true, true,
                          [&] { return strPath.mid(lastSeparator(strPath) + 1); });
}
