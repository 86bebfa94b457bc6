// The design window on a real X server with a scale factor, as on a laptop screen of 1366 x 768
// at 125 % and on a 1600 x 1000 screen at double scale (the screen and the factor come from the
// environment, KESTRUM_X_SCREEN and QT_SCALE_FACTOR, one run each): Save, Reset and Print Preview
// lie inside the screen with nothing over them, and Save clicked through the X server saves.
#include "../gui/GuiTestSupport.h"
#include "ScriptedUi.h"

#include "platform/Database.h"
#include "platform/RecordSet.h"
#include "shell/ui/Application.h"
#include "shell/ui/frmTool.h"
#include "TestPrinter.h"
#include "XServer.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>

namespace {

XServer g_server;

} // namespace

class tst_frmVHL_X11 : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void buttonsBelowTheTabsCanBeReached();

private:
    QTemporaryDir m_dir;
    std::unique_ptr<ScriptedUi> m_ui = std::make_unique<ScriptedUi>();
    TestPrinter m_printer;
    Application m_app{m_printer, *m_ui, gui::folders(m_dir.path()), gui::settingsFile(m_dir.path())};
    std::unique_ptr<frmTool> m_tool;
};

void tst_frmVHL_X11::initTestCase() {
    if (g_server.toolsMissing) QSKIP(qPrintable(g_server.problem));
    QVERIFY2(g_server.problem.isEmpty(), qPrintable(g_server.problem));
    QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
    QVERIFY(gui::useProgramFolder(m_dir.path()));
    gui::useDefaultVehicleDatabase(m_dir.path());
    m_tool = std::make_unique<frmTool>(m_app);
    QVERIFY(m_tool->zStartUp());
}

void tst_frmVHL_X11::cleanupTestCase() {
    gui::discardWindows(m_app);
    m_tool.reset();
}

void tst_frmVHL_X11::buttonsBelowTheTabsCanBeReached() {
    m_tool->zToolbarClick(Command::NewVhl);
    QCOMPARE(gui::designWindows(m_app).size(), 1);
    frmVHL* design = gui::designWindows(m_app).first();
    QVERIFY(QTest::qWaitForWindowExposed(design));
    design->findChild<QTabWidget*>(QStringLiteral("tabVhl"))->setCurrentIndex(0);
    QTest::keyClicks(design->findChild<QLineEdit*>(QStringLiteral("TName")), QStringLiteral("Clicked"));
    QCoreApplication::processEvents();
    const QString size = qEnvironmentVariable("KESTRUM_X_SCREEN");
    gui::grab(design, QStringLiteral("frmVHL-x11-%1").arg(size));

    const QRect screen = design->screen()->geometry();
    QVERIFY2(screen.contains(design->frameGeometry()), "the window lies on the screen");
    for (const char* name : {"PButReset", "PButPrint", "PButSave"}) {
        auto* button = design->findChild<QPushButton*>(QLatin1String(name));
        QVERIFY2(button && button->isVisible() && button->isEnabled(), name);
        const QRect place(button->mapToGlobal(QPoint(0, 0)), button->size());
        QVERIFY2(screen.contains(place), name);
        // What a click there reaches is the button.
        QCOMPARE(QApplication::widgetAt(place.center()), button);
    }

    // The X server's pointer works in device pixels: the scale factor is the step between them.
    auto* save = design->findChild<QPushButton*>(QStringLiteral("PButSave"));
    const QPoint at = save->mapToGlobal(save->rect().center()) * save->devicePixelRatioF();
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"),
                               {QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y()),
                                QStringLiteral("click"), QStringLiteral("1")}),
             0);
    QTRY_VERIFY(design->sheet().wSaved());
    RecordSet rs = Database::open(m_app.vehicles().strLastDB()).openRecordSet(QStringLiteral("tblVehicles"));
    QCOMPARE(rs.recordCount(), 1);
    QCOMPARE(rs.text(QStringLiteral("Name")), QStringLiteral("Clicked"));
}

int main(int argc, char* argv[]) {
    // A laptop's screen at 125 % unless the run names another.
    if (qEnvironmentVariableIsEmpty("KESTRUM_X_SCREEN")) qputenv("KESTRUM_X_SCREEN", "1366x768");
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) qputenv("QT_SCALE_FACTOR", "1.25");
    const QByteArray screen = qgetenv("KESTRUM_X_SCREEN") + "x24";
    g_server.start(screen.constData());
    return runTestsOn<tst_frmVHL_X11>(g_server, argc, argv);
}

#include "tst_frmvhl_x11.moc"
