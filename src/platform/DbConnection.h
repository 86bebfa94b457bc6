#pragma once

#include "library/KError.h"

#include <functional>
#include <memory>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

struct sqlite3;
struct sqlite3_stmt;

// The SQLite connection behind Database and RecordSet; nothing outside this folder sees it.
// It registers the files' text order with every connection: the collation "KTEXT" and the
// function ktext_contains(haystack, needle), both after TextFold.
class DbConnection : public std::enable_shared_from_this<DbConnection> {
public:
    static constexpr const char* kCollation = "KTEXT";
    static constexpr const char* kContains = "ktext_contains";

    // Create: make a new file (the caller has checked that the path is free). The others open
    // an existing file and read its schema, so that a file that is not a database, an empty one
    // included, fails here (SQLITE_NOTADB). ReadOnly: nothing can be written through this
    // connection; a file that an unfinished write left with its journal fails with
    // SQLITE_READONLY_ROLLBACK. Settled: for reading only a file that nobody writes while it is
    // read; the engine then makes no file beside it.
    //
    // Every connection leaves the file's own code alone: triggers and views never run, the
    // schema is trusted with nothing, and the file's structure cannot be written to directly.
    enum class Mode { ReadWrite, Create, ReadOnly, Settled };
    DbConnection(const QString& path, Mode mode);
    ~DbConnection();
    DbConnection(const DbConnection&) = delete;
    DbConnection& operator=(const DbConnection&) = delete;

    bool isOpen() const { return m_db != nullptr; }
    // A connection that keeps a write-ahead log returns the file to rollback-journal mode first,
    // when no other connection has it open (the last one to close does it otherwise), so that a
    // file at rest is one file, as every program that reads it expects.
    void close();

    // From the next write transaction on (beginWrites), commits go to a write-ahead log beside
    // the file: one sync of the log each, where a rollback journal takes three syncs and a file
    // made and removed, and as durable (synchronous=FULL). The file stays in rollback-journal
    // mode where the log cannot be kept: a connection that may not write, a file on a network
    // share (the log's shared memory is not shared there), a folder where no file can be made
    // beside it, another connection in the middle of a write.
    void allowLogAhead() { m_logAheadAllowed = true; }
    // Called before a write transaction begins.
    void beginWrites();
    // Called after a commit. While the log is kept, its commits are copied into the file itself
    // a moment after the last commit, in the event loop: the file alone then holds every design
    // for nearly all the time it is open, so a copy of it taken with a file manager, or a file
    // left by a killed program, misses none; the commit itself still waits for one sync only.
    void committed();
    // Copies the log's commits into the file now, without waiting for any reader; nothing in
    // rollback-journal mode.
    void foldLog();
    static constexpr int kFoldDelayMs = 1000;
    const QString& path() const { return m_path; }

    // Runs one statement with its values bound in order (null QVariant = NULL, qlonglong an integer, else
    // text); onRow sees each result row. Failures throw SQLite's code and message.
    void exec(const QString& sql, const QList<QVariant>& params = {},
              const std::function<void(sqlite3_stmt*)>& onRow = {}) const;

    qint64 lastInsertRowid() const;
    int changes() const;

    QStringList tables() const;
    // The table's name as the file spells it, matched without regard to case;
    // KError::UnknownTable when there is none.
    QString resolveTable(const QString& table) const;
    QStringList columns(const QString& resolvedTable) const;

    // A name quoted for SQL. Only names already checked against the schema (or the program's
    // own constants in defineTable) ever reach it.
    static QString quoteName(const QString& name);

    // The position of name in names, compared without regard to case; -1 when absent.
    static int findName(const QStringList& names, const QString& name);

    // A column of a result row as a QVariant: NULL gives a null QVariant.
    static QVariant columnValue(sqlite3_stmt* stmt, int column);

private:
    KError engineError() const;

    sqlite3* m_db = nullptr;
    QString m_path;
    bool m_logAheadAllowed = false;
    bool m_logAheadTried = false;
    bool m_logAhead = false; // the file is in write-ahead-log mode through this connection
    bool m_foldPending = false;
};
