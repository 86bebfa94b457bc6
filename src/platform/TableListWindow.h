#pragma once

#include <QString>

// A window of the caller's that lists the tables of TableListing::dbLibrary and lets the user
// choose one. zDisplayTableNames shows it modally and reads the choice it leaves behind.
class TableListWindow {
public:
    virtual ~TableListWindow() = default;

    virtual void setCaption(const QString& caption) = 0;

    // Shows the window modally. Before it hides, the window puts the name the user chose into
    // TableListing::varChosenTable.
    virtual void showModal() = 0;

    // False once the window has closed itself while it was shown.
    virtual bool exists() const = 0;

    virtual void close() = 0;
};
