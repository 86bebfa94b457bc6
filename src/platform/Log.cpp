#include "platform/Log.h"

#include <QDir>
#include <QFile>
#include <QLocale>
#include <QLockFile>

#include <cstdio>

namespace {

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

} // namespace

Log::Log(Target target) : m_target(target) {}

Log::~Log() = default;

QString Log::strLogPath() const {
    if (m_folder.isEmpty()) return QString();
    return QDir(m_folder).filePath(kLogFileName);
}

QString Log::zLogHeader(const QDate& date) {
    return QStringLiteral("Logging initialized for The Vehicle Kestrum on ") +
           QLocale::c().toString(date, QStringLiteral("dddd, MMMM dd, yyyy"));
}

// Whether this copy may rewrite the log: it holds the lock, or takes it now. Only a lock held by
// another running copy keeps the log; a lock that cannot be made at all (a read-only folder)
// leaves the log to be rewritten, as it would be without one.
bool Log::mayRewriteLog() {
    const QString path = strLogLockPath();
    if (m_lock && m_lock->fileName() == path && m_lock->isLocked()) return true;
    m_lock = std::make_unique<QLockFile>(path);
    // Never stale by age: the first copy may run for days. A copy that ended without giving its
    // lock up leaves a stale one, which QLockFile takes over once no process has its number.
    m_lock->setStaleLockTime(0);
    if (m_lock->tryLock(0)) return true;
    const bool otherCopy = m_lock->error() == QLockFile::LockFailedError;
    m_lock.reset();
    return !otherCopy;
}

bool Log::writeLine(int mode, const QString& text) const {
    const QString path = strLogPath();
    if (path.isEmpty()) return false;
    // Binary mode: the line ending is written as given, CR LF on every platform.
    QFile file(path);
    if (!file.open(QIODevice::OpenMode(mode))) return false;
    const QByteArray line = (text + QStringLiteral("\r\n")).toUtf8();
    const bool written = file.write(line) == line.size();
    file.close();
    return written && file.error() == QFileDevice::NoError;
}

bool Log::zStartLog(const QString& folder, const QDate& today) {
    if (toStandardError()) return true;
    m_folder = folder.isEmpty() ? QString() : QDir::cleanPath(folder);
    if (m_folder.isEmpty()) return false;
    const QIODevice::OpenMode mode = mayRewriteLog() ? QIODevice::Truncate : QIODevice::Append;
    return writeLine(QIODevice::WriteOnly | mode, zLogHeader(today));
}

QString Log::strLogLockPath() const {
    const QString log = strLogPath();
    return log.isEmpty() ? QString() : log + QStringLiteral(".lock");
}

void Log::zReleaseLogLock() {
    m_lock.reset();
}

void Log::zWriteLog(const QString& text) {
    if (toStandardError()) {
        const QString body = consoleText(text);
        // Named as every message of a command is, so that it stands out among other output.
        if (body != m_lastConsoleText) printLine(QStringLiteral("kestrum: ") + body);
        m_lastConsoleText.clear();
        return;
    }
    writeLine(QIODevice::WriteOnly | QIODevice::Append, text);
}

void Log::zConsoleMessage(const QString& title, const QString& text) {
    const QString body = consoleText(text);
    printLine(title.isEmpty() ? body : title + QStringLiteral(": ") + body);
    m_lastConsoleText = body;
}
