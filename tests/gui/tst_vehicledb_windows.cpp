/*
 * Qt Test suite that drives the vehicle database windows: the main tool window, design windows,
 * the selection window and the options window. Before each test, init builds a fresh program
 * folder, a ScriptedUi and an Application over them, then a frmTool whose first start makes the
 * default database. Modal windows are steered by handing gui::whenShown the window's object name
 * and the steps to take, before the click or call that shows it; that call returns once the steps
 * have dismissed the window, and its result is checked afterwards. Questions the code asks are
 * answered from replies queued on m_ui, such as answer, chooseFile and chooseVehicleLine, before
 * the action that asks them. cleanup fails any test that left a question unanswered by the script.
 */
#include "GuiTestSupport.h"
#include "ScriptedUi.h"

#include "catalogue/WeaponData.h"
#include "design/ui/frmVHL.h"
#include "platform/Program.h"
#include "platform/SettingsStore.h"
#include "platform/ui/Twips.h"
#include "shell/StartUp.h"
#include "shell/ui/Application.h"
#include "shell/ui/frmSett.h"
#include "shell/ui/frmTool.h"
#include "shell/ui/QtUserInterface.h"
#include "TestPrinter.h"
#include "vehicledb/ui/frmOpen.h"
#include "vehicledb/VehicleDb.h"
#include "vehicledb/VehicleList.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <QWindow>

#include <functional>
#include <memory>
#include <optional>

namespace {

// Snapshots what a design window shows as "objectName=text" strings: every value label in
// valueLabels order, the current text of five combo boxes, the name field and the turret tick as a
// number. Comparing two snapshots as lists points at the field that changed, by name.
QStringList labelTexts(frmVHL* w) {
    QStringList out;
    for (QLabel* l : w->valueLabels())
        out << l->objectName() + QLatin1Char('=') + l->text();
    for (const char* combo : {"CmboType", "CmboBase", "CmboLevel", "CmboEng", "CmboArm"})
        out << QLatin1String(combo) + QLatin1Char('=') +
                   w->findChild<QComboBox*>(QLatin1String(combo))->currentText();
    out << QStringLiteral("TName=") + w->findChild<QLineEdit*>(QStringLiteral("TName"))->text();
    out << QStringLiteral("CBoxTurret=%1")
               .arg(w->findChild<QCheckBox*>(QStringLiteral("CBoxTurret"))->isChecked());
    return out;
}

} // namespace

// Each slot runs on the state that init builds and cleanup tears down; the private helpers act on
// the main window held in m_tool.
class tst_VehicleDbWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls init before each test slot and cleanup after it, so no test sees another's
    // folder, settings or windows.
    void init();
    void cleanup();

    void saveAndReopenShowEveryLabelAgain();
    void selectionWindowReturnsTheLineAsItStands();
    void selectionWindowChoosesSeveralForExport();
    void optionsWindowWritesAndKeepsItsChoices();
    void shutdownStoresPositionAndLastDatabase();
    void openLastHoldsFromItsOk();
    void openingAnOpenDesignBringsItsWindowToFront();
    void enterAtDeleteKeepsTheDesign();
    void selectionWindowSortsFiltersAndFinds();
    void deleteKeyAsksAndDeletesInPlace();

private:
    // Simulates a new run of the program over the same folder and settings file, so the new start
    // reads what the last run wrote. m_tool goes first because it was built over the Application
    // that emplace replaces.
    void restart() {
        m_tool.reset();
        m_app.emplace(m_printer, *m_ui, gui::folders(m_dir->path()), gui::settingsFile(m_dir->path()));
        m_tool = std::make_unique<frmTool>(*m_app);
        // QVERIFY returns only from this helper, so a failed start is recorded and the calling
        // test carries on.
        QVERIFY(m_tool->zStartUp());
    }
    // Ticks or clears "open last" through the options window and confirms with OK. The steps are
    // registered before the tButOpt click that shows the window.
    void setOpenLast(bool ticked) {
        gui::whenShown(QStringLiteral("frmSett"), [ticked](QWidget* w) {
            w->findChild<QCheckBox*>(QStringLiteral("CBoxOpenLast"))->setChecked(ticked);
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("PButOk")), Qt::LeftButton);
        });
        click("tButOpt");
    }

    // Clicks a tool button of the main window, found by its object name; a missing button fails
    // with the name as its message and returns from this helper only.
    void click(const char* key) {
        auto* button = m_tool->findChild<QToolButton*>(QLatin1String(key));
        QVERIFY2(button, key);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    // A new temporary folder for each test; the previous one is removed when init replaces it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // Records every message shown, hands out the queued answers and counts questions that had
    // none.
    std::unique_ptr<ScriptedUi> m_ui;
    TestPrinter m_printer;
    // Optional so that restart and the shutdown test can rebuild it in place over the same
    // printer, ui and folder.
    std::optional<Application> m_app; // a new one for every run of the program
    // Declared last so it is destroyed first, before the Application it was built over.
    std::unique_ptr<frmTool> m_tool;
};

// First start in an empty folder: frmTool finds no default database and makes one. The title then
// shows that database's path.
void tst_VehicleDbWindows::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(gui::useProgramFolder(m_dir->path()));
    m_ui = std::make_unique<ScriptedUi>();
    m_app.emplace(m_printer, *m_ui, gui::folders(m_dir->path()), gui::settingsFile(m_dir->path()));
    m_tool = std::make_unique<frmTool>(*m_app);
    QVERIFY(m_tool->zStartUp());
    // First start: the default database is made, with its two messages.
    QCOMPARE(m_ui->messages.size(), 2);
    QCOMPARE(m_ui->messages.at(0).title, QStringLiteral("No default DB"));
    QCOMPARE(m_tool->windowTitle(),
             Program::applicationTitle() + QStringLiteral(" - ") + m_app->vehicles().defaultPath());
    // Cleared so each test counts only the messages its own steps cause.
    m_ui->messages.clear();
}

// Windows are discarded while the tool and Application still exist. The unanswered-question count
// is checked before m_ui goes. The Application is reset before m_ui because it was built over
// *m_ui.
void tst_VehicleDbWindows::cleanup() {
    gui::discardWindows(*m_app);
    m_tool.reset();
    QCOMPARE(m_ui->unscripted, 0);
    m_app.reset();
    m_ui.reset();
}

// Builds a design through the controls, saves it, closes it and reopens it from the database.
// Every label must read as before, and the window must open one cascade step from the first.
void tst_VehicleDbWindows::saveAndReopenShowEveryLabelAgain() {
    // Narrower than the test's screen, so that the cascade step is not taken back to keep the
    // window on the screen.
    m_app->settingsStore().write(QStringLiteral("DesignWindow"), QStringLiteral("Size"),
                                 QStringLiteral("740,480"));
    click("tButNewVhl");
    QCOMPARE(gui::designWindows(*m_app).size(), 1);
    frmVHL* w = gui::designWindows(*m_app).first();
    w->findChild<QTabWidget*>(QStringLiteral("tabVhl"))->setCurrentIndex(0);
    QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("TName")), QStringLiteral("Road Runner"));
    gui::step(w, "scrlTons", true, 9);
    gui::step(w, "scrlSpeed", true, 3);
    w->findChild<QCheckBox*>(QStringLiteral("CBoxTurret"))->click();
    w->findChild<QPushButton*>(QStringLiteral("PButAddATon"))->click();
    w->findChild<QTabWidget*>(QStringLiteral("tabVhl"))->setCurrentIndex(1);
    auto* avail = w->findChild<QTreeView*>(QStringLiteral("lvAvail"));
    // Each item is found by its exact text in the available list. The location and amount that
    // adding asks for are queued before PButAdd is clicked.
    for (const char* item : {"LRM 10", "Cargo Space"}) {
        const QModelIndexList found = avail->model()->match(avail->model()->index(0, 0), Qt::DisplayRole,
                                                            QLatin1String(item), 1, Qt::MatchExactly);
        QCOMPARE(found.size(), 1);
        avail->setCurrentIndex(found.first());
        m_ui->chooseLocation(QStringLiteral("Turret"));
        m_ui->typeAmount(QStringLiteral("2"));
        w->findChild<QPushButton*>(QStringLiteral("PButAdd"))->click();
    }
    w->findChild<QTabWidget*>(QStringLiteral("tabVhl"))->setCurrentIndex(0);
    // The sheet is unsaved before the click and saved after, with no message and exactly one line
    // in the database's list.
    QVERIFY(!w->sheet().wSaved());
    w->findChild<QPushButton*>(QStringLiteral("PButSave"))->click();
    QVERIFY(m_ui->messages.isEmpty());
    QVERIFY(w->sheet().wSaved());
    QCOMPARE(m_app->vehicles().list().count(), 1);

    // Closed first: a design open in a window is not opened a second time.
    const QStringList saved = labelTexts(w);
    // The first window's position, for the cascade check after reopening.
    const QPoint firstAt = w->pos();
    QVERIFY(w->close());
    // Runs the pending deleteLater, so the closed window is gone and designWindows holds only the
    // reopened one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The only line in the list is queued as the choice for the selection window that tButOpenVhl
    // shows.
    m_ui->chooseVehicleLine(m_app->vehicles().list().lines().first());
    click("tButOpenVhl");
    QCOMPARE(gui::designWindows(*m_app).size(), 1);
    frmVHL* back = gui::designWindows(*m_app).last();
    QVERIFY(back->isVisible());
    back->findChild<QTabWidget*>(QStringLiteral("tabVhl"))->setCurrentIndex(0);
    QCOMPARE(labelTexts(back), saved);
    QCOMPARE(back->windowHandle()->title(), QStringLiteral("Road Runner"));
    // Opened at the next cascade step, right of and below the first.
    const QPoint step = back->pos() - firstAt - QPoint(Twips::toPixels(100), Twips::toPixels(100));
    QVERIFY2(qAbs(step.x()) <= 1 && qAbs(step.y()) <= 1,
             "not one cascade step apart"); // twips round to pixels
    gui::grab(back, QStringLiteral("frmVHL-reopened"));
    // A freshly opened design closes without a question.
    QVERIFY(back->close());
    QVERIFY(m_ui->messages.isEmpty());
}

// frmOpen over a standalone list. A double-click on row 1 returns that line whole and records row
// 1 as chosen. Cancel and Escape each return an empty string, and Cancel resets the chosen row to
// -1.
void tst_VehicleDbWindows::selectionWindowReturnsTheLineAsItStands() {
    VehicleList list;
    list.setLines({VehicleList::line(QStringLiteral("Hunter"), QStringLiteral("60"), QStringLiteral("1"),
                                     QStringLiteral("1")),
                   VehicleList::line(QStringLiteral("Scout"), QStringLiteral("100"), QStringLiteral("3"),
                                     QStringLiteral("0"))});
    frmOpen window(list, *m_ui);
    QCOMPARE(window.windowTitle(), QStringLiteral("Select Vehicle"));
    auto* box = window.findChild<QTreeView*>(QStringLiteral("LBoxVhls"));
    QVERIFY(box);

    gui::whenShown(QStringLiteral("frmOpen"), [box](QWidget* shown) {
        gui::grab(shown, QStringLiteral("frmOpen"));
        const QModelIndex second = box->model()->index(1, 0);
        // A real double-click: a click, then the second press that the system reports as double.
        const QPoint at = box->visualRect(second).center();
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, at);
    });
    QCOMPARE(window.zChoose(), list.lines().at(1)); // trailing blanks of the name column kept
    QCOMPARE(list.chosenRow(), 1);
    // Hidden, not destroyed: the same window object is shown again by the next zChoose calls
    // below.
    QVERIFY(window.isHidden());

    gui::whenShown(QStringLiteral("frmOpen"), [](QWidget* shown) {
        QTest::mouseClick(shown->findChild<QPushButton*>(QStringLiteral("PButCancel")), Qt::LeftButton);
    });
    QCOMPARE(window.zChoose(), QString());
    QCOMPARE(list.chosenRow(), -1);
    gui::whenShown(QStringLiteral("frmOpen"), [](QWidget* shown) { QTest::keyClick(shown, Qt::Key_Escape); });
    QCOMPARE(window.zChoose(), QString());
}

// The second argument to setLines gives each line's full name, so a name too long for its column
// can still be returned whole.
void tst_VehicleDbWindows::selectionWindowChoosesSeveralForExport() {
    const QString longName = QStringLiteral("Longbow Heavy Support Vehicle Mark Two Extended Range");
    VehicleList list;
    list.setLines(
        {VehicleList::line(QStringLiteral("Hunter"), QStringLiteral("60"), QStringLiteral("1"),
                           QStringLiteral("1")),
         VehicleList::line(QStringLiteral("Scout"), QStringLiteral("100"), QStringLiteral("3"),
                           QStringLiteral("0")),
         VehicleList::line(longName, QStringLiteral("80"), QStringLiteral("0"), QStringLiteral("0"))},
        {QStringLiteral("Hunter"), QStringLiteral("Scout"), longName});
    frmOpen window(list, *m_ui);
    auto* box = window.findChild<QTreeView*>(QStringLiteral("LBoxVhls"));
    auto* ok = window.findChild<QPushButton*>(QStringLiteral("PButOK"));
    QVERIFY(box && ok);
    // Clicks the centre of a row's first cell, with optional modifier keys; it shadows the member
    // click used for tool buttons.
    const auto click = [box](int row, Qt::KeyboardModifiers keys = {}) {
        QTest::mouseClick(box->viewport(), Qt::LeftButton, keys,
                          box->visualRect(box->model()->index(row, 0)).center());
    };
    QString caption;
    bool okShown = false;

    // Mouse: a click, then Ctrl and a click further down; OK takes both, in the list's order.
    gui::whenShown(QStringLiteral("frmOpen"), [&](QWidget* shown) {
        caption = shown->windowTitle();
        okShown = ok->isVisible();
        click(2);
        click(0, Qt::ControlModifier);
        gui::grab(shown, QStringLiteral("frmOpen-several"));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    // The rows come back in list order, 0 then 2, although row 2 was clicked first.
    QCOMPARE(window.chooseSeveral(), QStringList({list.lines().at(0), list.lines().at(2)}));
    QCOMPARE(caption, QStringLiteral("Select Vehicles"));
    QVERIFY(okShown);
    QCOMPARE(list.chosenRows(), QList<int>({0, 2}));
    // The long name is cut in its line; the second line chosen still gives it whole.
    QCOMPARE(list.chosenName(list.lines().at(2), 1), std::optional<QString>(longName));

    // Keyboard: Shift and the arrow widen the selection, Enter takes it.
    gui::whenShown(QStringLiteral("frmOpen"), [&](QWidget* shown) {
        click(0);
        QTest::keyClick(box, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(shown, Qt::Key_Return);
    });
    QCOMPARE(window.chooseSeveral(), QStringList({list.lines().at(0), list.lines().at(1)}));

    gui::whenShown(QStringLiteral("frmOpen"), [](QWidget* shown) { QTest::keyClick(shown, Qt::Key_Escape); });
    // Escape returns no lines and clears the rows recorded by the previous choice.
    QCOMPARE(window.chooseSeveral(), QStringList());
    QVERIFY(list.chosenRows().isEmpty());

    // Open and Delete afterwards: one line, no OK, the old caption; Enter takes the current line.
    qsizetype selected = 0;
    gui::whenShown(QStringLiteral("frmOpen"), [&](QWidget* shown) {
        caption = shown->windowTitle();
        okShown = ok->isVisible();
        click(0);
        click(2, Qt::ControlModifier);
        selected = box->selectionModel()->selectedRows().size();
        QTest::keyClick(box, Qt::Key_Return);
    });
    QCOMPARE(window.zChoose(), list.lines().at(2));
    QCOMPARE(caption, QStringLiteral("Select Vehicle"));
    QVERIFY(!okShown);
    QCOMPARE(selected, qsizetype(1));
}

// Three saved designs, B, A, C. OK in the options window writes the sort and "open last" settings,
// and the list is reordered to C, B, A. Cancel writes nothing, yet the window keeps the changed
// combo value for its next showing.
void tst_VehicleDbWindows::optionsWindowWritesAndKeepsItsChoices() {
    // Three designs, to see the list follow the new order.
    for (const char* name : {"B", "A", "C"}) {
        click("tButNewVhl");
        frmVHL* w = gui::designWindows(*m_app).last();
        QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("TName")), QLatin1String(name));
        // Saved through the sheet directly instead of the Save button.
        w->sheet().zDoSave();
    }
    gui::whenShown(QStringLiteral("frmSett"), [](QWidget* w) {
        gui::grab(w, QStringLiteral("frmSett"));
        // It opens 100 twips right of and below the main window the first time.
        w->findChild<QComboBox*>(QStringLiteral("ComboSortV0"))->setCurrentIndex(0);
        w->findChild<QRadioButton*>(QStringLiteral("RButSort1"))->setChecked(true);
        w->findChild<QComboBox*>(QStringLiteral("ComboSortV1"))->setCurrentIndex(1);
        w->findChild<QCheckBox*>(QStringLiteral("CBoxOpenLast"))->setChecked(true);
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("PButOk")), Qt::LeftButton);
    });
    click("tButOpt");
    QCOMPARE(m_app->settingsStore().read(QStringLiteral("Settings"), QStringLiteral("Sort")),
             QStringLiteral("0,1,False,True"));
    QCOMPARE(m_app->settingsStore().read(QStringLiteral("Settings"), QStringLiteral("Openlast")),
             QStringLiteral("1"));
    QCOMPARE(m_app->settingsStore().read(QStringLiteral("Settings"), QStringLiteral("SavePositions")),
             QStringLiteral("1"));
    QStringList order;
    for (const QString& line : m_app->vehicles().list().lines())
        order << line.left(50).trimmed();
    QCOMPARE(order, QStringList({"C", "B", "A"}));

    // Cancel writes nothing, but the window keeps what was changed for its next showing.
    gui::whenShown(QStringLiteral("frmSett"), [](QWidget* w) {
        w->findChild<QComboBox*>(QStringLiteral("ComboSortV0"))->setCurrentIndex(2);
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("PButCancel")), Qt::LeftButton);
    });
    click("tButOpt");
    QCOMPARE(m_app->settingsStore().read(QStringLiteral("Settings"), QStringLiteral("Sort")),
             QStringLiteral("0,1,False,True"));
    // Starts at -1, so a window that was never shown cannot pass the check for 2.
    int shownKey = -1;
    gui::whenShown(QStringLiteral("frmSett"), [&shownKey](QWidget* w) {
        shownKey = w->findChild<QComboBox*>(QStringLiteral("ComboSortV0"))->currentIndex();
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("PButCancel")), Qt::LeftButton);
    });
    // The menu action shows the same options window as the tool button, still holding index 2 from
    // the cancelled showing.
    m_tool->findChild<QAction*>(QStringLiteral("mnuOpt"))->trigger();
    QCOMPARE(shownKey, 2);
}

// With OpenLast set, a new run is started and the tool window closed. The close writes the
// database path as LastDB and the window's top and left in twips as "top,left".
void tst_VehicleDbWindows::shutdownStoresPositionAndLastDatabase() {
    m_app->settingsStore().write(QStringLiteral("Settings"), QStringLiteral("OpenLast"), QStringLiteral("1"));
    // The tool goes before emplace replaces the Application it was built over, as in restart.
    m_tool.reset();
    m_app.emplace(m_printer, *m_ui, gui::folders(m_dir->path()), gui::settingsFile(m_dir->path()));
    m_tool = std::make_unique<frmTool>(*m_app);
    QVERIFY(m_tool->zStartUp());
    QVERIFY(m_tool->close());
    QCOMPARE(m_app->settingsStore().read(QStringLiteral("Boot"), QStringLiteral("LastDB")),
             m_app->vehicles().defaultPath());
    QCOMPARE(m_app->settingsStore().read(QStringLiteral("Windows"), QStringLiteral("Tool")),
             QStringLiteral("%1,%2").arg(m_tool->topTwips()).arg(m_tool->leftTwips()));
}

// With "open last" ticked, a database made during the run is written as LastDB at close and opened
// by the next start. Cleared, LastDB is written empty and the next start opens the default
// database.
void tst_VehicleDbWindows::openLastHoldsFromItsOk() {
    const QString other = m_dir->filePath(QStringLiteral("Other.Vhl"));
    const QString title = Program::applicationTitle() + QStringLiteral(" - ");
    // Ticked, then another database: this very run's shutdown records it, and the next start
    // opens it.
    setOpenLast(true);
    // The file name is queued before tButNewDB, which asks for one.
    m_ui->chooseFile(other);
    click("tButNewDB");
    QCOMPARE(m_tool->windowTitle(), title + other);
    QVERIFY(m_tool->close());
    QCOMPARE(m_app->settingsStore().read(QStringLiteral("Boot"), QStringLiteral("LastDB")), other);
    restart();
    QCOMPARE(m_tool->windowTitle(), title + other);

    // Cleared: the next start opens the default database again.
    setOpenLast(false);
    QVERIFY(m_tool->close());
    QCOMPARE(m_app->settingsStore().read(QStringLiteral("Boot"), QStringLiteral("LastDB")), QString());
    restart();
    QCOMPARE(m_tool->windowTitle(), title + m_app->vehicles().defaultPath());
    m_ui->messages.clear();
}

// Opening a design that is already open, here minimized, brings its window back without opening a
// second one or showing a message. The test then switches to another database and checks the
// window's title and the question a save asks.
void tst_VehicleDbWindows::openingAnOpenDesignBringsItsWindowToFront() {
    click("tButNewVhl");
    frmVHL* w = gui::designWindows(*m_app).first();
    QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("TName")), QStringLiteral("Scout"));
    w->findChild<QPushButton*>(QStringLiteral("PButSave"))->click();
    QVERIFY(w->sheet().wSaved());
    w->showMinimized();

    m_ui->chooseVehicleLine(m_app->vehicles().list().lines().first());
    click("tButOpenVhl");
    QCOMPARE(gui::designWindows(*m_app).size(), 1);
    QVERIFY(!(w->windowState() & Qt::WindowMinimized));
    QVERIFY(m_ui->messages.isEmpty());

    // Another database opened: the window says where its design is stored, and a save asks.
    m_app->vehicles().zMakeNewVhlDB(m_dir->filePath(QStringLiteral("Second.Vhl")));
    m_ui->messages.clear();
    QCOMPARE(w->windowHandle()->title(), QStringLiteral("Scout - Kestrum.Vhl"));
    w->showNormal();
    gui::grab(w, QStringLiteral("frmVHL-other-database"));
    // No is queued for the question the save asks, so nothing is written and the new database's
    // list stays empty.
    m_ui->answer(MsgAnswer::No);
    w->findChild<QPushButton*>(QStringLiteral("PButSave"))->click();
    QCOMPARE(m_ui->messages.size(), 1);
    QCOMPARE(m_ui->messages.at(0).text,
             QStringLiteral("Scout was opened from Kestrum.Vhl. Save it into Second.Vhl?"));
    QCOMPARE(m_app->vehicles().list().count(), 0);
}

// With the real selection window and the real message box, Enter at the Delete question must
// answer it without deleting the design.
void tst_VehicleDbWindows::enterAtDeleteKeepsTheDesign() {
    click("tButNewVhl");
    frmVHL* w = gui::designWindows(*m_app).first();
    QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("TName")), QStringLiteral("Keeper"));
    w->findChild<QPushButton*>(QStringLiteral("PButSave"))->click();
    QCOMPARE(m_app->vehicles().list().count(), 1);

    // The real selection window and the real question: a line is chosen, then Enter is pressed.
    QtUserInterface real(m_app->vehicles().list(), m_app->loadedWindows());
    // From here on the windows are real widgets, so a zero-interval timer stands in for the user,
    // acting whenever the event loop turns while a modal window is up.
    m_ui->passTo(&real);
    QString asked;
    bool stuck = false;
    QTimer user;
    user.setInterval(0);
    connect(&user, &QTimer::timeout, this, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // Nothing to do yet; the timer fires again on the next pass of the event loop.
        if (!modal || !modal->isVisible()) return;
        if (modal->objectName() == QLatin1String("frmOpen")) {
            auto* box = modal->findChild<QTreeView*>(QStringLiteral("LBoxVhls"));
            const QPoint at = box->visualRect(box->model()->index(0, 0)).center();
            QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, at);
            return;
        }
        // The timer stops first so the question is handled once. If Return leaves the box open,
        // stuck is set and the box is closed with Cancel, so the test can go on to fail instead of
        // hanging.
        if (auto* question = qobject_cast<QMessageBox*>(modal)) {
            user.stop();
            asked = question->windowTitle();
            QTest::keyClick(question, Qt::Key_Return);
            if (question->isVisible()) {
                stuck = true;
                question->done(QMessageBox::Cancel);
            }
        }
    });
    user.start();
    click("tButDelVhl");
    user.stop();
    m_ui->passTo(nullptr);
    // Override cursors stack, so every one pushed during the deletion is popped and later tests
    // start with the normal cursor.
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();

    QVERIFY(!stuck);
    QCOMPARE(asked, QStringLiteral("Delete?"));
    QCOMPARE(m_app->vehicles().list().count(), 1);
    QVERIFY(m_app->vehicles().list().lines().first().startsWith(QStringLiteral("Keeper ")));
}

// The vehicle list under its column headers: a click on Tonnage sorts by the number, the filter
// box narrows to the names that hold its text, typing finds a name, Enter takes the line the user
// sees and Delete hands it to the deletion; the list itself keeps its order.
void tst_VehicleDbWindows::selectionWindowSortsFiltersAndFinds() {
    // Builds lines from the name, tonnage, type code and tech base code, as shown in the list.
    const auto line = [](const char* name, const char* tons, const char* type, const char* base) {
        return VehicleList::line(QLatin1String(name), QLatin1String(tons), QLatin1String(type),
                                 QLatin1String(base));
    };
    VehicleList list;
    list.setLines({line("Hunter", "50", "1", "1"), line("Scout", "5", "3", "0"),
                   line("Striker", "20", "0", "0"), line("Long Tom", "100", "2", "0")});
    const QStringList order = list.lines();
    frmOpen window(list, *m_ui);
    QStringList deleted;
    window.setDeleteLine([&deleted](const QString& chosen) { deleted.append(chosen); });
    auto* box = window.findChild<QTreeView*>(QStringLiteral("LBoxVhls"));
    auto* filter = window.findChild<QLineEdit*>(QStringLiteral("TxtFilter"));
    QVERIFY(box && filter);
    // Reads one column's texts in the view's current order, so sorting and filtering show up in
    // the result.
    const auto column = [box](int c) {
        QStringList texts;
        for (int r = 0; r < box->model()->rowCount(); ++r)
            texts.append(box->model()->index(r, c).data().toString());
        return texts;
    };
    // Clicks the middle of a header section, as a user sorting by that column would.
    const auto clickHeader = [box](int c) {
        QHeaderView* header = box->header();
        QTest::mouseClick(
            header->viewport(), Qt::LeftButton, {},
            QPoint(header->sectionViewportPosition(c) + header->sectionSize(c) / 2, header->height() / 2));
    };
    QStringList captions;
    for (int c = 0; c < box->model()->columnCount(); ++c)
        captions.append(box->model()->headerData(c, Qt::Horizontal).toString());
    QCOMPARE(captions, (QStringList{"Name", "Tonnage", "Type", "Tech Base"}));
    QCOMPARE(column(0), (QStringList{"Hunter", "Scout", "Striker", "Long Tom"}));
    // Type codes 1, 3, 0 and 2 are shown as the names of the type, and base code 1 as Clan.
    QCOMPARE(column(2), (QStringList{"Wheeled", "VTOL", "Tracked", "Hover"}));
    QCOMPARE(column(3), (QStringList{"Clan", "IS", "IS", "IS"}));

    // Tonnage sorts by the number, the second click the other way; Enter takes the top line.
    QStringList ascending, descending;
    // Sorting by number gives 5, 20, 50, 100; by text it would give 100, 20, 5, 50. After the
    // second click Long Tom, at 100, is on top, so Return takes order.at(3).
    gui::whenShown(QStringLiteral("frmOpen"), [&](QWidget* shown) {
        clickHeader(VehicleList::TonsColumn);
        ascending = column(VehicleList::TonsColumn);
        clickHeader(VehicleList::TonsColumn);
        descending = column(VehicleList::TonsColumn);
        gui::grab(shown, QStringLiteral("frmOpen-sorted"));
        box->setFocus();
        box->setCurrentIndex(box->model()->index(0, 0));
        QTest::keyClick(box, Qt::Key_Return);
    });
    QCOMPARE(window.zChoose(), order.at(3));
    QCOMPARE(ascending, (QStringList{"5", "20", "50", "100"}));
    QCOMPARE(descending, (QStringList{"100", "50", "20", "5"}));
    QCOMPARE(list.chosenRow(), 3);
    // The chosen row is counted in the list's own order, and sorting the view leaves the list's
    // lines unchanged.
    QCOMPARE(list.lines(), order);

    // Typing in the list finds the name that starts so, whichever column was clicked last.
    gui::whenShown(QStringLiteral("frmOpen"), [&](QWidget*) {
        const QModelIndex tons = box->model()->index(0, VehicleList::TonsColumn);
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, box->visualRect(tons).center());
        QTest::keyClicks(box, QStringLiteral("str"));
        QTest::keyClick(box, Qt::Key_Enter, Qt::KeypadModifier);
    });
    QCOMPARE(window.zChoose(), order.at(2));

    // The filter takes names that hold the text in any letter case; Enter in the box takes the
    // first of them; Escape empties a box with text and only then closes the window.
    int shownWhileFiltered = 0;
    bool openAfterEscape = false;
    // "O" keeps Long Tom and Scout, still in the descending tonnage order. Escape only empties the
    // box, leaving the window open. "UN" keeps Hunter alone, and Return in the box takes it.
    gui::whenShown(QStringLiteral("frmOpen"), [&](QWidget* shown) {
        filter->setFocus();
        QTest::keyClicks(filter, QStringLiteral("O"));
        QCOMPARE(column(0), (QStringList{"Long Tom", "Scout"}));
        QTest::keyClick(filter, Qt::Key_Escape);
        openAfterEscape = shown->isVisible() && filter->text().isEmpty();
        QTest::keyClicks(filter, QStringLiteral("UN"));
        shownWhileFiltered = box->model()->rowCount();
        gui::grab(shown, QStringLiteral("frmOpen-filtered"));
        QTest::keyClick(filter, Qt::Key_Return);
    });
    QCOMPARE(window.zChoose(), order.at(0));
    QVERIFY(openAfterEscape);
    QCOMPARE(shownWhileFiltered, 1);
    // Shown again, the window lists every design: the last showing's filter is gone.
    QString filterShown = QStringLiteral("?");
    int linesShown = 0;
    gui::whenShown(QStringLiteral("frmOpen"), [&](QWidget*) {
        filterShown = filter->text();
        linesShown = box->model()->rowCount();
        filter->clear();
        QTest::keyClick(filter, Qt::Key_Escape);
    });
    QCOMPARE(window.zChoose(), QString());
    QCOMPARE(filterShown, QString());
    QCOMPARE(linesShown, 4);

    // Delete hands the current line to the deletion and leaves the window open; choosing several
    // for an export deletes nothing.
    bool openAfterDelete = false;
    gui::whenShown(QStringLiteral("frmOpen"), [&](QWidget* shown) {
        // A third click on the header brings back the list's own order, so row 1 is Scout again.
        clickHeader(VehicleList::TonsColumn); // back to the list's own order
        QCOMPARE(column(0), (QStringList{"Hunter", "Scout", "Striker", "Long Tom"}));
        box->setFocus();
        box->setCurrentIndex(box->model()->index(1, 0));
        QTest::keyClick(box, Qt::Key_Delete);
        openAfterDelete = shown->isVisible();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QCOMPARE(window.zChoose(), QString());
    QVERIFY(openAfterDelete);
    QCOMPARE(deleted, QStringList{order.at(1)});
    // In the several-choice form, Delete hands nothing to the deletion, so deleted still holds
    // only Scout.
    gui::whenShown(QStringLiteral("frmOpen"), [&](QWidget*) {
        box->setCurrentIndex(box->model()->index(0, 0));
        QTest::keyClick(box, Qt::Key_Delete);
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QCOMPARE(window.chooseSeveral(), QStringList());
    QCOMPARE(deleted.size(), 1);
}

// Delete in the selection window asks the question of Delete Vehicle and deletes the design
// while the window stays open, its list one line shorter.
void tst_VehicleDbWindows::deleteKeyAsksAndDeletesInPlace() {
    // Two saved designs to delete from, Alpha and Bravo.
    for (const char* name : {"Alpha", "Bravo"}) {
        click("tButNewVhl");
        frmVHL* w = gui::designWindows(*m_app).last();
        QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("TName")), QLatin1String(name));
        w->findChild<QPushButton*>(QStringLiteral("PButSave"))->click();
        QVERIFY(w->sheet().wSaved());
    }
    QCOMPARE(m_app->vehicles().list().count(), 2);
    m_ui->messages.clear();

    // The real window; the questions go to the script.
    QtUserInterface real;
    real.attach(m_app->vehicles(), m_app->loadedWindows());
    frmOpen& window = real.selectionWindow();
    auto* box = window.findChild<QTreeView*>(QStringLiteral("LBoxVhls"));
    int linesLeft = -1;
    // Answers are used in the order queued: No for the first Delete press, Yes for the second.
    m_ui->answer(MsgAnswer::No);
    m_ui->answer(MsgAnswer::Yes);
    gui::whenShown(QStringLiteral("frmOpen"), [&](QWidget*) {
        const QModelIndexList bravo =
            box->model()->match(box->model()->index(0, 0), Qt::DisplayRole, QStringLiteral("Bravo"));
        box->setFocus();
        box->setCurrentIndex(bravo.first());
        QTest::keyClick(box, Qt::Key_Delete); // No: kept
        QTest::keyClick(box, Qt::Key_Delete); // Yes
        // Counted while the window is still open: Bravo's line is already gone from the view.
        linesLeft = box->model()->rowCount();
        QTest::keyClick(box, Qt::Key_Escape);
    });
    QCOMPARE(window.zChoose(), QString());
    QCOMPARE(m_ui->messages.size(), 2);
    QCOMPARE(m_ui->messages.at(0).title, QStringLiteral("Delete?"));
    QCOMPARE(m_ui->messages.at(1).text,
             QStringLiteral("Are you sure you want to delete the 5 ton IS vehicle named Bravo?"));
    QCOMPARE(m_ui->messages.at(1).buttons, MsgButtons::YesNoDefaultNo);
    QCOMPARE(linesLeft, 1);
    QCOMPARE(m_app->vehicles().list().count(), 1);
    QVERIFY(m_app->vehicles().list().lines().first().startsWith(QStringLiteral("Alpha ")));
    // The file agrees: a list read afresh holds Alpha alone.
    m_app->vehicles().zRefreshOpenDialog(true);
    QCOMPARE(m_app->vehicles().list().count(), 1);
    // Marks each open design saved, so that discarding them in cleanup has nothing unsaved to ask
    // about.
    for (frmVHL* w : gui::designWindows(*m_app))
        w->sheet().setWSaved(true);
}

// Builds the application object and runs every private slot in turn, with init before and cleanup
// after each.
QTEST_MAIN(tst_VehicleDbWindows)
#include "tst_vehicledb_windows.moc"
