#include "platform/RecordSet.h"

#include "library/NumText.h"
#include "platform/DbConnection.h"

#include <cmath>

namespace {

struct SortKey {
    int field;
    bool descending;
};

bool endsWithWord(const QString& item, const QString& word, QString* rest) {
    // The direction word follows the name after at least one blank: "TypeAsc" is a name.
    if (item.size() <= word.size() || !item.endsWith(word, Qt::CaseInsensitive)) return false;
    const QChar before = item.at(item.size() - word.size() - 1);
    if (!before.isSpace()) return false;
    *rest = item.left(item.size() - word.size()).trimmed();
    return true;
}

// The sort text taken apart against the record set's own field names. Nothing of the text
// itself goes into SQL: only the index of a known field and a direction come out.
QList<SortKey> parseSortText(const QString& sortText, const QStringList& fields) {
    QList<SortKey> keys;
    if (sortText.trimmed().isEmpty()) return keys;
    const QStringList items = sortText.split(QLatin1Char(','));
    for (const QString& raw : items) {
        const QString item = raw.trimmed();
        QString name = item;
        bool descending = false;
        QString rest;
        if (endsWithWord(item, QStringLiteral("Desc"), &rest)) {
            name = rest;
            descending = true;
        } else if (endsWithWord(item, QStringLiteral("Asc"), &rest)) {
            name = rest;
        }
        if (name.startsWith(QLatin1Char('[')) && name.endsWith(QLatin1Char(']')) && name.size() >= 2)
            name = name.mid(1, name.size() - 2).trimmed();
        if (name.isEmpty())
            throw KError(
                KError::BadSortText,
                QStringLiteral("The sort text '%1' names no field in one of its parts.").arg(sortText));
        const int index = DbConnection::findName(fields, name);
        if (index < 0)
            throw KError(
                KError::UnknownField,
                QStringLiteral("The sort text '%1' names the field '%2', which the record set does not have.")
                    .arg(sortText, name));
        keys.append({index, descending});
    }
    return keys;
}

KError noCurrentRecord() {
    return KError(KError::NoCurrentRecord, QStringLiteral("No current record."));
}

} // namespace

RecordSet RecordSet::load(const std::shared_ptr<DbConnection>& conn, const DbQuery& query, Kind kind) {
    RecordSet rs;
    rs.m_conn = conn;
    rs.m_kind = kind;
    rs.m_source = query;
    rs.m_table = conn->resolveTable(query.table());
    rs.m_fields = conn->columns(rs.m_table);
    if (!query.selected().isEmpty()) {
        QStringList chosen;
        for (const QString& f : query.selected())
            chosen.append(rs.m_fields.at(rs.fieldIndex(f))); // checked against the schema
        rs.m_fields = chosen;
    }

    QString sql = QStringLiteral("SELECT rowid");
    for (const QString& f : std::as_const(rs.m_fields))
        sql += QStringLiteral(", ") + DbConnection::quoteName(f);
    sql += QStringLiteral(" FROM ") + DbConnection::quoteName(rs.m_table);

    QStringList where;
    QList<QVariant> params;
    for (const DbQuery::Condition& c : query.conditions()) {
        const QString field = DbConnection::quoteName(rs.m_fields.at(rs.fieldIndex(c.field)));
        params.append(c.value.isNull() ? QString(QLatin1String("")) : c.value);
        const QString param = QStringLiteral("?%1").arg(params.size());
        if (c.op == DbQuery::Op::Equals)
            where.append(QStringLiteral("%1 COLLATE %2 = %3")
                             .arg(field, QLatin1String(DbConnection::kCollation), param));
        else
            where.append(
                QStringLiteral("%1(%2, %3)").arg(QLatin1String(DbConnection::kContains), field, param));
    }
    if (!where.isEmpty()) sql += QStringLiteral(" WHERE ") + where.join(QStringLiteral(" AND "));

    QStringList order;
    const QList<SortKey> keys = parseSortText(query.sortText(), rs.m_fields);
    for (const SortKey& k : keys)
        order.append(QStringLiteral("%1 COLLATE %2 %3")
                         .arg(DbConnection::quoteName(rs.m_fields.at(k.field)),
                              QLatin1String(DbConnection::kCollation),
                              k.descending ? QStringLiteral("DESC") : QStringLiteral("ASC")));
    order.append(QStringLiteral("rowid")); // rows that sort alike keep file order
    sql += QStringLiteral(" ORDER BY ") + order.join(QStringLiteral(", "));

    const int width = static_cast<int>(rs.m_fields.size());
    conn->exec(sql, params, [&](sqlite3_stmt* st) {
        Row row;
        row.rowid = DbConnection::columnValue(st, 0).toLongLong();
        row.values.reserve(width);
        for (int i = 0; i < width; ++i)
            row.values.append(DbConnection::columnValue(st, i + 1));
        rs.m_rows.append(std::move(row));
    });
    rs.m_open = true;
    rs.m_pos = 0;
    return rs;
}

int RecordSet::fieldIndex(const QString& field) const {
    const int index = DbConnection::findName(m_fields, field);
    if (index < 0)
        throw KError(KError::UnknownField,
                     QStringLiteral("Item not found in this collection: the field '%1'.").arg(field));
    return index;
}

const RecordSet::Row& RecordSet::currentRow() const {
    if (!m_open) throw KError(KError::ObjectClosed, QStringLiteral("The record set is closed."));
    if (m_onDeleted || m_pos < 0 || m_pos >= m_rows.size()) throw noCurrentRecord();
    return m_rows.at(m_pos);
}

// Every move drops a change that was not stored: update() stores into the current row, and
// after a move that is another row than the one the change was made for.
void RecordSet::moveFirst() {
    cancelUpdate();
    m_onDeleted = false;
    m_pos = 0;
}

void RecordSet::moveLast() {
    cancelUpdate();
    m_onDeleted = false;
    m_pos = m_rows.isEmpty() ? 0 : static_cast<int>(m_rows.size()) - 1;
}

void RecordSet::moveNext() {
    cancelUpdate();
    if (m_onDeleted) { // the rows after the deleted one moved up into its place
        m_onDeleted = false;
        return;
    }
    if (m_pos >= m_rows.size()) throw noCurrentRecord();
    ++m_pos;
}

void RecordSet::movePrevious() {
    cancelUpdate();
    m_onDeleted = false;
    if (m_pos < 0) throw noCurrentRecord();
    --m_pos;
}

bool RecordSet::eof() const {
    return m_pos >= m_rows.size();
}

bool RecordSet::bof() const {
    return m_pos < 0 || m_rows.isEmpty();
}

QVariant RecordSet::value(const QString& field) const {
    const int index = fieldIndex(field);
    return currentRow().values.at(index);
}

bool RecordSet::isNull(const QString& field) const {
    return value(field).isNull();
}

QString RecordSet::text(const QString& field) const {
    const QVariant v = value(field);
    switch (v.typeId()) {
    case QMetaType::UnknownType:
        return QString();
    case QMetaType::Double: {
        // The number text has no spelling for these and would say 0.
        const double d = v.toDouble();
        if (std::isnan(d)) return QStringLiteral("NaN");
        if (std::isinf(d)) return d > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
        return zNumText(d);
    }
    case QMetaType::QByteArray:
        return QString::fromUtf8(v.toByteArray());
    default:
        return v.toString();
    }
}

RecordSet RecordSet::sorted(const QString& sortText) const {
    DbQuery query = m_source;
    query.sortBy(sortText);
    // Checked against this record set's fields first, so a bad text fails the same way
    // whether or not the file is still open.
    parseSortText(sortText, m_fields);
    liveConnection();
    return load(m_conn, query, m_kind);
}

DbConnection& RecordSet::liveConnection() const {
    if (!m_open || !m_conn || !m_conn->isOpen())
        throw KError(KError::ObjectClosed, QStringLiteral("The database of this record set is closed."));
    return *m_conn;
}

void RecordSet::requireUpdatable() const {
    if (!m_open) throw KError(KError::ObjectClosed, QStringLiteral("The record set is closed."));
    if (m_kind != Updatable)
        throw KError(KError::NotUpdatable, QStringLiteral("Cannot update. Database or object is read-only."));
}

void RecordSet::addNew() {
    requireUpdatable();
    m_edit = EditMode::Add;
    m_buffer = QList<QVariant>(m_fields.size());
    m_touched = QList<bool>(m_fields.size(), false);
}

void RecordSet::edit() {
    requireUpdatable();
    m_buffer = currentRow().values;
    m_touched = QList<bool>(m_fields.size(), false);
    m_edit = EditMode::Edit;
}

void RecordSet::setField(const QString& field, const QString& value) {
    requireUpdatable();
    const int index = fieldIndex(field);
    if (m_edit == EditMode::None)
        throw KError(KError::NoEditInProgress,
                     QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    // A value is stored as text, the empty text included; a null QString is the empty text.
    m_buffer[index] = value.isNull() ? QString(QLatin1String("")) : value;
    m_touched[index] = true;
}

void RecordSet::cancelUpdate() {
    m_edit = EditMode::None;
    m_buffer.clear();
    m_touched.clear();
}

void RecordSet::update() {
    requireUpdatable();
    if (m_edit == EditMode::None)
        throw KError(KError::NoEditInProgress,
                     QStringLiteral("Update or CancelUpdate without AddNew or Edit."));
    const EditMode mode = m_edit;
    const QList<QVariant> buffer = m_buffer;
    const QList<bool> touched = m_touched;
    // Whatever happens below, the row being stored is finished with: a failed store keeps
    // nothing of it.
    cancelUpdate();
    DbConnection& conn = liveConnection();

    QStringList names;
    QList<QVariant> params;
    for (int i = 0; i < m_fields.size(); ++i) {
        if (!touched.at(i)) continue;
        names.append(DbConnection::quoteName(m_fields.at(i)));
        params.append(buffer.at(i));
    }
    const QString table = DbConnection::quoteName(m_table);

    if (mode == EditMode::Add) {
        QString sql;
        if (names.isEmpty()) {
            sql = QStringLiteral("INSERT INTO %1 DEFAULT VALUES").arg(table);
        } else {
            QStringList marks;
            for (int i = 1; i <= names.size(); ++i)
                marks.append(QStringLiteral("?%1").arg(i));
            sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                      .arg(table, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
        }
        conn.exec(sql, params);
        // A row the file's own rules passed over is a save that did not happen.
        if (conn.changes() != 1)
            throw KError(KError::RecordDeleted, QStringLiteral("The new record was not stored."));
        Row row;
        row.rowid = conn.lastInsertRowid();
        row.values = buffer;
        const bool atEnd = eof();
        m_rows.append(row);
        if (atEnd) // an end reached before stays the end
            ++m_pos;
        return;
    }

    const qint64 rowid = currentRow().rowid;
    if (!names.isEmpty()) {
        QStringList sets;
        // Joined, not filled in with arg() one after the other: a later arg() would take a "%1"
        // inside a name that an earlier one put in for its own placeholder.
        for (int i = 0; i < names.size(); ++i)
            sets.append(names.at(i) + QStringLiteral(" = ?") + QString::number(i + 1));
        params.append(QVariant(static_cast<qlonglong>(rowid)));
        conn.exec(QStringLiteral("UPDATE ") + table + QStringLiteral(" SET ") +
                      sets.join(QStringLiteral(", ")) + QStringLiteral(" WHERE rowid = ?") +
                      QString::number(params.size()),
                  params);
        if (conn.changes() != 1) throw KError(KError::RecordDeleted, QStringLiteral("Record is deleted."));
    }
    m_rows[m_pos].values = buffer;
}

void RecordSet::deleteCurrent() {
    requireUpdatable();
    const qint64 rowid = currentRow().rowid;
    DbConnection& conn = liveConnection();
    conn.exec(QStringLiteral("DELETE FROM %1 WHERE rowid = ?1").arg(DbConnection::quoteName(m_table)),
              {QVariant(static_cast<qlonglong>(rowid))});
    if (conn.changes() != 1) throw KError(KError::RecordDeleted, QStringLiteral("Record is deleted."));
    cancelUpdate();
    m_rows.removeAt(m_pos);
    m_onDeleted = true;
}

void RecordSet::close() {
    cancelUpdate();
    m_rows.clear();
    m_conn.reset();
    m_open = false;
    m_pos = 0;
    m_onDeleted = false;
}
