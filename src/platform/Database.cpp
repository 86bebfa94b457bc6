#include "platform/Database.h"

#include "platform/DbConnection.h"

#include <QFileInfo>

Database Database::open(const QString& path) {
    return Database(std::make_shared<DbConnection>(path, false));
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
