#include "platform/Database.h"

#include "platform/DbConnection.h"

#include <QFileInfo>
#include <sqlite3.h>

Database Database::open(const QString& path) {
    return Database(std::make_shared<DbConnection>(path, false));
}

Database Database::openReadOnly(const QString& path) {
    return Database(std::make_shared<DbConnection>(path, false, true));
}

Database Database::create(const QString& path) {
    const QFileInfo info(path);
    if (info.exists() || info.isSymLink())
        throw KError(KError::DatabaseExists, QStringLiteral("Database already exists."));
    return Database(std::make_shared<DbConnection>(path, true));
}

bool Database::isOpen() const {
    return m_conn && m_conn->isOpen();
}

QString Database::path() const {
    return m_conn ? m_conn->path() : QString();
}

void Database::close() {
    if (m_conn) m_conn->close();
}

DbConnection& Database::connection() const {
    if (!isOpen()) throw KError(KError::ObjectClosed, QStringLiteral("The database is not open."));
    return *m_conn;
}

void Database::defineTable(const QString& table, const QList<FieldDef>& fields) {
    DbConnection& conn = connection();
    if (table.trimmed().isEmpty() || fields.isEmpty())
        throw KError(KError::UnknownField, QStringLiteral("A table needs a name and at least one field."));
    QStringList columns;
    for (const FieldDef& f : fields) {
        if (f.name.trimmed().isEmpty())
            throw KError(KError::UnknownField,
                         QStringLiteral("A field of table '%1' has no name.").arg(table));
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
    connection();
    return RecordSet::load(m_conn, query, kind);
}

void Database::transaction(const std::function<void()>& body, TransactionStart start) {
    DbConnection& conn = connection();
    conn.exec(start == TransactionStart::Immediate ? QStringLiteral("BEGIN IMMEDIATE") : QStringLiteral("BEGIN"));
    try {
        body();
        conn.exec(QStringLiteral("COMMIT"));
    } catch (...) {
        if (conn.isOpen()) {
            try {
                conn.exec(QStringLiteral("ROLLBACK"));
            } catch (const KError&) {
                // The engine has rolled back by itself already; the first failure is the one to tell.
            }
        }
        throw;
    }
}

void Database::verify() const {
    const DbConnection& conn = connection();
    QStringList findings;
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
    for (const QString& column : conn.columns(resolved))
        sizes.append(
            QStringLiteral("coalesce(length(CAST(%1 AS BLOB)), 0)").arg(DbConnection::quoteName(column)));
    if (sizes.isEmpty()) return 0;
    // max() of one argument is the aggregate itself; of several, the largest of the row.
    const QString ofRow =
        sizes.size() == 1 ? sizes.first() : QStringLiteral("max(%1)").arg(sizes.join(QStringLiteral(", ")));
    qint64 largest = 0;
    conn.exec(QStringLiteral("SELECT max(%1) FROM %2").arg(ofRow, DbConnection::quoteName(resolved)), {},
              [&](sqlite3_stmt* st) { largest = DbConnection::columnValue(st, 0).toLongLong(); });
    return largest;
}

bool Database::isLockedFailure(const KError& error) {
    if (error.number() < 0 || error.number() >= 1000) return false;
    const int primary = error.number() & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

bool Database::isAccessFailure(const KError& error) {
    // SQLite's numbers are below 1000; an extended one carries its primary in the low byte.
    if (error.number() < 0 || error.number() >= 1000) return false;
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
