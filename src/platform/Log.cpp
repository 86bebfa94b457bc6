#include "platform/Log.h"

#include "platform/Program.h"

#include <QFile>
#include <QLocale>
#include <QLockFile>

#include <memory>

#include <cstdio>

namespace {

bool g_toStandardError = false;
QString g_lastConsoleText;

QString consoleText(const QString& text) {
    QString body = text;
    body.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    body.replace(u'\r', u'\n');
    while (body.contains(QStringLiteral("\n\n\n")))
        body.replace(QStringLiteral("\n\n\n"), QStringLiteral("\n\n"));
    return body.trimmed();
}

void printLine(const QString& line) {
    std::fprintf(stderr, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stderr);
}

const QString kLogFileName = QStringLiteral("The Vehicle Kestrum.Log");

// Held from the start of the log to the end of the program.
std::unique_ptr<QLockFile>& logLock() {
    static std::unique_ptr<QLockFile> lock;
    return lock;
}

// Whether this copy may rewrite the log: it holds the lock, or takes it now. Only a lock held
// by another running copy keeps the log; a lock that cannot be made at all (a read-only
// folder) leaves the log to be rewritten, as it would be without one.
bool mayRewriteLog() {
    const QString path = strLogLockPath();
    std::unique_ptr<QLockFile>& lock = logLock();
    if (lock && lock->fileName() == path && lock->isLocked()) return true;
    lock = std::make_unique<QLockFile>(path);
    // Never stale by age: the first copy may run for days. A copy that ended without giving its
    // lock up leaves a stale one, which QLockFile takes over once no process has its number.
    lock->setStaleLockTime(0);
    if (lock->tryLock(0)) return true;
    const bool otherCopy = lock->error() == QLockFile::LockFailedError;
    lock.reset();
    return !otherCopy;
}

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
    if (Program::dataFolder().isEmpty()) return QString();
    return Program::pathInDataFolder(kLogFileName);
}

QString zLogHeader(const QDate& date) {
    return QStringLiteral("Logging initialized for The Vehicle Kestrum on ") +
           QLocale::c().toString(date, QStringLiteral("dddd, MMMM dd, yyyy"));
}

bool zStartLog(const QDate& today) {
    if (g_toStandardError) return true;
    if (strLogPath().isEmpty()) return false;
    const QIODevice::OpenMode mode = mayRewriteLog() ? QIODevice::Truncate : QIODevice::Append;
    return writeLine(QIODevice::WriteOnly | mode, zLogHeader(today));
}

QString strLogLockPath() {
    const QString log = strLogPath();
    return log.isEmpty() ? QString() : log + QStringLiteral(".lock");
}

void zReleaseLogLock() {
    logLock().reset();
}

void zWriteLog(const QString& text) {
    if (g_toStandardError) {
        const QString body = consoleText(text);
        // Named as every message of a command is, so that it stands out among other output.
        if (body != g_lastConsoleText) printLine(QStringLiteral("kestrum: ") + body);
        g_lastConsoleText.clear();
        return;
    }
    writeLine(QIODevice::WriteOnly | QIODevice::Append, text);
}

void zLogToStandardError(bool on) {
    g_toStandardError = on;
    g_lastConsoleText.clear();
}

bool wLogToStandardError() {
    return g_toStandardError;
}

void zConsoleMessage(const QString& title, const QString& text) {
    const QString body = consoleText(text);
    printLine(title.isEmpty() ? body : title + QStringLiteral(": ") + body);
    g_lastConsoleText = body;
}
