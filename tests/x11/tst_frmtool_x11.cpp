// Clicks on the main window made while a long step shows on the status line, sent through a
// real X server: the step holds them back, and they must reach the windows as soon as the step
// ends, not at the next event of the window system. This test starts its own X server and
// runs on Qt's xcb platform with its default (glib) event loop, where that difference shows.
#include "../gui/GuiTestSupport.h"
#include "ScriptedUi.h"

#include "catalogue/WeaponData.h"
#include "platform/Database.h"
#include "platform/Program.h"
#include "shell/StartUp.h"
#include "shell/ui/Application.h"
#include "shell/ui/frmTool.h"
#include "TestPrinter.h"
#include "XServer.h"

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>
#include <QProcess>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QThread>
#include <QToolButton>
#include <QtTest>

#include <cstring>
#include <fcntl.h>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

XServer g_server;

// Sees every X event Qt handles, in the order of the stream. A change of the name of a window
// of ours is the mark that everything sent before it has arrived.
class MarkWatch : public QAbstractNativeEventFilter {
public:
    quint32 window = 0;
    int marks = 0;

    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        if (type != "xcb_generic_event_t") return false;
        const auto* bytes = static_cast<const unsigned char*>(message);
        constexpr unsigned char kPropertyNotify = 28;
        constexpr quint32 kWmName = 39;
        quint32 target = 0;
        quint32 atom = 0;
        std::memcpy(&target, bytes + 4, sizeof target);
        std::memcpy(&atom, bytes + 8, sizeof atom);
        if ((bytes[0] & 0x7f) == kPropertyNotify && target == window && atom == kWmName) ++marks;
        return false;
    }
};

// Counts the mouse buttons that reach a widget.
class ButtonCount : public QObject {
public:
    int presses = 0;
    int releases = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::MouseButtonPress) ++presses;
        if (event->type() == QEvent::MouseButtonRelease) ++releases;
        return false;
    }
};

} // namespace

class tst_frmTool_X11 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void clicksHeldBackDuringStartUpAreIgnored();
    void clickHeldBackDuringAStepRunsWhenItEnds();
    void realKeysMakeStepAndUndo();
    void realTypingSetsArmourPoints();
    void failedStartUpExitsWithOne_data();
    void failedStartUpExitsWithOne();
    void realCtrlSSavesOnTheEquipmentTab();

private:
    // xdotool with the given commands, then a change of the marker window's name; returns once
    // Qt has read everything up to that change, running no user input meanwhile unless asked.
    bool send(const QStringList& commands, QEventLoop::ProcessEventsFlags flags);
    QPoint centreOf(QWidget* widget) const { return widget->mapToGlobal(widget->rect().center()); }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedUi> m_ui;
    TestPrinter m_printer;
    std::optional<Application> m_app; // a new one for every test, as for every run
    std::unique_ptr<frmTool> m_tool;
    std::unique_ptr<QWidget> m_marker;
    MarkWatch m_watch;
    ButtonCount m_count;
};

void tst_frmTool_X11::initTestCase() {
    // Without the tools there is nothing to test with; with them, a server that does not start
    // is a failure of this machine that must not pass unseen.
    if (g_server.toolsMissing) QSKIP(qPrintable(g_server.problem));
    QVERIFY2(g_server.problem.isEmpty(), qPrintable(g_server.problem));
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    // A window of its own carries the marks, so that nothing the program does to its windows
    // can pass for one.
    m_marker = std::make_unique<QWidget>();
    m_marker->setGeometry(900, 700, 40, 40);
    m_marker->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_marker.get()));
    m_watch.window = static_cast<quint32>(m_marker->winId());
    qApp->installNativeEventFilter(&m_watch);
}

void tst_frmTool_X11::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(gui::useProgramFolder(m_dir->path()));
    gui::useDefaultVehicleDatabase(m_dir->path());
    m_ui = std::make_unique<ScriptedUi>();
    m_app.emplace(m_printer, *m_ui, gui::folders(m_dir->path()), gui::settingsFile(m_dir->path()));
    m_tool = std::make_unique<frmTool>(*m_app);
    m_tool->move(100, 60);
    m_count.presses = m_count.releases = 0;
    m_tool->findChild<QToolButton*>(QStringLiteral("tButNewVhl"))->installEventFilter(&m_count);
}

void tst_frmTool_X11::cleanup() {
    gui::discardWindows(*m_app);
    m_tool.reset();
    m_app.reset();
    m_ui.reset();
}

bool tst_frmTool_X11::send(const QStringList& commands, QEventLoop::ProcessEventsFlags flags) {
    const int before = m_watch.marks;
    const QStringList mark = {QStringLiteral("set_window"), QStringLiteral("--name"),
                              QStringLiteral("mark %1").arg(before + 1), QString::number(m_watch.window)};
    if (QProcess::execute(QStringLiteral("xdotool"), commands + mark) != 0) return false;
    // Bounded only so that a broken X server cannot hold the test for ever.
    const QDeadlineTimer giveUp(60000);
    while (m_watch.marks == before && !giveUp.hasExpired()) {
        QCoreApplication::processEvents(flags);
        QThread::msleep(2);
    }
    return m_watch.marks > before;
}

// A click on New Vehicle while "Loading cost sheet..." shows is handed to the toolbar before
// the start-up ends, which ignores it; nothing is left queued to open a window later.
void tst_frmTool_X11::clicksHeldBackDuringStartUpAreIgnored() {
    auto* button = m_tool->findChild<QToolButton*>(QStringLiteral("tButNewVhl"));
    bool clicked = false;
    m_ui->onStatusText = [&](const QString& text) {
        if (text != QLatin1String("Loading cost sheet...") || clicked) return;
        clicked = QTest::qWaitForWindowExposed(m_tool.get());
        const QPoint at = centreOf(button);
        // The step lasts until the click has arrived; it is held back like any input of a step.
        clicked = clicked && send({QStringLiteral("mousemove"), QString::number(at.x()),
                                   QString::number(at.y()), QStringLiteral("click"), QStringLiteral("1")},
                                  QEventLoop::ExcludeUserInputEvents);
        clicked = clicked && m_count.presses == 0;
    };

    QVERIFY(m_tool->zStartUp());
    QVERIFY(clicked);
    QVERIFY(!m_tool->wStartingUp());
    // Handed out during the start-up: the button had it, the toolbar took the cascade origin
    // and ignored the command.
    QCOMPARE(m_count.presses, 1);
    QCOMPARE(m_count.releases, 1);
    QVERIFY(m_tool->cascade().lNextLeft != 0);
    QVERIFY(gui::designWindows(*m_app).isEmpty());

    // The next event of the window system finds no click left over.
    QVERIFY(send({QStringLiteral("mousemove"), QStringLiteral("600"), QStringLiteral("500")},
                 QEventLoop::AllEvents));
    QCOMPARE(m_count.presses, 1);
    QVERIFY(gui::designWindows(*m_app).isEmpty());
}

// After the start-up nothing guards the toolbar: a click on New Vehicle while a design window
// fills its available list for a new tech level opens a new window as soon as the list is done,
// without waiting for the next mouse move.
void tst_frmTool_X11::clickHeldBackDuringAStepRunsWhenItEnds() {
    QVERIFY(m_tool->zStartUp());
    // Away from where the other test clicked, so that this click is no double-click; after the
    // start-up, which puts the main window where the settings say.
    m_tool->move(300, 200);
    QVERIFY(QTest::qWaitForWindowExposed(m_tool.get()));
    QTRY_COMPARE(m_tool->pos(), QPoint(300, 200));
    // Opened below the main window, clear of its toolbar.
    m_tool->zToolbarClick(Command::NewVhl);
    QCOMPARE(gui::designWindows(*m_app).size(), 1);
    frmVHL* design = gui::designWindows(*m_app).first();
    QVERIFY(QTest::qWaitForWindowExposed(design));
    auto* button = m_tool->findChild<QToolButton*>(QStringLiteral("tButNewVhl"));
    bool clicked = false;
    m_ui->onStatusText = [&](const QString& text) {
        if (text != QLatin1String("Getting IS level 2 equipment...") || clicked) return;
        const QPoint at = centreOf(button);
        clicked = send({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                        QStringLiteral("click"), QStringLiteral("1")},
                       QEventLoop::ExcludeUserInputEvents);
        clicked = clicked && m_count.presses == 0;
    };

    gui::choose(design, "CmboLevel", 1);
    QVERIFY(clicked);
    QCOMPARE(gui::designWindows(*m_app).size(), 1);
    // One turn of the event loop, with no new event of the window system.
    QCoreApplication::processEvents();
    QCOMPARE(m_count.presses, 1);
    QCOMPARE(gui::designWindows(*m_app).size(), 2);
}

// Keys typed on the X server's keyboard: Ctrl+N in the main window opens a design window; there
// the focused tonnage control steps on Up and Page Up, Ctrl+Z and Ctrl+Y take a step back and do
// it again, and Ctrl+W closes the window.
void tst_frmTool_X11::realKeysMakeStepAndUndo() {
    QVERIFY(m_tool->zStartUp());
    m_tool->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_tool.get()));
    QVERIFY(send({QStringLiteral("key"), QStringLiteral("ctrl+n")}, QEventLoop::AllEvents));
    QCOMPARE(gui::designWindows(*m_app).size(), 1);
    frmVHL* design = gui::designWindows(*m_app).first();
    design->findChild<QTabWidget*>(QStringLiteral("tabVhl"))->setCurrentIndex(0);
    design->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(design));
    design->findChild<QWidget*>(QStringLiteral("scrlTons"))->setFocus();

    QVERIFY(send({QStringLiteral("key"), QStringLiteral("Up"), QStringLiteral("Up"), QStringLiteral("Prior")},
                 QEventLoop::AllEvents));
    QCOMPARE(gui::text(design, "LTons"), QStringLiteral("40"));
    QVERIFY(send({QStringLiteral("key"), QStringLiteral("ctrl+z")}, QEventLoop::AllEvents));
    QCOMPARE(gui::text(design, "LTons"), QStringLiteral("15"));
    QVERIFY(send({QStringLiteral("key"), QStringLiteral("ctrl+y")}, QEventLoop::AllEvents));
    QCOMPARE(gui::text(design, "LTons"), QStringLiteral("40"));

    // The design is not saved: closing asks, and No lets the window go.
    m_ui->answer(MsgAnswer::No);
    QPointer<frmVHL> window(design);
    QVERIFY(send({QStringLiteral("key"), QStringLiteral("ctrl+w")}, QEventLoop::AllEvents));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
    QCOMPARE(m_ui->messages.size(), 1);
    QCOMPARE(m_ui->messages.at(0).title, QStringLiteral("Save me?"));
}

// "30" and Return typed on the X server's keyboard while the front armour arrows have the focus:
// the box opens over the read-out with the first digit, and Return gives the front 30 points,
// one step to undo.
void tst_frmTool_X11::realTypingSetsArmourPoints() {
    QVERIFY(m_tool->zStartUp());
    m_tool->zToolbarClick(Command::NewVhl);
    QCOMPARE(gui::designWindows(*m_app).size(), 1);
    frmVHL* design = gui::designWindows(*m_app).first();
    design->findChild<QTabWidget*>(QStringLiteral("tabVhl"))->setCurrentIndex(0);
    design->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(design));
    auto* arrows = design->findChild<QWidget*>(QStringLiteral("scrlFArm"));
    arrows->setFocus();
    auto* box = design->findChild<QLineEdit*>(QStringLiteral("LFArmEdit"));
    QVERIFY(box && !box->isVisible());

    QVERIFY(send({QStringLiteral("key"), QStringLiteral("3"), QStringLiteral("0")}, QEventLoop::AllEvents));
    QVERIFY(box->isVisible());
    QVERIFY(box->hasFocus());
    QCOMPARE(box->text(), QStringLiteral("30"));
    gui::grab(design, QStringLiteral("frmVHL-x11-typing"));
    QVERIFY(send({QStringLiteral("key"), QStringLiteral("Return")}, QEventLoop::AllEvents));
    QVERIFY(!box->isVisible());
    QCOMPARE(gui::text(design, "LFArm"), QStringLiteral("30"));
    QCOMPARE(gui::text(design, "LArm"), QStringLiteral("30"));
    QVERIFY(m_ui->messages.isEmpty());
    QVERIFY(design->undo());
    QCOMPARE(gui::text(design, "LFArm"), QStringLiteral("0"));
    QVERIFY(!design->canUndo());
    design->sheet().setWSaved(true);
}

void tst_frmTool_X11::failedStartUpExitsWithOne_data() {
    QTest::addColumn<QByteArray>("weaponData"); // empty: no file at all
    QTest::newRow("no weapon data") << QByteArray();
    QTest::newRow("corrupt weapon data") << QByteArray("not a weapon database\n");
}

// The built program started as a user starts it, in a folder whose weapon data is missing or
// damaged: it says so in a box, which Return on the X server's keyboard closes, and then ends
// as a failed run.
void tst_frmTool_X11::failedStartUpExitsWithOne() {
    QFETCH(QByteArray, weaponData);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString program = folder.filePath(QStringLiteral("kestrum"));
    QVERIFY(QFile::copy(QStringLiteral(KESTRUM_BIN_DIR "/kestrum"), program));
    QFile::setPermissions(program, QFile::ReadOwner | QFile::ExeOwner | QFile::WriteOwner);
    if (!weaponData.isEmpty()) {
        QFile bin(folder.filePath(QStringLiteral("WeapData.Bin")));
        QVERIFY(bin.open(QIODevice::WriteOnly));
        bin.write(weaponData);
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
    // The log goes to the user's data folder: this run's stays in its own folder.
    environment.insert(QStringLiteral("XDG_DATA_HOME"), folder.filePath(QStringLiteral("data")));
    process.setProcessEnvironment(environment);
    process.start(program, QStringList());
    QVERIFY(process.waitForStarted());
    const QString pid = QString::number(process.processId());
    // Each box that shows is answered with Return until the program has ended; bounded only so
    // that a program that never ends cannot hold the test for ever.
    for (int round = 0; round < 120 && !process.waitForFinished(500); ++round) {
        QProcess search;
        search.start(QStringLiteral("xdotool"), {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                 QStringLiteral("--pid"), pid});
        search.waitForFinished();
        const QStringList windows =
            QString::fromLatin1(search.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
        if (windows.isEmpty()) continue;
        QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("windowfocus"), windows.last(),
                                                      QStringLiteral("key"), QStringLiteral("Return")});
    }
    QCOMPARE(process.state(), QProcess::NotRunning);
    QCOMPARE(process.exitStatus(), QProcess::NormalExit);
    QCOMPARE(process.exitCode(), 1);
}

// Ctrl+S typed on the X server's keyboard saves a design shown on the equipment tab after the
// tabs were switched, with the focus in the available list: the design is in the file.
void tst_frmTool_X11::realCtrlSSavesOnTheEquipmentTab() {
    QVERIFY(m_tool->zStartUp());
    m_tool->zToolbarClick(Command::NewVhl);
    QCOMPARE(gui::designWindows(*m_app).size(), 1);
    frmVHL* design = gui::designWindows(*m_app).first();
    auto* tabs = design->findChild<QTabWidget*>(QStringLiteral("tabVhl"));
    tabs->setCurrentIndex(0);
    QTest::keyClicks(design->findChild<QLineEdit*>(QStringLiteral("TName")), QStringLiteral("Keyed"));
    tabs->setCurrentIndex(1);
    design->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(design));
    design->findChild<QWidget*>(QStringLiteral("lvAvail"))->setFocus();
    QVERIFY(!design->findChild<QWidget*>(QStringLiteral("PButSave"))->isVisible());

    QVERIFY(send({QStringLiteral("key"), QStringLiteral("ctrl+s")}, QEventLoop::AllEvents));
    QVERIFY(design->sheet().wSaved());
    RecordSet rs = Database::open(m_app->vehicles().strLastDB()).openRecordSet(QStringLiteral("tblVehicles"));
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.text(QStringLiteral("Name")), QStringLiteral("Keyed"));
}

int main(int argc, char* argv[]) {
    g_server.start();
    qunsetenv("QT_NO_GLIB"); // the fault shows with the glib event loop, Qt's default
    return runTestsOn<tst_frmTool_X11>(g_server, argc, argv);
}

#include "tst_frmtool_x11.moc"
