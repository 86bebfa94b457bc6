#pragma once

#include <QDate>
#include <QString>

#include <memory>

class QLockFile;

// The log of one run. A windowed run keeps a file in the user's data folder: rewritten at every
// start with one header line, then one line per message (the error reports and the weapon data
// failures), each ended by CR LF. A log that cannot be written is passed over: the program runs
// on without it. Until it is started in a folder, a file log writes nowhere, so that nothing is
// written into whatever folder happens to be current.
//
// A copy of the program holds a lock file beside the log while it runs. A second copy started
// meanwhile finds it held and appends its header and lines to the log instead of rewriting it,
// so the first copy's lines stay in place. The lock is this object's and goes with it.
//
// Runs without windows keep the log file of the windowed program as it is: their log lines go
// to standard error instead, as do their messages (zConsoleMessage). A log line that only
// repeats the message printed just before it is left out.
class Log {
public:
    enum class Target { File, StandardError };

    explicit Log(Target target = Target::File);
    ~Log();
    Log(const Log&) = delete;
    Log& operator=(const Log&) = delete;

    // "Logging initialized for The Vehicle Kestrum on Tuesday, March 04, 2003": English names
    // whatever the machine's language, since the log is read alongside English messages.
    static QString zLogHeader(const QDate& date);

    // Makes the log file in folder, creating or emptying it, and writes the header line for the
    // given day; appends the header instead while another running copy holds the log's lock.
    // Returns false when the file could not be written. A log to standard error has nothing to
    // start.
    bool zStartLog(const QString& folder, const QDate& today = QDate::currentDate());

    // Appends text as one line; the file is open only during the call.
    void zWriteLog(const QString& text);

    // Full path of the log file; empty until the log was started in a folder.
    QString strLogPath() const;
    // The lock file beside the log; empty until the log was started in a folder.
    QString strLogLockPath() const;
    // Gives the log's lock up (a test starts over).
    void zReleaseLogLock();

    bool toStandardError() const { return m_target == Target::StandardError; }
    // A message of a run without windows, on standard error: "title: text".
    void zConsoleMessage(const QString& title, const QString& text);

private:
    bool mayRewriteLog();
    bool writeLine(int mode, const QString& text) const;

    Target m_target;
    QString m_folder;
    // The last message printed, which a log line that only repeats it leaves out.
    QString m_lastConsoleText;
    // Held from the start of the log to the end of the run.
    std::unique_ptr<QLockFile> m_lock;
};
