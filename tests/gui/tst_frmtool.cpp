/*
 * Tests the main window through its toolbar, menus and keys: start-up with its log, caption and
 * weapon data, the fixed strip layout, cascading design windows, the shutdown that asks each
 * design window about saving, failure reports, the user's data folder, recent databases and design
 * files. Each test gets a fresh temporary program folder, a ScriptedUi that records messages and
 * gives scripted answers, an Application and a TestTool built on it in init(). TestTool overrides
 * the main window's hooks so that a test can make a command, the shutdown or the first show fail,
 * or only record which commands ran. cleanup() discards the design windows before it resets the
 * main window and then the application it was built on.
 */
#include "GuiTestSupport.h"
#include "ScriptedUi.h"

#include "catalogue/WeaponData.h"
#include "design/DesignSheet.h"
#include "design/ui/frmVHL.h"
#include "library/KError.h"
#include "platform/Program.h"
#include "platform/ui/Twips.h"
#include "shell/DesignFileJson.h"
#include "shell/StartUp.h"
#include "shell/ui/Application.h"
#include "shell/ui/frmAbout.h"
#include "shell/ui/frmTool.h"
#include "shell/ui/QtUserInterface.h"
#include "TestPrinter.h"
#include "vehicledb/StoredDesignCodec.h"
#include "vehicledb/VehicleDb.h"
#include "vehicledb/VehicleList.h"

#include <QAction>
#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <new>
#include <optional>
#include <stdexcept>

namespace {

// The main window with a way to make a command or the shutdown fail, or to note which
// commands ran instead of running them.
class TestTool : public frmTool {
public:
    explicit TestTool(Application& app) : frmTool(app) {}
    // When set and equal to the command about to run, runCommand throws a file-access KError
    // instead of running it, so a test can see how a menu or toolbar failure is reported.
    std::optional<Command> failingCommand;
    // Makes closeOtherWindows throw a std::runtime_error, which shutdownFailureIsReported expects
    // to stop the close as a refusing window would.
    bool shutdownFails = false;
    // Makes showMainWindow throw an out-of-memory KError before the base window shows, so that a
    // failure before the window is up can be traced into the log.
    bool showFails = false;
    // With this set no command runs at all; each one is only appended to ran, so
    // buttonsAndKeysRunTheirCommands can check which command a button or key sent and that it was
    // sent once.
    bool onlyNoteCommands = false;
    QList<Command> ran;

    // The failure is thrown before the base call, so the window never becomes visible when
    // showFails is set.
    void showMainWindow() override {
        if (showFails) throw KError(KError::OutOfMemory, QStringLiteral("Out of memory"));
        frmTool::showMainWindow();
    }

protected:
    // failingCommand is checked first, so a failing command throws even while onlyNoteCommands is
    // set and is then not noted.
    void runCommand(Command command) override {
        if (failingCommand == command)
            throw KError(KError::FileAccess, QStringLiteral("Path/File access error"));
        if (onlyNoteCommands) {
            ran.append(command);
            return;
        }
        frmTool::runCommand(command);
    }
    // Throwing here, rather than returning false, checks that the main window catches the
    // exception, reports it and stays open.
    bool closeOtherWindows() override {
        if (shutdownFails) throw std::runtime_error("closing went wrong");
        return frmTool::closeOtherWindows();
    }
};

} // namespace

// Registers Command with the meta-type system, which QTest needs for the Command data column and
// QFETCH in buttonsAndKeysRunTheirCommands.
Q_DECLARE_METATYPE(Command)

class tst_frmTool : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void startUpRewritesLogAndSetsCaption();
    void startUpRunsOnWithoutItsLog();
    void missingWeaponDataEndsTheProgram();
    void layoutOfTheStrip();
    void toolbarIgnoredWhileStartingUpButCascadeOriginSet();
    void newVehicleCascadesBelowMainWindow();
    void cascadeStartsAgainFarOffTheScreen();
    void minimiseAndRestoreArePassedOn();
    void shutdownStopsAtWindowThatCannotSave();
    void shutdownClosesUntouchedWindowsWithoutQuestion();
    void shutdownStopsWhenSaveQuestionIsDismissed();
    void toolbarCommandFailureIsReported_data();
    void toolbarCommandFailureIsReported();
    void newVehicleFailingWhileFilledLeavesNoWindow();
    void statusLineAndPointerFollowNewVehicle();
    void menuCommandFailureIsReported();
    void shutdownFailureIsReported();
    void startUpFailureEndsTheProgramAfterItsReport();
    void failureBeforeTheWindowShowsIsLogged();
    void aboutWindow();
    void buttonsAndKeysRunTheirCommands_data();
    void buttonsAndKeysRunTheirCommands();
    void newVehicleKeyWaitsForStartUp();
    void editMenuActsOnTheLastDesignWindow();
    void firstStartKeepsDesignsInTheDataFolder();
    void oldDatabaseBesideTheProgramMovesOnce();
    void unusableDataFolderOffersAnotherPlace_data();
    void unusableDataFolderOffersAnotherPlace();
    void givenFileOpensOrIsRefusedWithOneBox();
    void fileMenuListsRecentDatabases();
    void designFilesFromTheFileMenu();

private:
    // Returns the design window the New Vehicle button added, or nullptr when no window was added:
    // the button is missing, the click was ignored during start-up, or the command failed.
    frmVHL* clickNewVehicle();
    // The menu bar's entries that show, each menu's indented below it ("-" a separator).
    QStringList menuEntries() const;
    // Under the temporary folder, so a test can block it by making "home/.local" a plain file, as
    // unusableDataFolderOffersAnotherPlace does.
    QString dataFolder() const { return m_dir->filePath(QStringLiteral("home/.local/share/kestrum")); }
    // A new run of the program, with the folders the runs of this test use.
    void newApp() { m_app.emplace(m_printer, *m_ui, m_folders, gui::settingsFile(m_dir->path())); }
    // The user's data folder is dataFolder(), for this run and the runs after it.
    void useDataFolder() {
        // Kept in m_folders so that every Application made later by newApp() uses the same data
        // folder.
        m_folders.setDataFolder(dataFolder());
        // Also set on the running application, because it was built from the earlier copy of the
        // folders.
        m_app->folders().setDataFolder(dataFolder());
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    // Copied into each Application that newApp() makes; useDataFolder() changes it for later runs.
    ProgramFolders m_folders;
    // Outlives every Application and TestTool, since both are built on it; cleanup() resets it
    // last.
    std::unique_ptr<ScriptedUi> m_ui;
    TestPrinter m_printer;
    std::optional<Application> m_app; // a new one for every run of the program
    // Built on *m_app, so it is reset before m_app whenever a test starts a new run.
    std::unique_ptr<TestTool> m_tool;
};

void tst_frmTool::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(gui::useProgramFolder(m_dir->path()));
    gui::useDefaultVehicleDatabase(m_dir->path());
    m_folders = gui::folders(m_dir->path());
    m_ui = std::make_unique<ScriptedUi>();
    newApp();
    m_tool = std::make_unique<TestTool>(*m_app);
    // Gives the main window the same place before every test; the cascade origin and the design
    // windows' positions are taken from it.
    m_tool->move(200, 40);
}

void tst_frmTool::cleanup() {
    // Design windows go first, while the application they belong to still exists; unsaved ones are
    // dropped without a question.
    gui::discardWindows(*m_app);
    m_tool.reset();
    m_app.reset();
    m_ui.reset();
}

frmVHL* tst_frmTool::clickNewVehicle() {
    // The count before the click lets a click that added no window be told apart from one that
    // did.
    const int before = static_cast<int>(gui::designWindows(*m_app).size());
    auto* button = m_tool->findChild<QToolButton*>(QStringLiteral("tButNewVhl"));
    if (!button) return nullptr;
    QTest::mouseClick(button, Qt::LeftButton);
    const QList<frmVHL*> windows = gui::designWindows(*m_app);
    // The newest window is last in the list, so the one just made is returned only if the count
    // grew.
    return windows.size() > before ? windows.last() : nullptr;
}

QStringList tst_frmTool::menuEntries() const {
    QStringList menu;
    // Top-level menu titles come first, each followed by its own visible entries indented by two
    // spaces.
    for (QAction* a : m_tool->menuBar()->actions()) {
        menu.append(a->text());
        if (!a->menu()) continue;
        // The menu's own refresh runs as it opens.
        Q_EMIT a->menu()->aboutToShow();
        for (QAction* entry : a->menu()->actions()) {
            // Hidden entries, such as unused recent-database slots, are left out, so the list
            // matches what the user sees.
            if (entry->isVisible())
                menu.append(QStringLiteral("  ") +
                            (entry->isSeparator() ? QStringLiteral("-") : entry->text()));
        }
    }
    return menu;
}

void tst_frmTool::startUpRewritesLogAndSetsCaption() {
    // The log lives in the program folder, which is the temporary folder here.
    const QString logPath = QDir(m_dir->path()).filePath(QStringLiteral("The Vehicle Kestrum.Log"));
    {
        QFile old(logPath);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // A line from an earlier run, so the exact comparison below proves the log is started over
        // rather than appended to.
        old.write("a line of the previous run\r\n");
    }
    // Cleared so that the title checked afterwards can only have been set by zStartUp.
    m_tool->setWindowTitle(QString());

    QVERIFY(m_tool->zStartUp());

    QFile log(logPath);
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QString content = QString::fromLatin1(log.readAll());
    // The whole log is one line: the start text and the current day written in English in this
    // pattern, ending in CRLF.
    QCOMPARE(
        content,
        QStringLiteral("Logging initialized for The Vehicle Kestrum on ") +
            QLocale(QLocale::English).toString(QDate::currentDate(), QStringLiteral("dddd, MMMM dd, yyyy")) +
            QStringLiteral("\r\n"));
    // The default vehicle database is open: its path follows the title.
    QCOMPARE(m_tool->windowTitle(),
             Program::applicationTitle() + QStringLiteral(" - ") + m_app->vehicles().defaultPath());
    QVERIFY(m_tool->isVisible());
    QVERIFY(!m_tool->wStartingUp());
    // The cost and statistics windows are loaded before the weapon data, each under its text.
    QCOMPARE(m_ui->statusTexts.mid(0, 3),
             QStringList({QStringLiteral("Loading cost sheet..."), QStringLiteral("Loading stats sheet..."),
                          QStringLiteral("Setting up weapon data...")}));
    // The status line is emptied once start-up has finished.
    QCOMPARE(m_ui->statusTexts.last(), QString());
}

// The log's name is taken by a folder: the log is lost, the program is not.
void tst_frmTool::startUpRunsOnWithoutItsLog() {
    // A folder under the log's name keeps the log from being opened; start-up must still succeed
    // and say nothing.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("The Vehicle Kestrum.Log")));
    QVERIFY(m_tool->zStartUp());
    QVERIFY(m_tool->isVisible());
    QVERIFY(!m_tool->wStartingUp());
    QVERIFY(m_ui->messages.isEmpty());
    // The program is still usable after losing its log.
    QVERIFY(clickNewVehicle());
}

void tst_frmTool::missingWeaponDataEndsTheProgram() {
    // The weapon data file is taken away; start-up must report it and fail.
    QVERIFY(QFile::remove(QDir(m_dir->path()).filePath(QStringLiteral("WeapData.Bin"))));

    QVERIFY(!m_tool->zStartUp());

    QVERIFY(!m_tool->isVisible());
    // The starting-up flag stays raised after the failure, so the toolbar keeps ignoring clicks.
    QVERIFY(m_tool->wStartingUp());
    QCOMPARE(m_ui->messages.size(), 1);
    QFile log(QDir(m_dir->path()).filePath(QStringLiteral("The Vehicle Kestrum.Log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromLatin1(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    QCOMPARE(m_ui->messages.at(0).title, QStringLiteral("No weapon file"));
    // Only the log's opening line is there after this failure.
    QCOMPARE(lines.size(), 1);
    QVERIFY(lines.at(0).startsWith(QStringLiteral("Logging initialized for The Vehicle Kestrum on ")));

    // The flag is the main window's own: a main window made afterwards is not held up by it.
    m_tool.reset();
    // A fresh main window on the same application starts with the flag down.
    m_tool = std::make_unique<TestTool>(*m_app);
    QVERIFY(!m_tool->wStartingUp());
}

void tst_frmTool::layoutOfTheStrip() {
    QVERIFY(m_tool->zStartUp());
    // Saves an image of the strip, then of each menu opened below the menu bar.
    gui::grab(m_tool.get(), QStringLiteral("frmTool"));
    for (const char* name : {"mnuFile", "mnuEdit"}) {
        auto* menu = m_tool->findChild<QMenu*>(QLatin1String(name));
        QVERIFY2(menu, name);
        menu->popup(m_tool->mapToGlobal(QPoint(0, m_tool->menuBar()->height())));
        gui::grab(menu, QLatin1String(name));
        menu->hide();
    }

    // The strip's central area has a fixed size given in twips and turned into pixels.
    QCOMPARE(m_tool->centralWidget()->size(), QSize(Twips::toPixels(7425), Twips::toPixels(525)));
    // Equal minimum and maximum sizes make the window impossible to resize; it may be minimised
    // but has no maximise button.
    QCOMPARE(m_tool->minimumSize(), m_tool->maximumSize());
    QVERIFY(m_tool->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!m_tool->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    auto* toolbar = m_tool->findChild<QToolBar*>(QStringLiteral("Toolbar1"));
    QVERIFY(toolbar);
    QStringList keys;
    QStringList tips;
    int separators = 0;
    for (QAction* a : toolbar->actions()) {
        if (a->isSeparator()) {
            ++separators;
            keys.append(QStringLiteral("|"));
            continue;
        }
        auto* button = qobject_cast<QToolButton*>(toolbar->widgetForAction(a));
        QVERIFY(button);
        keys.append(button->objectName());
        tips.append(button->toolTip());
        QVERIFY(!button->icon().isNull());
    }
    // Buttons are listed by object name, with "|" for each separator, in the order the toolbar
    // holds them.
    QCOMPARE(keys, (QStringList{"tButOpenDB", "tButNewDB", "|", "tButOpenVhl", "tButNewVhl", "tButDelVhl",
                                "|", "tButOpt"}));
    QCOMPARE(tips, (QStringList{"Open Database", "New Database", "Open Vehicle", "New Vehicle",
                                "Delete Vehicle", "Optional Settings"}));
    QCOMPARE(separators, 2);

    // The default database opened at the start is the one recent database.
    // clang-format off
    QCOMPARE(menuEntries(),
             (QStringList{"&File", "  New &Vehicle", "  Open V&ehicle", "  -", "  &New Database",
                          "  &Open Database", "  -", "  &1 " + m_app->vehicles().defaultPath(), "  -",
                          "  Ex&port Designs...", "  &Import Designs...", "  &Compare Designs...", "  -",
                          "  E&xit", "&Edit", "  &Undo", "  &Redo", "Op&tions", "&About",
                          "  &The Vehicle Kestrum"}));
    // clang-format on

    auto* status = m_tool->findChild<QLabel*>(QStringLiteral("DiagInfo"));
    QVERIFY(status);
    QVERIFY(m_tool->centralWidget()->rect().contains(status->geometry()));
    QVERIFY(status->height() >= status->fontMetrics().height());
    // The status label sits inside the strip, tall enough for a line of its font, to the right of
    // the toolbar.
    QVERIFY(status->geometry().left() > toolbar->geometry().right());
}

void tst_frmTool::toolbarIgnoredWhileStartingUpButCascadeOriginSet() {
    m_tool->show();
    // Raised by hand without zStartUp, so the window is shown but still counts as starting up.
    m_tool->setStartingUp(true);
    // No cascade origin is set before anything has asked for it.
    QCOMPARE(m_tool->cascade().lNextLeft, 0);

    // The click makes no window while starting up.
    QVERIFY(!clickNewVehicle());
    // Even the ignored click takes the cascade origin from the main window: its left edge and its
    // bottom in twips.
    QCOMPARE(m_tool->cascade().lNextLeft, m_tool->leftTwips());
    QCOMPARE(m_tool->cascade().lNextTop, m_tool->topTwips() + m_tool->outerHeightTwips());

    // The menu has no such guard: Exit closes the main window at once.
    m_tool->findChild<QAction*>(QStringLiteral("mnuFileExit"))->trigger();
    QVERIFY(!m_tool->isVisible());
}

void tst_frmTool::newVehicleCascadesBelowMainWindow() {
    QVERIFY(m_tool->zStartUp());
    // Narrower than the test's screen, so that no step is taken back to keep a window on it.
    m_app->settingsStore().write(QStringLiteral("DesignWindow"), QStringLiteral("Size"),
                                 QStringLiteral("740,480"));
    const int left = m_tool->leftTwips();
    const int bottom = m_tool->topTwips() + m_tool->outerHeightTwips();
    // Window i lands at (left + 100·i, bottom + 100·i): with left 3000 and bottom 1200, the third
    // window goes to (3300, 1500) in twips.
    for (int i = 1; i <= 3; ++i) {
        frmVHL* window = clickNewVehicle();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(m_tool->cascade().lNextLeft, left + 100 * i);
        QCOMPARE(m_tool->cascade().lNextTop, bottom + 100 * i);
        QCOMPARE(window->frameGeometry().topLeft(), Twips::point(left + 100 * i, bottom + 100 * i));
        // A new design starts saved and is not still loading once the click returns.
        QVERIFY(window->sheet().wSaved());
        QVERIFY(!window->sheet().loading());
    }
    QCOMPARE(gui::designWindows(*m_app).size(), 3);
    // Each of the three clicks shows the setting-up text once, and the line is emptied afterwards.
    QCOMPARE(m_ui->statusTexts.count(QStringLiteral("Setting up new vehicle sheet...")), 3);
    QCOMPARE(m_ui->statusTexts.last(), QString());
    QCOMPARE(m_ui->pointers.last(), Pointer::Arrow);
    // Puts the settings store back as it was for the rest of the test.
    m_app->settingsStore().remove(QStringLiteral("DesignWindow"), QStringLiteral("Size"));
}

void tst_frmTool::cascadeStartsAgainFarOffTheScreen() {
    Cascade cascade;
    // The origin is left 1500, top 600 and height 1200, so the first step is (1500 + 100, 600 +
    // 1200 + 100) = (1600, 1900).
    cascade.zSetOrigin(1500, 600, 1200);
    cascade.zSetOrigin(9000, 9000, 9000); // taken once only
    QCOMPARE(cascade.zNextStep(1500, 600, 1200), QPoint(1600, 1900));
    // The next position is moved far off any screen by hand.
    cascade.lNextLeft = 29950;
    cascade.lNextTop = 29900;
    // From 29950, 29900 the next step goes back to the origin's left, 1500, while the top moves on
    // by 100 to 30000.
    QCOMPARE(cascade.zNextStep(1500, 600, 1200), QPoint(1500, 30000));
    // The step after that starts the cascade over at its first position.
    QCOMPARE(cascade.zNextStep(1500, 600, 1200), QPoint(1600, 1900));
}

void tst_frmTool::minimiseAndRestoreArePassedOn() {
    QVERIFY(m_tool->zStartUp());
    frmVHL* first = clickNewVehicle();
    frmVHL* second = clickNewVehicle();
    QVERIFY(first && second);
    // Registered among the loaded windows but never shown, so minimising the main window must
    // leave it alone.
    QWidget hiddenShared;
    m_app->loadedWindows().add(&hiddenShared);
    // A window of another run beside this one is that run's to minimise.
    ScriptedUi otherUi;
    // A second application with its own ScriptedUi; its shown window must not follow this main
    // window.
    Application other(m_printer, otherUi, m_folders, gui::settingsFile(m_dir->path()));
    QWidget othersWindow;
    othersWindow.show();
    other.loadedWindows().add(&othersWindow);

    m_tool->setWindowState(Qt::WindowMinimized);
    QVERIFY(first->windowState().testFlag(Qt::WindowMinimized));
    QVERIFY(second->windowState().testFlag(Qt::WindowMinimized));
    QVERIFY(!hiddenShared.windowState().testFlag(Qt::WindowMinimized));
    QVERIFY(!othersWindow.windowState().testFlag(Qt::WindowMinimized));

    // Restoring the main window brings both design windows back to their normal state.
    m_tool->setWindowState(Qt::WindowNoState);
    QCOMPARE(first->windowState(), Qt::WindowNoState);
    QCOMPARE(second->windowState(), Qt::WindowNoState);
    // Unregistered before the stack widget is destroyed, so the application keeps no pointer to
    // it.
    m_app->loadedWindows().remove(&hiddenShared);
}

void tst_frmTool::shutdownStopsAtWindowThatCannotSave() {
    QVERIFY(m_tool->zStartUp());
    QPointer<frmVHL> older = clickNewVehicle();
    QPointer<frmVHL> newer = clickNewVehicle();
    QVERIFY(older && newer);
    // One step of the tonnage bar makes the newer design unsaved; the older one stays untouched.
    gui::step(newer, "scrlTons", true);
    QVERIFY(!newer->sheet().wSaved());

    // Yes, save it: the design has no name, so saving fails and the shutdown stops there.
    m_ui->answer(MsgAnswer::Yes);
    // Yes tries to save, and saving a design with no name fails, so the close is refused.
    QVERIFY(!m_tool->close());
    // Deferred deletions run now, so the QPointers show which windows were really destroyed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(newer && newer->isVisible());
    // The window's no-unload flag is down again after the refusal, so a later close can ask again.
    QVERIFY(!newer->sheet().wNoUnload());
    QVERIFY(older && older->isVisible());
    QVERIFY(m_tool->isVisible());
    // The save question and then the "Need a name" message: the older, untouched window was never
    // asked.
    QCOMPARE(m_ui->messages.size(), 2);
    QCOMPARE(m_ui->messages.at(0).text,
             QStringLiteral("This vehicle is not saved, would you like to save it?"));
    QCOMPARE(m_ui->messages.at(0).title, QStringLiteral("Save me?"));
    QCOMPARE(m_ui->messages.at(0).icon, MsgIcon::Question);
    QCOMPARE(m_ui->messages.at(0).buttons, MsgButtons::YesNo);
    QCOMPARE(m_ui->messages.at(1).title, QStringLiteral("Need a name"));

    // No: the changes are dropped and everything closes, newest first.
    m_ui->answer(MsgAnswer::No);
    // No drops the changes; the older window needs no question, and both are destroyed.
    QVERIFY(m_tool->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!newer);
    QVERIFY(!older);
    QCOMPARE(m_ui->unscripted, 0);
}

void tst_frmTool::shutdownClosesUntouchedWindowsWithoutQuestion() {
    QVERIFY(m_tool->zStartUp());
    QPointer<frmVHL> a = clickNewVehicle();
    QPointer<frmVHL> b = clickNewVehicle();
    // Untouched windows are saved, so the shutdown closes them without a single message.
    QVERIFY(m_tool->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!a && !b);
    QVERIFY(m_ui->messages.isEmpty());
}

void tst_frmTool::shutdownStopsWhenSaveQuestionIsDismissed() {
    QVERIFY(m_tool->zStartUp());
    QPointer<frmVHL> older = clickNewVehicle();
    QPointer<frmVHL> newer = clickNewVehicle();
    gui::step(newer, "scrlTons", true);
    // Closing the question box counts as Dismissed, which stops the shutdown at that window.
    m_ui->answer(MsgAnswer::Dismissed);
    QVERIFY(!m_tool->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(newer && newer->isVisible());
    QVERIFY(!newer->sheet().wNoUnload());
    // The change is kept: one tonnage step from 5 to 10.
    QCOMPARE(gui::text(newer, "LTons"), QStringLiteral("10"));
    QVERIFY(older && older->isVisible());
    QVERIFY(m_tool->isVisible());
    QCOMPARE(m_ui->messages.size(), 1);
}

// A failure under a toolbar command is reported under the button's key; the program runs on
// and the next click works. New Vehicle fails at its first step here.
void tst_frmTool::toolbarCommandFailureIsReported_data() {
    // The kind of failure the status-text hook throws while New Vehicle runs.
    QTest::addColumn<QString>("kind");
    // The full text expected in the message box and at the end of the log.
    QTest::addColumn<QString>("report");
    // clang-format off
    QTest::newRow("program failure")  << "KError"    << "Bad call in 'tButNewVhl'. Error (75) : Path/File access error";
    // A std::exception is reported with its what() text.
    QTest::newRow("standard failure") << "standard"  << "Bad call in 'tButNewVhl'. Error (51) : locale::facet::_S_create_c_locale name not valid";
    QTest::newRow("out of memory")    << "memory"    << "Bad call in 'tButNewVhl'. Error (7) : Out of memory";
    // Anything that is not an exception class, such as the int thrown below, is reported as
    // "Internal error".
    QTest::newRow("anything else")    << "other"     << "Bad call in 'tButNewVhl'. Error (51) : Internal error";
    // clang-format on
}

void tst_frmTool::toolbarCommandFailureIsReported() {
    QFETCH(QString, kind);
    QFETCH(QString, report);
    QVERIFY(m_tool->zStartUp());
    // The hook runs when the first status text of New Vehicle is shown, so the command fails at
    // its first step.
    m_ui->onStatusText = [kind](const QString& text) {
        if (text != QLatin1String("Setting up new vehicle sheet...")) return;
        if (kind == QLatin1String("KError"))
            throw KError(KError::FileAccess, QStringLiteral("Path/File access error"));
        if (kind == QLatin1String("standard"))
            throw std::runtime_error("locale::facet::_S_create_c_locale name not valid");
        if (kind == QLatin1String("memory")) throw std::bad_alloc();
        throw 42;
    };
    QVERIFY(!clickNewVehicle());
    QCOMPARE(m_ui->messages.size(), 1);
    QCOMPARE(m_ui->messages.at(0).text, report);
    QCOMPARE(m_ui->messages.at(0).title, Program::applicationTitle());
    // The pointer is put back to the arrow even though the command failed.
    QCOMPARE(m_ui->pointers.last(), Pointer::Arrow);
    QFile log(QDir(m_dir->path()).filePath(QStringLiteral("The Vehicle Kestrum.Log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    // The same report is appended to the log.
    QVERIFY(QString::fromUtf8(log.readAll()).endsWith(report + QStringLiteral("\r\n")));

    // With the hook removed, the next click makes a window that has finished loading.
    m_ui->onStatusText = nullptr;
    frmVHL* next = clickNewVehicle();
    QVERIFY(next);
    QVERIFY(!next->sheet().loading());
}

// New Vehicle fails while its window is being filled: no half-made window is left behind to be
// asked about at shutdown, the loading flag is down, and the next click works.
void tst_frmTool::newVehicleFailingWhileFilledLeavesNoWindow() {
    QVERIFY(m_tool->zStartUp());
    // This text comes later, while equipment is being fetched into an already-made window.
    m_ui->onStatusText = [](const QString& text) {
        if (text == QLatin1String("Getting IS level 1 equipment..."))
            throw KError(KError::FileAccess, QStringLiteral("Path/File access error"));
    };
    QVERIFY(!clickNewVehicle());
    QCOMPARE(m_ui->messages.size(), 1);
    QCOMPARE(m_ui->messages.at(0).text,
             QStringLiteral("Bad call in 'tButNewVhl'. Error (75) : Path/File access error"));
    // The half-made window is gone rather than left in the list.
    QVERIFY(gui::designWindows(*m_app).isEmpty());

    m_ui->onStatusText = nullptr;
    QVERIFY(clickNewVehicle());
    // The close succeeds with no new message: no leftover window is asked about.
    QVERIFY(m_tool->close());
    QCOMPARE(m_ui->messages.size(), 1);
}

// While New Vehicle sets up its window, the main window's status line says what it does and the
// pointer is busy; afterwards the line is empty and the pointer is the arrow again.
void tst_frmTool::statusLineAndPointerFollowNewVehicle() {
    QVERIFY(m_tool->zStartUp());
    // A real user interface drawing on the main window's status line; passTo hands the
    // ScriptedUi's calls on to it, so the label changes as in the program.
    QtUserInterface shown(m_app->vehicles().list(), m_app->loadedWindows());
    shown.setStatusLine(m_tool->statusLine());
    m_ui->passTo(&shown);
    // The status line whenever the windows get to repaint, marked while the pointer is busy.
    QStringList seen;
    // With interval 0 the timer fires whenever the event loop runs during the click, sampling the
    // label and the override pointer.
    QTimer watch;
    connect(&watch, &QTimer::timeout, this, [&] {
        const QCursor* pointer = QGuiApplication::overrideCursor();
        const bool busy = pointer && pointer->shape() == Qt::WaitCursor;
        const QString line = m_tool->statusLine()->text() + (busy ? QStringLiteral(" (busy)") : QString());
        // Only changes are recorded, so a state seen on several ticks appears once.
        if (seen.isEmpty() || seen.last() != line) seen.append(line);
    });
    watch.start(0);
    const bool made = clickNewVehicle() != nullptr;
    watch.stop();
    m_ui->passTo(nullptr);
    QVERIFY(made);
    // The first text is seen before the pointer turns busy.
    QCOMPARE(seen.value(0), QStringLiteral("Setting up new vehicle sheet..."));
    QVERIFY2(seen.contains(QStringLiteral("Getting IS level 1 equipment... (busy)")),
             qPrintable(seen.join(" | ")));
    QCOMPARE(m_tool->statusLine()->text(), QString());
    // Afterwards the override pointer is still set, as the arrow, rather than removed.
    QVERIFY(QGuiApplication::overrideCursor());
    QCOMPARE(QGuiApplication::overrideCursor()->shape(), Qt::ArrowCursor);
}

void tst_frmTool::menuCommandFailureIsReported() {
    QVERIFY(m_tool->zStartUp());
    // The About command throws when its menu entry is triggered.
    m_tool->failingCommand = Command::About;
    m_tool->findChild<QAction*>(QStringLiteral("mnuAboutVhl"))->trigger();
    QCOMPARE(m_ui->messages.size(), 1);
    QCOMPARE(m_ui->messages.at(0).text,
             QStringLiteral("Bad call in 'mnuAboutVhl'. Error (75) : Path/File access error"));
    QVERIFY(m_tool->isVisible());
    // The program runs on, and the toolbar still works.
    QVERIFY(clickNewVehicle());
}

// A failure during the shutdown stops it like a window that refuses to close.
void tst_frmTool::shutdownFailureIsReported() {
    QVERIFY(m_tool->zStartUp());
    QPointer<frmVHL> window = clickNewVehicle();
    // closeOtherWindows throws at the first step of the shutdown.
    m_tool->shutdownFails = true;
    QVERIFY(!m_tool->close());
    QCOMPARE(m_ui->messages.size(), 1);
    QCOMPARE(m_ui->messages.at(0).text,
             QStringLiteral("Bad call in 'frmTool'. Error (51) : closing went wrong"));
    QVERIFY(m_tool->isVisible());
    QVERIFY(window && window->isVisible());

    m_tool->shutdownFails = false;
    // With the failure gone, the untouched window closes without a question.
    QVERIFY(m_tool->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!window);
}

void tst_frmTool::startUpFailureEndsTheProgramAfterItsReport() {
    // The first text start-up shows; throwing there makes start-up fail at its first step.
    m_ui->onStatusText = [](const QString& text) {
        if (text == QLatin1String("Loading cost sheet..."))
            throw KError(KError::FileNotFound, QStringLiteral("File not found"));
    };
    QVERIFY(!m_tool->zStartUp());
    QCOMPARE(m_ui->messages.size(), 1);
    QCOMPARE(m_ui->messages.at(0).text, QStringLiteral("Bad call in 'frmTool'. Error (53) : File not found"));
}

// The log is started once the main window is up; a failure before that is still written to it.
void tst_frmTool::failureBeforeTheWindowShowsIsLogged() {
    // showMainWindow throws, so the main window never appears.
    m_tool->showFails = true;
    QVERIFY(!m_tool->zStartUp());
    QCOMPARE(m_ui->messages.size(), 1);
    QFile log(QDir(m_dir->path()).filePath(QStringLiteral("The Vehicle Kestrum.Log")));
    QVERIFY(log.open(QIODevice::ReadOnly));
    const QStringList lines =
        QString::fromLatin1(log.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    // The log holds its opening line and the report, even though the window never came up.
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(0).startsWith(QStringLiteral("Logging initialized for The Vehicle Kestrum on ")));
    QCOMPARE(lines.at(1), m_ui->messages.at(0).text);
}

void tst_frmTool::aboutWindow() {
    // The About window is tried on its own, without the main window.
    frmAbout about;
    about.show();
    gui::grab(&about, QStringLiteral("frmAbout"));
    QCOMPARE(about.windowTitle(), QStringLiteral("About"));
    // A fixed size given in twips.
    QCOMPARE(about.size(), QSize(Twips::toPixels(4350), Twips::toPixels(5925)));
    const QString main = gui::text(&about, "LAboutMain");
    QVERIFY(main.startsWith(Program::applicationTitle() + QStringLiteral("\nVersion 1.0.24\n\n")));
    auto* ok = about.findChild<QPushButton*>(QStringLiteral("PButAboutOk"));
    QVERIFY(ok);
    QCOMPARE(ok->text(), QStringLiteral("&Ok"));
    for (const char* name : {"LAboutMain", "LAboutSec", "LAboutTert"}) {
        auto* label = about.findChild<QLabel*>(QLatin1String(name));
        // Every notice fits its place without being cut off.
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(), name);
    }
    QTest::mouseClick(ok, Qt::LeftButton);
    QVERIFY(!about.isVisible());
}

void tst_frmTool::buttonsAndKeysRunTheirCommands_data() {
    QTest::addColumn<QString>("button");
    QTest::addColumn<QKeySequence>("key");
    QTest::addColumn<Command>("command");
    // An empty sequence for rows that click a toolbar button instead.
    const QKeySequence none;
    // clang-format off
    QTest::newRow("Open Database")     << "tButOpenDB"  << none                                  << Command::OpenDB;
    QTest::newRow("New Database")      << "tButNewDB"   << none                                  << Command::NewDB;
    QTest::newRow("Open Vehicle")      << "tButOpenVhl" << none                                  << Command::OpenVhl;
    QTest::newRow("New Vehicle")       << "tButNewVhl"  << none                                  << Command::NewVhl;
    QTest::newRow("Delete Vehicle")    << "tButDelVhl"  << none                                  << Command::DelVhl;
    QTest::newRow("Optional Settings") << "tButOpt"     << none                                  << Command::Options;
    QTest::newRow("Ctrl+N")            << ""            << QKeySequence(Qt::CTRL | Qt::Key_N)             << Command::NewVhl;
    QTest::newRow("Ctrl+O")            << ""            << QKeySequence(Qt::CTRL | Qt::Key_O)             << Command::OpenVhl;
    // The key rows are sent to the main window; Ctrl+Y and Ctrl+Shift+Z both mean Redo.
    QTest::newRow("Ctrl+Z")            << ""            << QKeySequence(Qt::CTRL | Qt::Key_Z)             << Command::Undo;
    QTest::newRow("Ctrl+Shift+Z")      << ""            << QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z) << Command::Redo;
    QTest::newRow("Ctrl+Y")            << ""            << QKeySequence(Qt::CTRL | Qt::Key_Y)             << Command::Redo;
    // clang-format on
}

// Each toolbar button and each key on the main window runs its own command, once.
void tst_frmTool::buttonsAndKeysRunTheirCommands() {
    QFETCH(QString, button);
    QFETCH(QKeySequence, key);
    QFETCH(Command, command);
    m_tool->onlyNoteCommands = true;
    m_tool->show();
    m_tool->activateWindow();
    // Key events only reach shortcuts of an active window, so the test waits until it is active.
    QVERIFY(QTest::qWaitForWindowActive(m_tool.get()));
    if (!button.isEmpty()) {
        auto* b = m_tool->findChild<QToolButton*>(button);
        QVERIFY(b);
        // Each row's tag is also the button's tooltip, so a wrong tag fails here before any click.
        QCOMPARE(b->toolTip(), QString::fromLatin1(QTest::currentDataTag()));
        QTest::mouseClick(b, Qt::LeftButton);
    } else {
        QTest::keySequence(m_tool.get(), key);
    }
    // Exactly this one command, once; nothing else ran.
    QCOMPARE(m_tool->ran, QList<Command>{command});
    QVERIFY(m_ui->messages.isEmpty());
}

// Ctrl+N is ignored during start-up as the toolbar button is, and works from a design window too.
void tst_frmTool::newVehicleKeyWaitsForStartUp() {
    m_tool->show();
    m_tool->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_tool.get()));
    // Raised by hand, as start-up would, without zStartUp.
    m_tool->setStartingUp(true);
    // Ignored: no design window is made.
    QTest::keyClick(m_tool.get(), Qt::Key_N, Qt::ControlModifier);
    QVERIFY(gui::designWindows(*m_app).isEmpty());
    m_tool->setStartingUp(false);
    QTest::keyClick(m_tool.get(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(gui::designWindows(*m_app).size(), 1);
    frmVHL* first = gui::designWindows(*m_app).first();
    first->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(first));
    // The same key on the active design window makes a second design window.
    QTest::keyClick(first, Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(gui::designWindows(*m_app).size(), 2);
}

void tst_frmTool::editMenuActsOnTheLastDesignWindow() {
    QVERIFY(m_tool->zStartUp());
    frmVHL* w = clickNewVehicle();
    QVERIFY(w);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    gui::step(w, "scrlTons", true);
    QCOMPARE(gui::text(w, "LTons"), QStringLiteral("10"));

    // The main window is made active, so the Edit menu must find the design window by itself.
    m_tool->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_tool.get()));
    auto* edit = m_tool->findChild<QMenu*>(QStringLiteral("mnuEdit"));
    auto* undo = m_tool->findChild<QAction*>(QStringLiteral("mnuEditUndo"));
    auto* redo = m_tool->findChild<QAction*>(QStringLiteral("mnuEditRedo"));
    // The menu refreshes its entries as it opens; emitting the signal runs that refresh.
    Q_EMIT edit->aboutToShow();
    QVERIFY(undo->isEnabled());
    QVERIFY(!redo->isEnabled());
    // The entries name the step they take.
    QCOMPARE(undo->text(), QStringLiteral("&Undo Tonnage"));
    QCOMPARE(redo->text(), QStringLiteral("&Redo"));
    // Undoing the only change puts the tonnage back to 5, and the design counts as saved again.
    undo->trigger();
    QCOMPARE(gui::text(w, "LTons"), QStringLiteral("5"));
    QVERIFY(w->sheet().wSaved());
    Q_EMIT edit->aboutToShow();
    QVERIFY(!undo->isEnabled());
    QVERIFY(redo->isEnabled());
    QCOMPARE(undo->text(), QStringLiteral("&Undo"));
    QCOMPARE(redo->text(), QStringLiteral("&Redo Tonnage"));
    // Ctrl+Y on the main window redoes the step in the design window.
    QTest::keyClick(m_tool.get(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(gui::text(w, "LTons"), QStringLiteral("10"));
    // Marked saved so that cleanup discards the window without asking.
    w->sheet().setWSaved(true);
}

// A fresh machine: the database and the log are made in the data folder, nothing beside the
// program.
void tst_frmTool::firstStartKeepsDesignsInTheDataFolder() {
    // No database beside the program, as on a fresh machine.
    QVERIFY(QFile::remove(m_app->vehicles().defaultPath()));
    useDataFolder();

    QVERIFY(m_tool->zStartUp());

    const QString database = QDir(dataFolder()).filePath(QStringLiteral("Kestrum.Vhl"));
    QCOMPARE(m_app->vehicles().defaultPath(), database);
    QVERIFY(m_app->vehicles().isOpenDatabase(database));
    QVERIFY(QFileInfo::exists(QDir(dataFolder()).filePath(QStringLiteral("The Vehicle Kestrum.Log"))));
    // Only the settings and the weapon data are in the program folder; no database or log was made
    // there.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"settings.ini", "WeapData.Bin"}));
    // First a "No default DB" message, then one naming the new database.
    QCOMPARE(m_ui->messages.size(), 2);
    QCOMPARE(m_ui->messages.at(0).title, QStringLiteral("No default DB"));
    QCOMPARE(m_ui->messages.at(1).text,
             QStringLiteral("New database '") + database + QStringLiteral("' created."));
    QCOMPARE(m_tool->windowTitle(), Program::applicationTitle() + QStringLiteral(" - ") + database);
}

// Earlier versions made the default database beside the program: it moves into the data folder
// with one message naming both places, and the program opens it there.
void tst_frmTool::oldDatabaseBesideTheProgramMovesOnce() {
    // The default database, beside the program, is taken before useDataFolder changes where the
    // default lives.
    const QString old = m_app->vehicles().defaultPath(); // made beside the program by init()
    useDataFolder();
    // The default path now points into the data folder.
    const QString moved = m_app->vehicles().defaultPath();

    QVERIFY(m_tool->zStartUp());

    QCOMPARE(m_ui->messages.size(), 1);
    QCOMPARE(m_ui->messages.at(0).title, QStringLiteral("Vehicle database moved"));
    QVERIFY(m_ui->messages.at(0).text.contains(old));
    QVERIFY(m_ui->messages.at(0).text.contains(moved));
    QVERIFY(!QFileInfo::exists(old));
    QVERIFY(m_app->vehicles().isOpenDatabase(moved));

    // The next start has nothing to move and says nothing.
    m_tool.reset();
    // A new run with the same folders, after the move has happened.
    newApp();
    // Messages of the first run are cleared, so the check below only sees the second run.
    m_ui->messages.clear();
    m_tool = std::make_unique<TestTool>(*m_app);
    QVERIFY(m_tool->zStartUp());
    QVERIFY(m_ui->messages.isEmpty());
    QVERIFY(m_app->vehicles().isOpenDatabase(moved));
}

void tst_frmTool::unusableDataFolderOffersAnotherPlace_data() {
    QTest::addColumn<QList<int>>("choices"); // 0 open, 1 new, 2 quit, -1 the box closed
    QTest::addColumn<QStringList>("files");  // the file dialogs' answers, in order
    QTest::addColumn<QString>("opened");     // the database open at the end; empty: the program ended
    // clang-format off
    QTest::newRow("quit")                  << QList<int>{2}        << QStringList{}                            << "";
    QTest::newRow("box closed")            << QList<int>{-1}       << QStringList{}                            << "";
    QTest::newRow("new elsewhere")         << QList<int>{1}        << QStringList{"elsewhere/Mine.vhl"}        << "elsewhere/Mine.vhl";
    QTest::newRow("open elsewhere")        << QList<int>{0}        << QStringList{"elsewhere/Force.vhl"}       << "elsewhere/Force.vhl";
    // The file dialog is cancelled (an empty answer), so the box comes back and Quit is chosen.
    QTest::newRow("cancelled, then quit")  << QList<int>{0, 2}     << QStringList{""}                          << "";
    // The weapon data is refused as a database, so the box comes back and the second file opens.
    QTest::newRow("not a database, again") << QList<int>{0, 0}     << QStringList{"WeapData.Bin", "elsewhere/Force.vhl"} << "elsewhere/Force.vhl";
    // clang-format on
}

// The data folder cannot be made (its ".local" is a file, which stops the superuser too): one
// plain box names it and why, before any other; the program goes on only with a database
// where designs can be saved.
void tst_frmTool::unusableDataFolderOffersAnotherPlace() {
    QFETCH(QList<int>, choices);
    QFETCH(QStringList, files);
    QFETCH(QString, opened);
    const QDir dir(m_dir->path());
    QVERIFY(dir.mkpath(QStringLiteral("elsewhere")));
    // The database to be opened from elsewhere.
    makeVehicleFile(dir.filePath(QStringLiteral("elsewhere/Force.vhl")));
    // With no default database beside the program, nothing can be moved from there.
    QVERIFY(QFile::remove(m_app->vehicles().defaultPath()));
    QVERIFY(dir.mkpath(QStringLiteral("home")));
    // A plain file named ".local" blocks making any folder beneath it.
    QFile blocker(dir.filePath(QStringLiteral("home/.local")));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    useDataFolder();
    m_ui->messages.clear();
    // Every choice and file answer is queued before start-up; they are used in order.
    for (int choice : choices)
        m_ui->choose(choice);
    for (const QString& file : files)
        m_ui->chooseFile(file.isEmpty() ? file : dir.filePath(file));

    const bool started = m_tool->zStartUp();

    // No box came up without a scripted answer.
    QCOMPARE(m_ui->unscripted, 0);
    // The box appeared once for each scripted choice.
    QCOMPARE(m_ui->choices.size(), choices.size());
    const ScriptedUi::Choice& box = m_ui->choices.at(0);
    QCOMPARE(box.title, QStringLiteral("Designs cannot be kept"));
    QVERIFY(box.text.contains(dataFolder()));
    // The box carries the system's text for "not a directory".
    QVERIFY2(box.text.contains(QString::fromLocal8Bit(std::strerror(ENOTDIR))), qPrintable(box.text));
    QCOMPARE(box.buttons, (QStringList{"Open Database...", "New Database...", "Quit"}));
    // Nothing was tried in the folder before the box: no failure, no "No default DB".
    for (const ScriptedUi::Message& m : m_ui->messages) {
        QVERIFY2(!m.text.contains(QStringLiteral("Bad call")), qPrintable(m.text));
        QVERIFY(m.title != QStringLiteral("No default DB"));
    }
    // Start-up succeeds only in the rows that end with a database open.
    QCOMPARE(started, !opened.isEmpty());
    if (opened.isEmpty()) {
        QVERIFY(!m_tool->isVisible());
        QVERIFY(!m_app->vehicles().dbVehicles().isOpen());
        QVERIFY(gui::designWindows(*m_app).isEmpty());
        return;
    }
    QVERIFY(m_app->vehicles().isOpenDatabase(dir.filePath(opened)));
    QVERIFY(!m_tool->wStartingUp());
    QCOMPARE(m_tool->windowTitle(),
             Program::applicationTitle() + QStringLiteral(" - ") + dir.filePath(opened));
}

void tst_frmTool::givenFileOpensOrIsRefusedWithOneBox() {
    const QDir dir(m_dir->path());
    makeVehicleFile(dir.filePath(QStringLiteral("Force.vhl")));
    m_ui->messages.clear();

    // A path given at start-up opens that database instead of the default, without any message.
    QVERIFY(m_tool->zStartUp(dir.filePath(QStringLiteral("Force.vhl"))));
    QVERIFY(m_ui->messages.isEmpty());
    QVERIFY(m_app->vehicles().isOpenDatabase(dir.filePath(QStringLiteral("Force.vhl"))));
    QCOMPARE(m_tool->windowTitle(),
             Program::applicationTitle() + QStringLiteral(" - ") + dir.filePath(QStringLiteral("Force.vhl")));

    // The weapon data is an SQLite file, but not a vehicle database: refused with one box, and
    // the start goes on with the default database.
    m_tool.reset();
    newApp();
    m_tool = std::make_unique<TestTool>(*m_app);
    // Refused with one box, after which the default database is opened as usual.
    QVERIFY(m_tool->zStartUp(dir.filePath(QStringLiteral("WeapData.Bin"))));
    QCOMPARE(m_ui->messages.size(), 1);
    QCOMPARE(m_ui->messages.at(0).title, QStringLiteral("Open Vehicle Database"));
    QVERIFY(m_ui->messages.at(0).text.contains(dir.filePath(QStringLiteral("WeapData.Bin"))));
    QVERIFY(m_app->vehicles().isOpenDatabase(m_app->vehicles().defaultPath()));
}

void tst_frmTool::fileMenuListsRecentDatabases() {
    const QDir dir(m_dir->path());
    // An ampersand in the name checks that the menu shows it literally.
    for (const char* name : {"A.vhl", "B & C.vhl"})
        makeVehicleFile(dir.filePath(QLatin1String(name)));
    QVERIFY(m_tool->zStartUp());
    const QString a = dir.filePath(QStringLiteral("A.vhl")), b = dir.filePath(QStringLiteral("B & C.vhl"));
    QVERIFY(StartUp::zOpenNamedDatabase(m_app->vehicles(), a));
    QVERIFY(StartUp::zOpenNamedDatabase(m_app->vehicles(), b));
    m_ui->messages.clear();

    QStringList entries = menuEntries();
    // Entries 7 to 9 are the recent list after the File commands and two separators, most recently
    // opened first; "&" is doubled so the menu shows it rather than taking it as a mnemonic.
    QCOMPARE(entries.mid(7, 3), (QStringList{"  &1 " + dir.filePath(QStringLiteral("B && C.vhl")),
                                             "  &2 " + a, "  &3 " + m_app->vehicles().defaultPath()}));
    auto* mnuFile = m_tool->findChild<QMenu*>(QStringLiteral("mnuFile"));
    QVERIFY(mnuFile);
    mnuFile->popup(m_tool->mapToGlobal(QPoint(0, m_tool->menuBar()->height())));
    gui::grab(mnuFile, QStringLiteral("mnuFile-recent"));
    mnuFile->hide();

    // The second entry opens A, which goes to the front.
    m_tool->findChild<QAction*>(QStringLiteral("mnuFileRecent2"))->trigger();
    // A opens and moves to the front, so B becomes the second entry.
    QVERIFY(m_app->vehicles().isOpenDatabase(a));
    QCOMPARE(menuEntries().mid(7, 2),
             (QStringList{"  &1 " + a, "  &2 " + dir.filePath(QStringLiteral("B && C.vhl"))}));

    // B has gone: chosen, it is dropped with a message, and A stays open.
    QVERIFY(QFile::remove(b));
    // The second entry is now B, whose file is gone.
    m_tool->findChild<QAction*>(QStringLiteral("mnuFileRecent2"))->trigger();
    QCOMPARE(m_ui->messages.size(), 1);
    QVERIFY(m_ui->messages.at(0).text.startsWith(b));
    QVERIFY(m_app->vehicles().isOpenDatabase(a));
    // B is dropped from the list, leaving A and the default database before the separator.
    QCOMPARE(menuEntries().mid(7, 3),
             (QStringList{"  &1 " + a, "  &2 " + m_app->vehicles().defaultPath(), "  -"}));
}

// The open design goes out as a design file and comes into the open database: a clash is asked
// about as saving asks, and a refused file is one box that names the design and the field.
void tst_frmTool::designFilesFromTheFileMenu() {
    QVERIFY(m_tool->zStartUp());
    frmVHL* w = clickNewVehicle();
    QVERIFY(w);
    auto* name = w->findChild<QLineEdit*>(QStringLiteral("TName"));
    QVERIFY(name);
    QTest::keyClicks(name, QStringLiteral("Hunter"));
    gui::step(w, "scrlTons", true, 3);
    w->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Given without an extension; ".json" is added to the file that is written.
    const QString file = m_dir->filePath(QStringLiteral("hunter"));
    m_ui->chooseFile(file);
    m_tool->findChild<QAction*>(QStringLiteral("mnuFileExportDesigns"))->trigger();
    // Export asked for a file to save.
    QCOMPARE(m_ui->fileDialogKinds.last(), FileDialogKind::Save);
    QCOMPARE(m_ui->messages.size(), 0);
    QCOMPARE(m_ui->statusTexts.last(), QStringLiteral("Exported 1 design into hunter.json"));
    const QList<StoredDesign> written =
        DesignFileJson::read(file + QStringLiteral(".json"), m_app->catalogue());
    QCOMPARE(written.size(), 1);
    QCOMPARE(written.first(), StoredDesignCodec::fromSheet(w->sheet()));

    // Each import scripts its file dialog first, then runs the menu command.
    const auto import = [this](const QString& path) {
        m_ui->chooseFile(path);
        m_tool->findChild<QAction*>(QStringLiteral("mnuFileImportDesigns"))->trigger();
    };
    import(file + QStringLiteral(".json"));
    QCOMPARE(m_ui->messages.size(), 0);
    // One design is now in the open database.
    QCOMPARE(m_app->vehicles().list().count(), 1);
    QCOMPARE(m_ui->statusTexts.last(), QStringLiteral("Imported 1 design from hunter.json"));

    // Again: the stored Hunter is asked about, and No keeps it.
    m_ui->answer(MsgAnswer::No);
    import(file + QStringLiteral(".json"));
    QCOMPARE(m_ui->messages.size(), 1);
    QCOMPARE(m_ui->messages.last().title, QStringLiteral("Overwrite?"));
    QCOMPARE(m_ui->messages.last().text,
             QStringLiteral("There is already an Inner Sphere vehicle named Hunter in "
                            "the database, would you like to overwrite it?"));
    // The overwrite question defaults to No.
    QCOMPARE(m_ui->messages.last().buttons, MsgButtons::YesNoDefaultNo);
    QCOMPARE(m_app->vehicles().list().count(), 1);
    QCOMPARE(m_ui->statusTexts.last(),
             QStringLiteral("No design imported from hunter.json; 1 design kept as stored"));
    // Yes replaces it, and the status line says so.
    m_ui->answer(MsgAnswer::Yes);
    import(file + QStringLiteral(".json"));
    QCOMPARE(m_ui->statusTexts.last(),
             QStringLiteral("Imported 1 design from hunter.json, 1 of them replacing stored ones"));
    // The second overwrite question is dropped, so the count below is one earlier message plus the
    // refusal.
    m_ui->messages.removeLast();

    QFile hostile(m_dir->filePath(QStringLiteral("hostile.json")));
    QVERIFY(hostile.open(QIODevice::WriteOnly));
    // A design with a name and nothing else; the import refuses it.
    hostile.write("{\"program\": \"Vehicle Kestrum\", \"format\": 1, \"designs\": [{\"name\": \"Ghost\"}]}");
    hostile.close();
    import(hostile.fileName());
    QCOMPARE(m_ui->messages.size(), 2);
    QCOMPARE(m_ui->messages.last().title, QStringLiteral("Import Designs"));
    QVERIFY2(m_ui->messages.last().text.contains(
                 QStringLiteral("design 1 (\"Ghost\"): The field \"base\" is missing")),
             qPrintable(m_ui->messages.last().text));
    // The refused file added nothing.
    QCOMPARE(m_app->vehicles().list().count(), 1);

    // With no design window open, every design chosen in the vehicle list goes into one file.
    name->selectAll();
    QTest::keyClicks(name, QStringLiteral("Scout"));
    // Saving under a new name adds a second stored design.
    w->findChild<QPushButton*>(QStringLiteral("PButSave"))->click();
    QCOMPARE(m_app->vehicles().list().count(), 2);
    const StoredDesign scout = StoredDesignCodec::fromSheet(w->sheet());
    // Marked saved before the window is deleted, so nothing is asked.
    w->sheet().setWSaved(true);
    delete w;
    // No design window remains, so export falls back to the vehicle list.
    QVERIFY(!m_tool->lastDesign());
    const int messagesBefore = static_cast<int>(m_ui->messages.size());
    // Every line of the vehicle list is chosen for export.
    m_ui->chooseVehicleLines(m_app->vehicles().list().lines());
    const QString both = m_dir->filePath(QStringLiteral("both.json"));
    m_ui->chooseFile(both);
    m_tool->findChild<QAction*>(QStringLiteral("mnuFileExportDesigns"))->trigger();
    // The export asked nothing and reported nothing.
    QCOMPARE(m_ui->messages.size(), messagesBefore);
    QCOMPARE(m_ui->statusTexts.last(), QStringLiteral("Exported 2 designs into both.json"));
    QStringList names;
    for (const StoredDesign& d : DesignFileJson::read(both, m_app->catalogue()))
        names.append(d.name);
    names.sort();
    QCOMPARE(names, QStringList({QStringLiteral("Hunter"), QStringLiteral("Scout")}));
    QVERIFY(DesignFileJson::read(both, m_app->catalogue()).contains(scout));
    // Every question of the test was scripted.
    QCOMPARE(m_ui->unscripted, 0);
}

QTEST_MAIN(tst_frmTool)
#include "tst_frmtool.moc"
