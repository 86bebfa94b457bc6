#pragma once

#include "shell/Cascade.h"
#include "shell/StartUp.h"

#include <QMainWindow>

class Application;
class QAction;
class QLabel;
class QMenuBar;
class QToolBar;
class frmVHL;

// The main tool window: a narrow strip with the menu, the toolbar and the status line. It lives
// as long as the program; its start-up starts the system and its closing ends it.
//
// The toolbar buttons carry their keys as objectNames (tButOpenDB, tButNewDB, tButOpenVhl,
// tButNewVhl, tButDelVhl, tButOpt), both on the QAction and on its button.
class frmTool : public QMainWindow, public StartUpHost {
    Q_OBJECT
public:
    // The design windows it opens save and show their reports through app.
    explicit frmTool(Application& app, QWidget* parent = nullptr);
    ~frmTool() override;

    // Runs the start-up; false when the program ended during it.
    bool zStartUp();

    QLabel* statusLine() const { return DiagInfo; }
    Cascade& cascade() { return m_cascade; }
    Application& app() { return m_app; }

    // The main window's place and outer size in twips, as the cascade reads them.
    int leftTwips() const;
    int topTwips() const;
    int outerHeightTwips() const;

    // A toolbar click by the button's key; ignored while the program is starting up.
    void zToolbarClick(const QString& key);
    // A menu entry by its name; the menu works during start-up too, except New Vehicle, which
    // waits for the start-up as its toolbar button does.
    void zMenuClick(const QString& name);

    // New Vehicle: a new, empty design window at the next cascade position. Returns it.
    frmVHL* zNewVehicle();

    // StartUpHost
    void setCaption(const QString& caption) override;
    void placeMainWindow(int leftTwips, int topTwips) override;
    void showMainWindow() override;
    void closeMainWindow() override;
    bool deliverPendingInput() override;
    void loadCostWindow() override;
    void loadStatsWindow() override;
    void setStartingUp(bool startingUp) override { m_startingUp = startingUp; }
    // True while the start-up runs: the toolbar ignores clicks.
    bool wStartingUp() const { return m_startingUp; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

    // The command of a toolbar key or a menu entry name. The toolbar and the menu run it under
    // the guard; a test may make it fail.
    virtual void runCommand(const QString& name);
    // Shutdown: closes the other windows newest first; false when one refused and the shutdown
    // stops. Run under the guard; a test may make it fail.
    virtual bool closeOtherWindows();

private:
    void passWindowStateOn();
    void buildMenu();
    void buildEditMenu(QMenuBar* bar);
    void buildToolbar(QWidget* client);
    void showAbout();
    // Which commands work yet: the one place to switch a command on once its feature is part of
    // the program. A command that is not built is shown disabled, never silently inert.
    static bool commandBuilt(const QString& name);
    void enableBuiltCommands();
    // Undo and Redo of the Edit menu act on the design window the user worked in last.
    void updateEditMenu();

    Application& m_app;
    QToolBar* Toolbar1 = nullptr;
    QAction* mnuEditUndo = nullptr;
    QAction* mnuEditRedo = nullptr;
    QLabel* DiagInfo = nullptr;
    Cascade m_cascade;
    bool m_startingUp = false;
};
