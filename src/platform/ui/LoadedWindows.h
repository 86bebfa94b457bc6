#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// The program's loaded windows in the order they were loaded. Shutdown closes them newest
// first and the main window passes its minimise and restore on to them; Qt's own list of
// top-level widgets keeps no load order, so every window registers itself here when made.
class LoadedWindows {
public:
    static void add(QWidget* window);
    static void remove(QWidget* window);

    // Newest first; windows already destroyed are left out.
    static QList<QWidget*> newestFirst();

private:
    static QList<QPointer<QWidget>>& list();
};
