#pragma once

#include "shell/Cascade.h"
#include "shell/StartUp.h"
#include "shell/ui/Commands.h"

#include <QMainWindow>
#include <QPointer>

class Application;
class frmSett;
class QAction;
class QLabel;
class QToolBar;
class frmVHL;

// The main tool window: a narrow strip with the menu, the toolbar and the status line. It lives
// as long as the program; its start-up starts the system and its closing ends it.
// Its menus, toolbar and keys are made from the command table (Commands).
class frmTool : public QMainWindow, public StartUpHost {
    Q_OBJECT
public:
    // The design windows it opens save and show their reports through app.
    explicit frmTool(Application& app, QWidget* parent = nullptr);
    ~frmTool() override;

    // Runs the start-up, opening givenFile when one is given; false when the program ended
    // during it.
    bool zStartUp(const QString& givenFile = QString());

    QLabel* statusLine() const { return DiagInfo; }
    Cascade& cascade() { return m_cascade; }
    Application& app() { return m_app; }

    // The main window's place and outer size in twips, as the cascade reads them.
    int leftTwips() const;
    int topTwips() const;
    int outerHeightTwips() const;

    // A toolbar click, reported under the button's key; ignored while the program is starting
    // up.
    void zToolbarClick(Command command);
    // A menu entry or its key, reported under the entry's name; the menu works during start-up
    // too, except New and Open Vehicle, which wait for it as their toolbar buttons do.
    void zMenuClick(Command command);

    // The design window the user worked in last, which the Edit menu acts on; none when every
    // design window has closed.
    frmVHL* lastDesign() const;

    // New Vehicle: a new, empty design window at the next cascade position. Returns it.
    frmVHL* zNewVehicle();
    // The About window, shown modally.
    void showAbout();
    // The options window, shown modally; it keeps its controls' state between showings.
    void showOptions();
    // Opens the index-th of the recent databases (newest first); one that has gone is taken
    // off the list with a message.
    void zOpenRecent(int index);
    // Shows the recent databases in the File menu as the settings store has them now.
    void refreshRecentMenu();

    // StartUpHost
    void setCaption(const QString& caption) override;
    void placeMainWindow(int leftTwips, int topTwips) override;
    void showMainWindow() override;
    void closeMainWindow() override;
    bool deliverPendingInput() override;
    void loadCostWindow() override;
    void loadStatsWindow() override;
    void setStartingUp(bool startingUp) override { m_startingUp = startingUp; }
    void offerRecoveredDesigns() override;
    // True while the start-up runs: the toolbar ignores clicks.
    bool wStartingUp() const { return m_startingUp; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;

    // What a command does. The toolbar and the menu run it under the guard; a test may make it
    // fail.
    virtual void runCommand(Command command);
    // Shutdown: closes the other windows newest first; false when one refused and the shutdown
    // stops. Run under the guard; a test may make it fail.
    virtual bool closeOtherWindows();

private:
    void passWindowStateOn();
    void buildMenu();
    void buildToolbar(QWidget* client);

    Application& m_app;
    QPointer<frmSett> m_options;
    QPointer<frmVHL> m_lastDesign;
    Commands* m_commands = nullptr;
    QAction* m_recentSeparator = nullptr;
    QToolBar* Toolbar1 = nullptr;
    QLabel* DiagInfo = nullptr;
    Cascade m_cascade;
    bool m_startingUp = false;
};
