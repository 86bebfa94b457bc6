#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// A selection over one table as plain data: conditions on named fields (all must hold) and a
// sort text. The database layer checks every table and field name against the file's schema
// and passes every value as a bound parameter, so nothing a user typed ever becomes SQL.
//
//   DbQuery("tblVehicles").equals("Name", name).equals("Base", "0").sortBy("Type Asc,Ton Desc")
//
// Comparisons follow the files' text order (TextFold): letter case does not count, accents do.
class DbQuery {
public:
    enum class Op { Equals, Contains };
    struct Condition {
        QString field;
        Op op;
        QString value;
    };

    explicit DbQuery(QString table) : m_table(std::move(table)) {}

    // The field's text equals value.
    DbQuery& equals(const QString& field, const QString& value) {
        m_conditions.append({field, Op::Equals, value});
        return *this;
    }
    // value occurs anywhere in the field's text, taken literally ("10%" does not match "100").
    DbQuery& contains(const QString& field, const QString& value) {
        m_conditions.append({field, Op::Contains, value});
        return *this;
    }
    // "Field1 Asc,Field2 Desc"; a bare name sorts ascending; the empty text keeps file order.
    DbQuery& sortBy(const QString& sortText) {
        m_sortText = sortText;
        return *this;
    }

    // Only these fields are read (all of them when none is named): a list that shows four
    // fields of thousands of rows need not hold the long texts of every row.
    DbQuery& select(const QStringList& fields) {
        m_selected = fields;
        return *this;
    }

    const QString& table() const { return m_table; }
    const QStringList& selected() const { return m_selected; }
    const QList<Condition>& conditions() const { return m_conditions; }
    const QString& sortText() const { return m_sortText; }

private:
    QString m_table;
    QList<Condition> m_conditions;
    QString m_sortText;
    QStringList m_selected;
};
