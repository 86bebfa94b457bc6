/*
 * Tests for Log: opening a log file in a given folder, writing each line in UTF-8 with CRLF
 * endings, an English header whatever the locale, sharing the file with another running copy
 * through a lock file beside it, and failures that must not stop the caller. Each test gets a
 * fresh temporary folder and a fresh Log from init. Cleanup destroys the Log before the folder.
 * The tests write through the same zStartLog and zWriteLog calls the program makes, then read the
 * file back as raw bytes.
 */
#include "platform/Log.h"

#include <QLockFile>
#include <QTemporaryFile>
#include <QtTest>

#include <memory>

#include <cstdio>
#include <unistd.h>

// Each slot runs between init and cleanup, so every test starts with an empty folder and a Log
// that has not been started.
class TestLog : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void init();
    void cleanup();
    void header_data();
    void header();
    void headerInEnglishWhateverTheLocale();
    void linesEndInCrLf();
    void startEmptiesPreviousRun();
    void secondCopyKeepsTheFirstCopysLines();
    void missingFolderRunsOn();
    void readOnlyFolderRunsOn();
    void logNameTakenByFolderRunsOn();
    void noFolderWritesNothing();
    void commandLineLinesAreNamed();
    void theLockGoesWithItsLog();

private:
    // Where the log of m_folder lies, whether or not it was started.
    QString logPath() const { return QDir(m_folder).filePath(QStringLiteral("The Vehicle Kestrum.Log")); }
    // The lock file sits beside the log under its name plus ".lock". Tests take it with QLockFile
    // to act as another running copy of the program.
    QString lockPath() const { return logPath() + QStringLiteral(".lock"); }
    // Starts the log in m_folder as it stands at the call. Tests assign m_folder first (a missing
    // folder, an empty string) to steer where the start looks.
    bool zStartLog(const QDate& date) { return m_log->zStartLog(m_folder, date); }
    void zWriteLog(const QString& text) { m_log->zWriteLog(text); }
    QByteArray logBytes() const { return readAll(logPath()); }
    // An unreadable or missing file reads as an empty byte array, so a comparison reports the
    // content mismatch instead of stopping on an open error.
    static QByteArray readAll(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Held by pointer so that init makes a new temporary folder for each test and cleanup deletes
    // it, with whatever the test left inside.
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_folder;
    std::unique_ptr<Log> m_log;
};

// QVERIFY in init fails the coming test when no temporary folder could be made, so no test writes
// into a folder that does not exist.
void TestLog::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_folder = m_dir->path();
    m_log = std::make_unique<Log>();
}

// The Log is destroyed first, while its folder still exists, and only then is the folder removed.
void TestLog::cleanup() {
    m_log.reset();
    m_dir.reset();
}

// The rows cover a day padded to two digits ("04"), the longest weekday and month names, and a
// date at the end of a year.
void TestLog::header_data() {
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("text");
    QTest::newRow("two-digit day") << QDate(2003, 3, 4) << "Tuesday, March 04, 2003";
    QTest::newRow("long names") << QDate(2025, 9, 17) << "Wednesday, September 17, 2025";
    QTest::newRow("year end") << QDate(1999, 12, 31) << "Friday, December 31, 1999";
}

void TestLog::header() {
    QFETCH(QDate, date);
    QFETCH(QString, text);
    // The header is a fixed prefix followed by the long date: weekday, month name, two-digit day
    // and four-digit year.
    QCOMPARE(Log::zLogHeader(date), "Logging initialized for The Vehicle Kestrum on " + text);
}

// The default locale is put back before the QVERIFY. A failing QVERIFY returns at once and would
// otherwise leave German set for the tests that follow.
void TestLog::headerInEnglishWhateverTheLocale() {
    const QLocale saved;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const QString header = Log::zLogHeader(QDate(2003, 3, 4));
    QLocale::setDefault(saved);
    QVERIFY(header.endsWith(QStringLiteral("Tuesday, March 04, 2003")));
}

// Covers three things: the path is empty before the start, each line ends in CR LF, and text
// outside ASCII is stored as UTF-8.
void TestLog::linesEndInCrLf() {
    QVERIFY(m_log->strLogPath().isEmpty()); // nowhere until started
    QVERIFY(zStartLog(QDate(2003, 3, 4)));
    QCOMPARE(m_log->strLogPath(), logPath());
    zWriteLog(QStringLiteral("Bad call in 'zOpenDB'. Error (53) : File not found"));
    zWriteLog(QStringLiteral("Größe: ok"));
    // The UTF-8 bytes of "ö" and "ß" end one literal before "e". Kept in the same literal, the
    // \x9F escape would swallow the hex digit e that follows.
    QCOMPARE(logBytes(),
             QByteArray("Logging initialized for The Vehicle Kestrum on Tuesday, March 04, 2003\r\n"
                        "Bad call in 'zOpenDB'. Error (53) : File not found\r\n"
                        "Gr\xC3\xB6\xC3\x9F"
                        "e: ok\r\n"));
}

// Another running copy holds the lock beside the log: this copy appends its header and lines
// after the first copy's. Once that copy has ended, the next start rewrites the log again.
void TestLog::secondCopyKeepsTheFirstCopysLines() {
    // Written straight to disk as if another copy had already started the log and written one
    // line.
    const QByteArray first("Logging initialized for The Vehicle Kestrum on Tuesday, March 04, 2003\r\n"
                           "from the first copy\r\n");
    {
        QFile log(logPath());
        QVERIFY(log.open(QIODevice::WriteOnly));
        log.write(first);
    }
    // tryLock(0) takes the lock without waiting. The Log then finds the lock held and must append
    // instead of emptying the file.
    auto running = std::make_unique<QLockFile>(lockPath());
    QVERIFY(running->tryLock(0));

    QVERIFY(zStartLog(QDate(2003, 3, 5)));
    zWriteLog(QStringLiteral("from the second copy"));
    QCOMPARE(logBytes(), first +
                             "Logging initialized for The Vehicle Kestrum on Wednesday, March 05, 2003\r\n"
                             "from the second copy\r\n");

    // The other copy's lock is dropped, and zReleaseLogLock is called on this Log, before the next
    // start. With no holder left, the start on 6 March rewrites the file from its header.
    running.reset();
    m_log->zReleaseLogLock();
    QVERIFY(zStartLog(QDate(2003, 3, 6)));
    QCOMPARE(logBytes(),
             QByteArray("Logging initialized for The Vehicle Kestrum on Thursday, March 06, 2003\r\n"));
    // This copy holds the lock now: a later copy would append.
    QLockFile later(lockPath());
    // tryLock(0) fails at once because the restarted Log holds the lock, so a third copy would
    // append.
    QVERIFY(!later.tryLock(0));
}

// Two starts of the same Log: the second empties the file. Only the header for 5 March is left,
// and the line from the first run is gone.
void TestLog::startEmptiesPreviousRun() {
    QVERIFY(zStartLog(QDate(2003, 3, 4)));
    zWriteLog(QStringLiteral("from the first run"));
    QVERIFY(zStartLog(QDate(2003, 3, 5)));
    QCOMPARE(logBytes(),
             QByteArray("Logging initialized for The Vehicle Kestrum on Wednesday, March 05, 2003\r\n"));
}

// A log that cannot be written costs the log, not the program: nothing is thrown and the calls
// return normally.
void TestLog::missingFolderRunsOn() {
    // The folder is named but never created, so the log cannot be opened. zWriteLog must still
    // return normally.
    m_folder = QDir(m_dir->path()).filePath(QStringLiteral("no such folder"));
    QVERIFY(!zStartLog(QDate(2003, 3, 4)));
    zWriteLog(QStringLiteral("lost"));
    QVERIFY(!QFile::exists(logPath()));
}

void TestLog::readOnlyFolderRunsOn() {
    // Removes the owner's write permission so that creating the log fails.
    QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::ExeOwner);
    const QString probe = QDir(m_dir->path()).filePath(QStringLiteral("probe"));
    QFile probeFile(probe);
    // Some users, such as root, can write into folders without write permission. The probe file
    // detects that, and the test is skipped because it could not fail.
    if (probeFile.open(QIODevice::WriteOnly)) {
        probeFile.close();
        probeFile.remove();
        // Write permission is restored before QSKIP, which returns at once. Without it, cleanup
        // could not delete the folder.
        QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        QSKIP("this user writes into read-only folders");
    }
    QVERIFY(!zStartLog(QDate(2003, 3, 4)));
    zWriteLog(QStringLiteral("lost"));
    // Restored before the check for the same reason: a failing QVERIFY returns before any later
    // line runs.
    QFile::setPermissions(m_dir->path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QVERIFY(!QFile::exists(logPath()));
}

void TestLog::logNameTakenByFolderRunsOn() {
    // A folder with the log's name takes its place, so the file cannot be opened. The folder must
    // stay as it was.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("The Vehicle Kestrum.Log")));
    QVERIFY(!zStartLog(QDate(2003, 3, 4)));
    zWriteLog(QStringLiteral("lost"));
    QVERIFY(QFileInfo(logPath()).isDir());
}

void TestLog::noFolderWritesNothing() {
    // With an empty folder the start fails and no path is recorded.
    m_folder.clear();
    QVERIFY(!zStartLog(QDate(2003, 3, 4)));
    QVERIFY(m_log->strLogPath().isEmpty());
    zWriteLog(QStringLiteral("nowhere"));
    // The bare name is relative, so this checks that nothing was written into the process's
    // working folder.
    QVERIFY(!QFile::exists(QStringLiteral("The Vehicle Kestrum.Log")));
}

// A run without windows writes its log lines to standard error, named as its messages are; the
// log file stays as it was.
void TestLog::commandLineLinesAreNamed() {
    // Standard error is pointed at a temporary file for the duration of the block, so the bytes
    // the console Log writes can be compared.
    QTemporaryFile captured;
    QVERIFY(captured.open());
    // Flushed first so that output already buffered for stderr does not end up in the captured
    // file.
    std::fflush(stderr);
    // The original stderr descriptor is kept aside with dup, so it can be put back with dup2 after
    // the capture.
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(captured.handle(), STDERR_FILENO);
    {
        Log console(Log::Target::StandardError);
        QVERIFY(console.zStartLog(m_folder, QDate(2003, 3, 4))); // nothing to start
        console.zConsoleMessage(QStringLiteral("kestrum: Title"), QStringLiteral("shown"));
        console.zWriteLog(QStringLiteral("shown")); // repeats the message: left out
        console.zWriteLog(QStringLiteral("Bad call in 'x'.\r\nSecond line"));
    }
    // Flushed before stderr is restored, so every byte written during the block lands in the
    // captured file.
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);
    // The writes went through the shared descriptor and moved its offset to the end. Seeking back
    // to 0 reads from the start.
    captured.seek(0);
    QCOMPARE(captured.readAll(),
             QByteArray("kestrum: Title: shown\nkestrum: Bad call in 'x'.\nSecond line\n"));
    QVERIFY(!QFile::exists(logPath()));
}

// Each run's log holds its own lock: once that log is gone, the next run's log rewrites the file
// instead of taking it for a running copy's, and one still running keeps its lines.
void TestLog::theLockGoesWithItsLog() {
    // The first run starts on 4 March and keeps its Log alive, so its lock stays held through the
    // block below.
    QVERIFY(zStartLog(QDate(2003, 3, 4)));
    zWriteLog(QStringLiteral("from the first run"));
    {
        // A second Log in the same process finds the lock held by m_log. It appends its header and
        // line, as another copy of the program would.
        Log beside;
        QVERIFY(beside.zStartLog(m_folder, QDate(2003, 3, 5)));
        beside.zWriteLog(QStringLiteral("from the copy beside it"));
    }
    QCOMPARE(logBytes(),
             QByteArray("Logging initialized for The Vehicle Kestrum on Tuesday, March 04, 2003\r\n"
                        "from the first run\r\n"
                        "Logging initialized for The Vehicle Kestrum on Wednesday, March 05, 2003\r\n"
                        "from the copy beside it\r\n"));
    // Destroying the first run's Log lets its lock go. The next Log finds no holder and rewrites
    // the file with only its own header.
    m_log.reset();
    Log next;
    QVERIFY(next.zStartLog(m_folder, QDate(2003, 3, 6)));
    QCOMPARE(logBytes(),
             QByteArray("Logging initialized for The Vehicle Kestrum on Thursday, March 06, 2003\r\n"));
}

// Runs the test class without a GUI application object.
QTEST_GUILESS_MAIN(TestLog)
#include "tst_log.moc"
