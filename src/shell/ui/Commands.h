#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <array>

class QAction;
class QToolBar;
class frmTool;

// The main window's commands. The compiler knows them by this name; everything else about a
// command (its menu entry, toolbar key, text, image, keys, when it is enabled and what it runs)
// is one row of the table in Commands.cpp, from which the menus, the toolbar and the runner
// are all made.
// Recent1 to Recent8 open the databases opened last, newest first (RecentDatabases).
enum class Command {
    OpenDB,
    NewDB,
    OpenVhl,
    NewVhl,
    DelVhl,
    Options,
    Exit,
    About,
    Undo,
    Redo,
    Recent1,
    Recent2,
    Recent3,
    Recent4,
    Recent5,
    Recent6,
    Recent7,
    Recent8,
    ExportDesigns,
    ImportDesigns,
    CompareDesigns
};

class Commands : public QObject {
    Q_OBJECT
public:
    static constexpr int kCount = static_cast<int>(Command::CompareDesigns) + 1;

    // Makes one action per command, owned by tool: a menu entry or key runs it through
    // frmTool::zMenuClick.
    explicit Commands(frmTool& tool);

    // The command's action, named after its menu entry (after its toolbar key when it has no
    // menu entry), carrying its text and keys. The menus show these actions.
    QAction* action(Command command) const;

    // Adds the toolbar buttons in their order, each named by its key; a click runs its command
    // through frmTool::zToolbarClick. A button is enabled with its command's action.
    void fillToolbar(QToolBar& toolbar) const;

    // Applies the enabled rules of the commands that have one, and names the steps that Undo
    // and Redo would take.
    void updateEnabled();
    // Shows the recent databases on their entries, "&1 path" and on, newest first, and hides
    // the entries without one. False when there are none.
    bool updateRecent(const QStringList& paths);
    // The recent database entries, in their order.
    static QList<Command> recent();

    // The labels a failure of the command is reported under: its toolbar key, its menu entry.
    static QString toolbarKey(Command command);
    static QString menuName(Command command);
    // The command's menu entry and keys wait for the start-up as its toolbar button does.
    static bool menuWaitsForStartUp(Command command);

    // Runs what the command does, without the guard that its entry points put around it.
    void run(Command command);

private:
    frmTool& m_tool;
    std::array<QAction*, kCount> m_actions{};
};
