#pragma once

#include "platform/DbQuery.h"

#include <memory>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class DbConnection;

// The rows of a table or a selection, held in memory with their rowids, and a current row.
// A snapshot only reads; an updatable record set writes each change back by rowid when it is
// stored. The row count is complete from the start. Made by Database::openRecordSet.
//
//   RecordSet rs = db.openRecordSet(DbQuery("tblWeapons").equals("Base", "IS").sortBy("Type,Name"));
//   for (rs.moveFirst(); !rs.eof(); rs.moveNext())
//       names << rs.text("Name");
class RecordSet {
public:
    enum Kind { Snapshot, Updatable };

    RecordSet() = default; // closed, no rows

    bool isOpen() const { return m_open; }
    bool isUpdatable() const { return m_kind == Updatable; }
    Kind kind() const { return m_kind; }
    const QStringList& fieldNames() const { return m_fields; }

    int recordCount() const { return static_cast<int>(m_rows.size()); }

    // Moves. On an empty record set first and last leave it at the end; a step past the end
    // fails with KError::NoCurrentRecord.
    void moveFirst();
    void moveLast();
    void moveNext();
    void movePrevious();
    bool eof() const; // past the last row (at once when there are no rows)
    bool bof() const; // before the first row

    // The current row's value of a field named without regard to case; KError::UnknownField,
    // KError::NoCurrentRecord. text() gives numbers in their shortest decimal form and the
    // empty text for a field without a value; value() gives a null QVariant then.
    QString text(const QString& field) const;
    QVariant value(const QString& field) const;
    bool isNull(const QString& field) const;

    // The current row's rowid, which names it in the file for as long as it is stored there;
    // KError::NoCurrentRecord.
    qint64 rowid() const { return currentRow().rowid; }

    // A new record set over the same selection in the order of sortText ("Type Asc,Ton Desc",
    // bare names ascending), first row current. Names are taken only from this record set's
    // fields: an unknown one fails with KError::UnknownField, a malformed text with
    // KError::BadSortText.
    RecordSet sorted(const QString& sortText) const;

    // Writing (updatable record sets only, else KError::NotUpdatable). addNew() starts a new
    // row, edit() a change of the current row; setField() sets values; update() stores the row
    // and only then is it in the file. A new row joins the end of the rows held; the current
    // row stays where it was. A failed update() keeps nothing of the row it was storing, and a
    // move before update() drops the change, as cancelUpdate() does.
    void addNew();
    void edit();
    void setField(const QString& field, const QString& value);
    void update();
    void cancelUpdate();
    bool editing() const { return m_edit != EditMode::None; }

    // Deletes the current row from the file. Afterwards there is no current row until a
    // move; moveNext() goes to the row that followed it.
    void deleteCurrent();

    void close();

private:
    friend class Database;
    struct Row {
        qint64 rowid = 0;
        QList<QVariant> values;
    };
    enum class EditMode { None, Add, Edit };

    // Runs the selection: names checked against the schema, values bound, the collation named.
    static RecordSet load(const std::shared_ptr<DbConnection>& conn, const DbQuery& query, Kind kind);

    int fieldIndex(const QString& field) const; // KError::UnknownField
    const Row& currentRow() const;              // KError::NoCurrentRecord
    void requireUpdatable() const;
    DbConnection& liveConnection() const;

    std::shared_ptr<DbConnection> m_conn;
    Kind m_kind = Snapshot;
    bool m_open = false;
    DbQuery m_source{QString()};
    QString m_table;      // as the file spells it
    QStringList m_fields; // as the file spells them
    QList<Row> m_rows;
    int m_pos = 0;            // index of the current row; m_rows.size() is the end, -1 before the start
    bool m_onDeleted = false; // the current row was just deleted
    EditMode m_edit = EditMode::None;
    QList<QVariant> m_buffer; // the row being added or edited
    QList<bool> m_touched;    // fields set since addNew()/edit()
};
