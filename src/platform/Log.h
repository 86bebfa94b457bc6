#pragma once

#include <QDate>
#include <QString>

// The log file in the user's data folder: rewritten at every start with one header line, then one
// line per message (the error reports and the weapon data failures), each ended by CR LF.
// A log that cannot be written is passed over: the program runs on without it.
//
// A copy of the program holds a lock file beside the log while it runs. A second copy started
// meanwhile finds it held and appends its header and lines to the log instead of rewriting it,
// so the first copy's lines stay in place.

// Full path of the log file in the data folder; the empty text while no folder is set, so
// that nothing is written into whatever folder happens to be current.
QString strLogPath();

// "Logging initialized for The Vehicle Kestrum on Tuesday, March 04, 2003": English names
// whatever the machine's language, since the log is read alongside English messages.
QString zLogHeader(const QDate& date);

// Creates or empties the log and writes the header line for the given day; appends the header
// instead while another running copy holds the log's lock. Returns false when the file could
// not be written.
bool zStartLog(const QDate& today = QDate::currentDate());

// Appends text as one line; the file is open only during the call.
void zWriteLog(const QString& text);

// The lock file beside the log; empty while no folder is set.
QString strLogLockPath();
// Gives the log's lock up (the program ends, or a test starts over).
void zReleaseLogLock();

// Runs without windows keep the log file of the windowed program as it is: their log lines
// go to standard error instead, as do their messages (zConsoleMessage). A log line that only
// repeats the message printed just before it is left out.
void zLogToStandardError(bool on);
bool wLogToStandardError();
void zConsoleMessage(const QString& title, const QString& text);
