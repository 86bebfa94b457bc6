#include "platform/Log.h"

#include "platform/Program.h"

#include <QFile>
#include <QLocale>

namespace {

const QString kLogFileName = QStringLiteral("The Vehicle Kestrum.Log");

bool writeLine(QIODevice::OpenMode mode, const QString& text) {
    const QString path = strLogPath();
    if (path.isEmpty()) return false;
    // Binary mode: the line ending is written as given, CR LF on every platform.
    QFile file(path);
    if (!file.open(mode)) return false;
    const QByteArray line = (text + QStringLiteral("\r\n")).toUtf8();
    const bool written = file.write(line) == line.size();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

} // namespace

QString strLogPath() {
    if (Program::folder().isEmpty()) return QString();
    return Program::pathInFolder(kLogFileName);
}

QString zLogHeader(const QDate& date) {
    return QStringLiteral("Logging initialized for The Vehicle Kestrum on ") +
           QLocale::c().toString(date, QStringLiteral("dddd, MMMM dd, yyyy"));
}

bool zStartLog(const QDate& today) {
    return writeLine(QIODevice::WriteOnly | QIODevice::Truncate, zLogHeader(today));
}

void zWriteLog(const QString& text) {
    writeLine(QIODevice::WriteOnly | QIODevice::Append, text);
}
