#pragma once

// Helpers shared by the window tests: driving controls as a user would and saving pictures of
// windows for a look by eye (only when KESTRUM_GRAB_DIR names a folder).

#include "PlainVehicleDb.h"
#include "ScriptedUi.h"

#include "design/ui/frmVHL.h"
#include "platform/ProgramFolders.h"
#include "platform/ui/LoadedWindows.h"
#include "shell/ui/Application.h"
#include "vehicledb/VehicleDb.h"

#include <functional>

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

namespace gui {

// Puts a copy of the weapon data file the build made into folder, a program folder.
inline bool useProgramFolder(const QString& folder) {
    return QFile::copy(QStringLiteral(KESTRUM_BIN_DIR "/WeapData.Bin"),
                       QDir(folder).filePath(QStringLiteral("WeapData.Bin")));
}

// Each program folder comes with settings of its own, so no test sees what another stored
// (window positions, the last database).
inline QString settingsFile(const QString& folder) {
    return QDir(folder).filePath(QStringLiteral("settings.ini"));
}

// A run of the program in folder: its weapon data, its data and its settings are all there.
inline ProgramFolders folders(const QString& folder) {
    return ProgramFolders(folder);
}

// Puts an empty default vehicle database into the data folder, so that start-up opens it
// without the messages of a first start.
inline void useDefaultVehicleDatabase(const QString& dataFolder) {
    ScriptedUi quiet;
    PlainVehicleDb plain(quiet, ProgramFolders(dataFolder));
    plain.db.zMakeNewVhlDB(plain.db.defaultPath());
}

// Runs action on the visible top-level window of that object name once it shows: a modal
// window is answered from the event loop it runs.
inline void whenShown(const QString& name, std::function<void(QWidget*)> action) {
    auto* timer = new QTimer;
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, name, action] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == name && w->isVisible()) {
                timer->stop();
                timer->deleteLater();
                action(w);
                return;
            }
        }
    });
    timer->start();
}

inline QString text(QWidget* window, const char* label) {
    auto* l = window->findChild<QLabel*>(QLatin1String(label));
    return l ? l->text() : QStringLiteral("<no %1>").arg(QLatin1String(label));
}

// One click on an arrow of a spin control: "scrlTons" and up or down.
inline void step(QWidget* window, const char* spin, bool up, int times = 1) {
    const QString name = QLatin1String(spin) + (up ? QStringLiteral("Up") : QStringLiteral("Down"));
    auto* button = window->findChild<QToolButton*>(name);
    QVERIFY2(button, qPrintable(name));
    for (int i = 0; i < times; ++i)
        QTest::mouseClick(button, Qt::LeftButton);
}

// Chooses an entry of a drop-down list as the user does from the keyboard: F4 opens the list,
// the arrow keys go to the entry, Enter chooses it and closes the list.
inline void choose(QWidget* window, const char* combo, int index) {
    auto* c = window->findChild<QComboBox*>(QLatin1String(combo));
    QVERIFY2(c, combo);
    const bool active = window->isActiveWindow();
    QTest::keyClick(c, Qt::Key_F4);
    QAbstractItemView* list = c->view();
    QVERIFY2(list->isVisible(), combo);
    QTest::keyClick(list, Qt::Key_Home);
    for (int i = 0; i < index; ++i)
        QTest::keyClick(list, Qt::Key_Down);
    QVERIFY2(list->currentIndex().row() == index, combo);
    QTest::keyClick(list, Qt::Key_Return);
    QVERIFY2(!list->isVisible(), combo);
    // The window system gives the window back its activation once the list has closed; the
    // offscreen platform leaves it with the closed list.
    if (active) {
        window->activateWindow();
        QTRY_VERIFY2(QApplication::activeWindow() == window, combo);
    }
}

inline QList<frmVHL*> designWindows(Application& app) {
    QList<frmVHL*> windows;
    for (QWidget* w : app.loadedWindows().newestFirst()) {
        if (auto* v = qobject_cast<frmVHL*>(w)) windows.prepend(v);
    }
    return windows; // oldest first
}

inline void grab(QWidget* window, const QString& name) {
    const QString dir = qEnvironmentVariable("KESTRUM_GRAB_DIR");
    if (!dir.isEmpty()) window->grab().save(QDir(dir).filePath(name + QStringLiteral(".png")));
}

// Deletes every window of the run that a test left open, without asking anything.
inline void discardWindows(Application& app) {
    for (QWidget* w : app.loadedWindows().newestFirst())
        delete w;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace gui
