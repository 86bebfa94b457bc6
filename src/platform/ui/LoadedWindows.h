#pragma once

#include <QList>
#include <QPointer>
#include <QWidget>

// The windows of one run in the order they were loaded. Shutdown closes them newest first and
// the main window passes its minimise and restore on to them; Qt's own list of top-level widgets
// keeps no load order, so whatever makes a window of the run registers it here. The application
// object owns the one register of its run.
class LoadedWindows {
public:
    void add(QWidget* window);
    void remove(QWidget* window);

    // Newest first; windows already destroyed are left out.
    QList<QWidget*> newestFirst() const;

private:
    QList<QPointer<QWidget>> m_windows;
};
