#pragma once

#include "platform/DbQuery.h"
#include "platform/RecordSet.h"

#include <functional>
#include <memory>
#include <optional>
#include <QList>
#include <QString>
#include <QStringList>
#include <utility>

class DbConnection;
class KError;

enum class FieldKind {
    ShortText, // at most 255 characters: a longer value fails when the row is stored
    LongText,  // any length
};

struct FieldDef {
    QString name;
    FieldKind kind = FieldKind::ShortText;
};

// An open database file (the weapon data file, a vehicle database). A handle: copies share the
// one connection, which ends when the last copy goes or close() is called. Every failure is a
// KError: SQLite's result code and message for the engine's own, our numbers for the rest.
// Table and field names are matched without regard to case, as the files' text order does.
class Database {
public:
    Database() = default; // not open

    // Opens an existing file for reading and writing. Never creates a file: a missing path,
    // a locked file or a file that is not a database fails here. A file of no bytes is not a
    // database, so nothing is ever written into a file that create() did not make.
    static Database open(const QString& path);
    // The same for reading only: a run that must change nothing opens its files this way, and
    // it leaves no file beside the one it reads (a file in write-ahead-log mode whose log is
    // not beside it is read as it lies, with no new log or shared memory made for it).
    // A file that an unfinished write left with its journal cannot be read as it is: with
    // rolledBack given, the engine's own recovery first rolls it back to its last complete
    // write, the one change this makes, and *rolledBack says so; without, it fails with
    // SQLITE_READONLY_ROLLBACK.
    static Database openReadOnly(const QString& path, bool* rolledBack = nullptr);

    // Creates an empty database file. A path that exists already, as any kind of file,
    // fails with KError::DatabaseExists and is left untouched.
    static Database create(const QString& path);

    // From the next transaction on, commits are kept in a write-ahead log beside the file while
    // it is open, each as durable as before with a third of the syncs; close() returns the file
    // to rollback-journal mode, one self-contained file as any other program reads it. Where
    // the log cannot be kept (a file that cannot be written, a network share, another program
    // in the middle of a write), the file goes on in rollback-journal mode.
    // KError::ObjectClosed when not open.
    void logAheadWhileOpen();

    bool isOpen() const;
    QString path() const;

    // A number that changes whenever another connection (another running copy of the program)
    // has stored a change in the file since this one last asked; the changes made through
    // this handle and its copies leave it as it was. KError::ObjectClosed when not open.
    qint64 dataVersion() const;

    // Closes the file for every copy of this handle. Record sets already open keep their rows
    // for reading; writing through them fails with KError::ObjectClosed. Closing twice is
    // harmless.
    void close();

    // Adds a table with its fields in this order. Columns are plain TEXT so that any SQLite
    // tool reads the file.
    void defineTable(const QString& table, const QList<FieldDef>& fields);

    // Names as the file spells them.
    QStringList tableNames() const;
    bool hasTable(const QString& table) const;
    QStringList fieldNames(const QString& table) const; // KError::UnknownTable when missing

    // Runs body as one transaction: what it stores reaches the file together when body returns
    // (with one write to the disk instead of one per row), nothing of it when body fails; the
    // failure then reaches the caller.
    // Immediate: the file is reserved for writing from the start, so a read inside body is not
    // overtaken by another program's write before body writes what it decided on.
    enum class TransactionStart { Deferred, Immediate };
    void transaction(const std::function<void()>& body, TransactionStart start = TransactionStart::Deferred);

    // Checks the whole file before anything of it is believed: SQLite's quick check and, for a
    // file in rollback-journal mode, its size against page count x page size (a file cut
    // short can read back with rows missing and pass the quick check). A damaged file fails
    // with SQLite's SQLITE_CORRUPT number and the first finding.
    void verify() const;

    // The size in bytes of the largest value in any field of the table, found without taking
    // the values into memory, as a record set would.
    qint64 largestValueBytes(const QString& table) const;

    // Certifies that the file holds exactly these tables, each with exactly these fields (names
    // matched without regard to case, in any order), and nothing else: another table, a view,
    // an index, a trigger or a virtual table fails with KError::UnknownTable, a field more or
    // less, a key or a hidden field with KError::UnknownField. A file from elsewhere thus holds
    // no code or keys of its own behind the program's table names.
    struct TableShape {
        QString name;
        QStringList fields;
    };
    void certifySchema(const QList<TableShape>& tables) const;

    // The first row, in file order, holding a value longer than its field's limit in
    // characters (or, whatever it holds, in more than four bytes a character), found in the
    // file one value at a time, before a record set would take them all into memory: its
    // position from 1 and the field; none when every value fits. Fields not named have no limit.
    struct LongValue {
        qint64 row = 0;
        QString field;
        int limit = 0;
    };
    std::optional<LongValue> firstTooLong(const QString& table,
                                          const QList<std::pair<QString, int>>& limits) const;

    // The first field of the table holding a text that is not well-formed UTF-8, in a file that
    // keeps its texts in UTF-8 (a text read from such a file would otherwise come back with
    // characters that were never stored); none when every text is.
    std::optional<QString> firstMalformedText(const QString& table) const;

    // True when the failure says the file could not be read at all (locked by another
    // program, no permission, a file beside it that cannot be made, an I/O failure), as
    // against a file that was read and found damaged or not a database.
    static bool isAccessFailure(const KError& error);
    // True when another connection (another running copy of the program) holds the file
    // locked longer than the engine waits for it.
    static bool isLockedFailure(const KError& error);

    // Every row of a table, in file order, or the rows of a selection; first row current.
    RecordSet openRecordSet(const QString& table, RecordSet::Kind kind = RecordSet::Snapshot) const;
    RecordSet openRecordSet(const DbQuery& query, RecordSet::Kind kind = RecordSet::Snapshot) const;

private:
    explicit Database(std::shared_ptr<DbConnection> connection) : m_conn(std::move(connection)) {}
    DbConnection& connection() const; // KError::ObjectClosed when not open

    std::shared_ptr<DbConnection> m_conn;
};
