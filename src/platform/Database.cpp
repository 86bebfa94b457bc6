#include "platform/Database.h"

#include "platform/DbConnection.h"

#include <QFile>
#include <QFileInfo>
#include <sqlite3.h>

namespace {

using Mode = DbConnection::Mode;

// A file in write-ahead-log mode whose log is not beside it: every page is in the file itself.
// Read as usual, such a file would get a new log and shared memory beside it that reading
// cannot take away again.
bool walWithoutLog(const QString& path) {
    QFile file(path);
    // An unreadable file is not taken for one, and the ordinary read-only open below reports its
    // failure.
    if (!file.open(QIODevice::ReadOnly)) return false;
    // The first 20 bytes hold the 16-byte header string and the write and read format versions at
    // offsets 18 and 19, which are 2 in write-ahead-log mode.
    const QByteArray head = file.read(20);
    static const QByteArray magic("SQLite format 3", 16); // with its NUL
    return head.size() == 20 && head.startsWith(magic) && head.at(18) == 2 && head.at(19) == 2 &&
           !QFileInfo::exists(path + QStringLiteral("-wal"));
}

// Strict UTF-8: no stray or missing continuation byte, no overlong form, no surrogate, nothing
// beyond U+10FFFF.
bool wellFormedUtf8(const unsigned char* p, int n) {
    int i = 0;
    while (i < n) {
        const unsigned lead = p[i];
        if (lead < 0x80) {
            ++i;
            continue;
        }
        int length = 0;
        unsigned code = 0;
        unsigned lowest = 0;
        // The lead byte gives the length and its payload bits; a continuation byte (0x80 to 0xBF)
        // or anything from 0xF8 up cannot lead.
        if ((lead & 0xE0) == 0xC0) {
            length = 2, code = lead & 0x1F, lowest = 0x80;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3, code = lead & 0x0F, lowest = 0x800;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4, code = lead & 0x07, lowest = 0x10000;
        } else {
            return false;
        }
        // A sequence cut off by the end of the bytes is malformed; no bytes at all count as well
        // formed.
        if (i + length > n) return false;
        for (int k = 1; k < length; ++k) {
            if ((p[i + k] & 0xC0) != 0x80) return false;
            code = (code << 6) | (p[i + k] & 0x3F);
        }
        // Each length has a smallest code it may carry: C0 80 decodes to 0, below 0x80, so it is
        // an overlong form.
        if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
        i += length;
    }
    return true;
}

} // namespace

Database Database::open(const QString& path) {
    return Database(std::make_shared<DbConnection>(path, Mode::ReadWrite));
}

Database Database::openReadOnly(const QString& path, bool* rolledBack) {
    if (rolledBack) *rolledBack = false;
    // Such a file is opened in the Settled mode, so reading does not leave a new log and shared
    // memory beside it.
    if (walWithoutLog(path)) return Database(std::make_shared<DbConnection>(path, Mode::Settled));
    try {
        return Database(std::make_shared<DbConnection>(path, Mode::ReadOnly));
    } catch (const KError& error) {
        // Only a caller that asked to be told of a rollback gets one; any other failure, or a
        // caller passing null, sees the error as thrown.
        if (!rolledBack || error.number() != SQLITE_READONLY_ROLLBACK) throw;
    }
    // The engine rolls the journal back as soon as a connection that may write reads the file.
    DbConnection(path, Mode::ReadWrite).close();
    *rolledBack = true;
    // A new read-only connection now reads the file with its journal rolled back; a failure here
    // reaches the caller.
    return Database(std::make_shared<DbConnection>(path, Mode::ReadOnly));
}

Database Database::create(const QString& path) {
    const QFileInfo info(path);
    // QFileInfo::exists() follows links, so a link whose target is missing would pass without the
    // symlink test.
    if (info.exists() || info.isSymLink())
        throw KError(KError::DatabaseExists, QStringLiteral("Database already exists."));
    return Database(std::make_shared<DbConnection>(path, Mode::Create));
}

void Database::logAheadWhileOpen() {
    connection().allowLogAhead();
}

bool Database::isOpen() const {
    return m_conn && m_conn->isOpen();
}

QString Database::path() const {
    return m_conn ? m_conn->path() : QString();
}

qint64 Database::dataVersion() const {
    qint64 version = 0;
    connection().exec(QStringLiteral("PRAGMA data_version"), {},
                      [&](sqlite3_stmt* st) { version = DbConnection::columnValue(st, 0).toLongLong(); });
    return version;
}

void Database::close() {
    if (m_conn) m_conn->close();
}

DbConnection& Database::connection() const {
    // Every method that touches the file passes through here, so a closed or never-opened handle
    // fails alike.
    if (!isOpen()) throw KError(KError::ObjectClosed, QStringLiteral("The database is not open."));
    return *m_conn;
}

void Database::defineTable(const QString& table, const QList<FieldDef>& fields) {
    DbConnection& conn = connection();
    // A blank table name or an empty field list is refused before any SQL is run.
    if (table.trimmed().isEmpty() || fields.isEmpty())
        throw KError(KError::UnknownField, QStringLiteral("A table needs a name and at least one field."));
    QStringList columns;
    for (const FieldDef& f : fields) {
        if (f.name.trimmed().isEmpty())
            throw KError(KError::UnknownField,
                         QStringLiteral("A field of table '%1' has no name.").arg(table));
        // Every column is declared TEXT whatever its kind; only ShortText adds a check.
        QString column = DbConnection::quoteName(f.name) + QStringLiteral(" TEXT");
        if (f.kind == FieldKind::ShortText) {
            // Short text holds what the files' short fields always held; the named check gives
            // a readable failure when a longer value is stored.
            column +=
                QStringLiteral(" CONSTRAINT %1 CHECK (length(%2) <= 255)")
                    .arg(DbConnection::quoteName(f.name + QStringLiteral(" is longer than 255 characters")),
                         DbConnection::quoteName(f.name));
        }
        columns.append(column);
    }
    // Table and column names are quoted, so names with blanks or keywords stay intact.
    conn.exec(QStringLiteral("CREATE TABLE %1 (%2)")
                  .arg(DbConnection::quoteName(table), columns.join(QStringLiteral(", "))));
}

QStringList Database::tableNames() const {
    return connection().tables();
}

bool Database::hasTable(const QString& table) const {
    return DbConnection::findName(tableNames(), table) >= 0;
}

QStringList Database::fieldNames(const QString& table) const {
    const DbConnection& conn = connection();
    return conn.columns(conn.resolveTable(table));
}

RecordSet Database::openRecordSet(const QString& table, RecordSet::Kind kind) const {
    return openRecordSet(DbQuery(table), kind);
}

RecordSet Database::openRecordSet(const DbQuery& query, RecordSet::Kind kind) const {
    // Called only for its failure on a closed handle, before the shared connection is handed to
    // the record set.
    connection();
    return RecordSet::load(m_conn, query, kind);
}

void Database::transaction(const std::function<void()>& body, TransactionStart start) {
    DbConnection& conn = connection();
    // beginWrites() comes before BEGIN, and committed() is called only after COMMIT has succeeded.
    conn.beginWrites();
    conn.exec(start == TransactionStart::Immediate ? QStringLiteral("BEGIN IMMEDIATE")
                                                   : QStringLiteral("BEGIN"));
    try {
        body();
        conn.exec(QStringLiteral("COMMIT"));
        conn.committed();
    } catch (...) {
        // The body may have closed the connection, in which case there is nothing to roll back. A
        // failing COMMIT also lands here and is rolled back.
        if (conn.isOpen()) {
            try {
                conn.exec(QStringLiteral("ROLLBACK"));
            } catch (const KError&) {
                // The engine has rolled back by itself already; the first failure is the one to tell.
            }
        }
        // The failure from the body or the commit is rethrown unchanged.
        throw;
    }
}

void Database::verify() const {
    const DbConnection& conn = connection();
    QStringList findings;
    // quick_check returns one row per finding, and a single "ok" only when the file passes.
    conn.exec(QStringLiteral("PRAGMA quick_check"), {},
              [&](sqlite3_stmt* st) { findings.append(DbConnection::columnValue(st, 0).toString()); });
    if (findings != QStringList{QStringLiteral("ok")}) {
        // The first finding says enough; the engine heads them with the schema's name.
        QStringList lines = findings.join(QLatin1Char('\n')).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        lines.removeIf([](const QString& line) { return line.startsWith(QLatin1String("***")); });
        throw KError(SQLITE_CORRUPT, QStringLiteral("The database file failed its check: %1")
                                         .arg(lines.value(0, QStringLiteral("no answer"))));
    }
    QString journalMode;
    qint64 pageCount = 0;
    qint64 pageSize = 0;
    conn.exec(QStringLiteral("PRAGMA journal_mode"), {},
              [&](sqlite3_stmt* st) { journalMode = DbConnection::columnValue(st, 0).toString(); });
    // In write-ahead-log mode the newest pages are in the log beside the file, not in it.
    if (journalMode.compare(QLatin1String("wal"), Qt::CaseInsensitive) == 0) return;
    conn.exec(QStringLiteral("PRAGMA page_count"), {},
              [&](sqlite3_stmt* st) { pageCount = DbConnection::columnValue(st, 0).toLongLong(); });
    conn.exec(QStringLiteral("PRAGMA page_size"), {},
              [&](sqlite3_stmt* st) { pageSize = DbConnection::columnValue(st, 0).toLongLong(); });
    // The file must be exactly its pages long: 10 pages of 4096 bytes need 40960 bytes, and any
    // other size means bytes were cut off or added.
    const qint64 size = QFileInfo(conn.path()).size();
    if (size != pageCount * pageSize)
        throw KError(SQLITE_CORRUPT, QStringLiteral("The database file holds %1 bytes where its %2 pages of "
                                                    "%3 bytes need %4: it was cut short or added to.")
                                         .arg(size)
                                         .arg(pageCount)
                                         .arg(pageSize)
                                         .arg(pageCount * pageSize));
}

qint64 Database::largestValueBytes(const QString& table) const {
    const DbConnection& conn = connection();
    const QString resolved = conn.resolveTable(table);
    QStringList sizes;
    // Each value's length is taken in bytes by casting it to a blob, and a NULL counts as 0.
    for (const QString& column : conn.columns(resolved))
        sizes.append(
            QStringLiteral("coalesce(length(CAST(%1 AS BLOB)), 0)").arg(DbConnection::quoteName(column)));
    // A table without columns gives 0 without a query.
    if (sizes.isEmpty()) return 0;
    // max() of one argument is the aggregate itself; of several, the largest of the row.
    const QString ofRow =
        sizes.size() == 1 ? sizes.first() : QStringLiteral("max(%1)").arg(sizes.join(QStringLiteral(", ")));
    qint64 largest = 0;
    // With columns a and b the query is max(max(len(a), len(b))) over all rows: the largest byte
    // count of any single value in the table.
    conn.exec(QStringLiteral("SELECT max(%1) FROM %2").arg(ofRow, DbConnection::quoteName(resolved)), {},
              [&](sqlite3_stmt* st) { largest = DbConnection::columnValue(st, 0).toLongLong(); });
    return largest;
}

void Database::certifySchema(const QList<TableShape>& tables) const {
    const DbConnection& conn = connection();
    struct Object {
        QString type, name, sql;
    };
    QList<Object> objects;
    // The schema lists every object: tables, indexes, views and triggers. An autoindex has no SQL,
    // so coalesce gives it the empty text.
    conn.exec(QStringLiteral("SELECT type, name, coalesce(sql, '') FROM sqlite_schema ORDER BY rowid"), {},
              [&](sqlite3_stmt* st) {
                  objects.append({DbConnection::columnValue(st, 0).toString(),
                                  DbConnection::columnValue(st, 1).toString(),
                                  DbConnection::columnValue(st, 2).toString()});
              });
    QStringList wanted;
    for (const TableShape& table : tables)
        wanted.append(table.name);
    QStringList present;
    // Any object that is not an ordinary table named in the list throws, so indexes, views,
    // triggers and virtual tables are all refused. Names are cut to 100 characters in the message.
    for (const Object& object : objects) {
        const bool isVirtual =
            object.sql.simplified().startsWith(QLatin1String("CREATE VIRTUAL"), Qt::CaseInsensitive);
        if (object.type == QLatin1String("table") && !isVirtual &&
            DbConnection::findName(wanted, object.name) >= 0) {
            present.append(object.name);
            continue;
        }
        throw KError(
            KError::UnknownTable,
            QStringLiteral("The file holds the %1 '%2', which this program never makes.")
                .arg(isVirtual ? QStringLiteral("virtual table") : object.type, object.name.left(100)));
    }
    for (const TableShape& table : tables) {
        // Each wanted table must be present; its name as stored is the one queried below.
        const int at = DbConnection::findName(present, table.name);
        if (at < 0)
            throw KError(KError::UnknownTable, QStringLiteral("The file has no table %1.").arg(table.name));
        QStringList fields;
        // table_xinfo also lists hidden and generated columns, which plain table_info leaves out.
        conn.exec(QStringLiteral("SELECT name, pk, hidden FROM pragma_table_xinfo(?1) ORDER BY cid"),
                  {present.at(at)}, [&](sqlite3_stmt* st) {
                      const QString name = DbConnection::columnValue(st, 0).toString();
                      // A key can replace or refuse rows behind a save; a hidden or computed
                      // field is the file's own code.
                      if (sqlite3_column_int(st, 1) != 0 || sqlite3_column_int(st, 2) != 0)
                          throw KError(
                              KError::UnknownField,
                              QStringLiteral("The field %1 of the table %2 is a key or computed, which this "
                                             "program never makes.")
                                  .arg(name.left(100), table.name));
                      if (DbConnection::findName(table.fields, name) < 0)
                          throw KError(KError::UnknownField,
                                       QStringLiteral(
                                           "The table %1 holds the field %2, which this program never makes.")
                                           .arg(table.name, name.left(100)));
                      fields.append(name);
                  });
        // Together with the check above, the table must hold exactly the listed fields.
        for (const QString& field : table.fields)
            if (DbConnection::findName(fields, field) < 0)
                throw KError(
                    KError::UnknownField,
                    QStringLiteral("The table %1 of this file has no field %2.").arg(table.name, field));
    }
}

std::optional<Database::LongValue>
Database::firstTooLong(const QString& table, const QList<std::pair<QString, int>>& limits) const {
    const DbConnection& conn = connection();
    const QString resolved = conn.resolveTable(table);
    const QStringList columns = conn.columns(resolved);
    QStringList tests;
    QList<std::pair<QString, int>> tested;
    for (const auto& [field, limit] : limits) {
        const int at = DbConnection::findName(columns, field);
        // A limit for a field the table does not have is skipped.
        if (at < 0) continue;
        // length() counts characters up to the first NUL; the bytes bound a text that hides
        // its length behind one.
        tests.append(QStringLiteral("CASE WHEN length(%1) > %2 OR length(CAST(%1 AS BLOB)) > %3 THEN %4 END")
                         .arg(DbConnection::quoteName(columns.at(at)))
                         .arg(limit)
                         .arg(4 * qint64(limit))
                         .arg(tested.size()));
        tested.append({columns.at(at), limit});
    }
    if (tests.isEmpty()) return std::nullopt;
    const QString quoted = DbConnection::quoteName(resolved);
    std::optional<LongValue> found;
    qint64 rowid = 0;
    // coalesce picks the first failing field in the order of the limits. The extra NULL argument
    // is there because SQLite's coalesce needs at least two.
    conn.exec(QStringLiteral("SELECT rowid, too FROM (SELECT rowid, coalesce(%1, NULL) AS too FROM %2) "
                             "WHERE too IS NOT NULL ORDER BY rowid LIMIT 1")
                  .arg(tests.join(QStringLiteral(", ")), quoted),
              {}, [&](sqlite3_stmt* st) {
                  rowid = sqlite3_column_int64(st, 0);
                  const auto& [field, limit] = tested.at(sqlite3_column_int(st, 1));
                  // The row is set to 0 here and filled in below.
                  found = LongValue{0, field, limit};
              });
    if (!found) return found;
    // The position counts rows in rowid order, starting at 1: with rowids 3, 7 and 9 and the long
    // value at 7, the row is 2.
    conn.exec(QStringLiteral("SELECT count(*) FROM %1 WHERE rowid <= ?1").arg(quoted),
              {QVariant(qlonglong(rowid))},
              [&](sqlite3_stmt* st) { found->row = sqlite3_column_int64(st, 0); });
    return found;
}

std::optional<QString> Database::firstMalformedText(const QString& table) const {
    const DbConnection& conn = connection();
    QString encoding;
    conn.exec(QStringLiteral("PRAGMA encoding"), {},
              [&](sqlite3_stmt* st) { encoding = DbConnection::columnValue(st, 0).toString(); });
    // A file in UTF-16 hands its texts over as they are stored.
    if (encoding.compare(QLatin1String("UTF-8"), Qt::CaseInsensitive) != 0) return std::nullopt;
    const QString resolved = conn.resolveTable(table);
    const QStringList columns = conn.columns(resolved);
    QStringList quoted;
    for (const QString& column : columns)
        quoted.append(DbConnection::quoteName(column));
    if (quoted.isEmpty()) return std::nullopt;
    std::optional<QString> found;
    // Rows are read in rowid order and columns in table order, so the first malformed value found
    // names its column.
    conn.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid")
                  .arg(quoted.join(QStringLiteral(", ")), DbConnection::quoteName(resolved)),
              {}, [&](sqlite3_stmt* st) {
                  // Once a column is found, the remaining rows still arrive, but none of them is
                  // examined.
                  for (int i = 0; i < columns.size() && !found; ++i) {
                      if (sqlite3_column_type(st, i) != SQLITE_TEXT) continue;
                      // The bytes as stored: asked for as a blob, a text is not translated.
                      const auto* bytes = static_cast<const unsigned char*>(sqlite3_column_blob(st, i));
                      if (!wellFormedUtf8(bytes, sqlite3_column_bytes(st, i))) found = columns.at(i);
                  }
              });
    return found;
}

bool Database::isLockedFailure(const KError& error) {
    // Numbers outside SQLite's range are never locking failures.
    if (error.number() < 0 || error.number() >= 1000) return false;
    // The extended code 517 (SQLITE_BUSY_SNAPSHOT) has 5 in its low byte, SQLITE_BUSY, so it
    // counts as a locking failure.
    const int primary = error.number() & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool Database::isAccessFailure(const KError& error) {
    // SQLite's numbers are below 1000; an extended one carries its primary in the low byte.
    if (error.number() < 0 || error.number() >= 1000) return false;
    // Failures of permission, locking, memory, I/O, opening or authorization give true; content
    // failures such as SQLITE_CORRUPT give false.
    switch (error.number() & 0xff) {
    case SQLITE_PERM:
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
    case SQLITE_NOMEM:
    case SQLITE_READONLY:
    case SQLITE_INTERRUPT:
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
    case SQLITE_PROTOCOL:
    case SQLITE_NOLFS:
    case SQLITE_AUTH:
        return true;
    default:
        return false;
    }
}
