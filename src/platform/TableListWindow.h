#pragma once

#include <QString>

class Database;

// A window of the caller's that lists the tables of a database and lets the user choose one.
// zDisplayTableNames shows it modally and takes the choice it hands back.
class TableListWindow {
public:
    virtual ~TableListWindow() = default;

    virtual void setCaption(const QString& caption) = 0;

    // Shows the window modally over the tables of library; the name the user chose, or the empty
    // text when none was.
    virtual QString showModal(const Database& library) = 0;

    // False once the window has closed itself while it was shown.
    virtual bool exists() const = 0;

    virtual void close() = 0;
};
