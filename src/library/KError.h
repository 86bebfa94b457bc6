#pragma once

#include <exception>
#include <QString>

// A failure as the program reports it: a number and a description. Database failures carry
// SQLite's result code and message; every failure of our own uses one of the numbers below.
class KError : public std::exception {
public:
    KError(int number, QString text) : m_number(number), m_text(std::move(text)), m_utf8(m_text.toUtf8()) {}

    int number() const { return m_number; }
    const QString& text() const { return m_text; }
    const char* what() const noexcept override { return m_utf8.constData(); }

    // Numbers of our own failures. A low one can equal a SQLite result code (13 is also SQLite's
    // "database or disk is full"); the text that goes with each tells them apart.
    enum : int {
        Overflow = 6, // a result beyond the range of its integer
        OutOfMemory = 7,
        TypeMismatch = 13,  // a text that does not hold a number
        InternalError = 51, // a failure that is not one of ours, caught at a window's entry
        FileNotFound = 53,
        FileAccess = 75,
        // the selected row of a list asked for while none is
        ObjectNotSet = 91,
        // a list position outside its entries
        InvalidPropertyValue = 380,
        DatabaseExists = 3204, // create over an existing path
        UnknownField = 3265,   // a field name that the table does not have
        NoCurrentRecord = 3021,
        NoEditInProgress = 3020, // store or set a field without add or edit first
        NotUpdatable = 3027,     // a write through a read-only snapshot
        BadSortText = 3075,      // a sort text that is not "Field [Asc|Desc],..."
        UnknownTable = 3078,     // a table name that the database does not have
        RecordDeleted = 3167,    // the current row is gone from the file
        ObjectClosed = 3420,     // a database or record set used after it was closed
    };

private:
    int m_number;
    QString m_text;
    QByteArray m_utf8;
};
