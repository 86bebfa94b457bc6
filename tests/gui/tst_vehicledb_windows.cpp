#include "GuiTestSupport.h"
#include "ScriptedUi.h"

#include "catalogue/WeaponData.h"
#include "design/ui/frmVHL.h"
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
#include <QLineEdit>
#include <QListView>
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

// Runs action on the modal window of that object name once it shows.
void whenShown(const QString& name, std::function<void(QWidget*)> action) {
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

class tst_VehicleDbWindows : public QObject {
    Q_OBJECT

private Q_SLOTS:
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

private:
    void restart() {
        m_tool.reset();
        m_app.emplace(m_printer);
        m_tool = std::make_unique<frmTool>(*m_app);
        QVERIFY(m_tool->zStartUp());
    }
    void setOpenLast(bool ticked) {
        whenShown(QStringLiteral("frmSett"), [ticked](QWidget* w) {
            w->findChild<QCheckBox*>(QStringLiteral("CBoxOpenLast"))->setChecked(ticked);
            QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("PButOk")), Qt::LeftButton);
        });
        click("tButOpt");
    }

    void click(const char* key) {
        auto* button = m_tool->findChild<QToolButton*>(QLatin1String(key));
        QVERIFY2(button, key);
        QTest::mouseClick(button, Qt::LeftButton);
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedUi> m_ui;
    TestPrinter m_printer;
    std::optional<Application> m_app; // a new one for every run of the program
    std::unique_ptr<frmTool> m_tool;
};

void tst_VehicleDbWindows::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(gui::useProgramFolder(m_dir->path()));
    SettingsStore::setFilePath(m_dir->filePath(QStringLiteral("settings.ini")));
    m_app.emplace(m_printer);
    m_ui = std::make_unique<ScriptedUi>();
    m_tool = std::make_unique<frmTool>(*m_app);
    QVERIFY(m_tool->zStartUp());
    // First start: the default database is made, with its two messages.
    QCOMPARE(m_ui->messages.size(), 2);
    QCOMPARE(m_ui->messages.at(0).title, QStringLiteral("No default DB"));
    QCOMPARE(m_tool->windowTitle(),
             Program::applicationTitle() + QStringLiteral(" - ") + VehicleDb::defaultPath());
    m_ui->messages.clear();
}

void tst_VehicleDbWindows::cleanup() {
    gui::discardWindows();
    m_tool.reset();
    QCOMPARE(m_ui->unscripted, 0);
    m_ui.reset();
    m_app.reset();
    SettingsStore::setFilePath(QString());
}

void tst_VehicleDbWindows::saveAndReopenShowEveryLabelAgain() {
    // Narrower than the test's screen, so that the cascade step is not taken back to keep the
    // window on the screen.
    SettingsStore::write(QStringLiteral("DesignWindow"), QStringLiteral("Size"), QStringLiteral("740,480"));
    click("tButNewVhl");
    QCOMPARE(gui::designWindows().size(), 1);
    frmVHL* w = gui::designWindows().first();
    w->findChild<QTabWidget*>(QStringLiteral("tabVhl"))->setCurrentIndex(0);
    QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("TName")), QStringLiteral("Road Runner"));
    gui::step(w, "scrlTons", true, 9);
    gui::step(w, "scrlSpeed", true, 3);
    w->findChild<QCheckBox*>(QStringLiteral("CBoxTurret"))->click();
    w->findChild<QPushButton*>(QStringLiteral("PButAddATon"))->click();
    w->findChild<QTabWidget*>(QStringLiteral("tabVhl"))->setCurrentIndex(1);
    auto* avail = w->findChild<QTreeView*>(QStringLiteral("lvAvail"));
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
    QVERIFY(!w->sheet().wSaved());
    w->findChild<QPushButton*>(QStringLiteral("PButSave"))->click();
    QVERIFY(m_ui->messages.isEmpty());
    QVERIFY(w->sheet().wSaved());
    QCOMPARE(m_app->vehicles().list().count(), 1);

    // Closed first: a design open in a window is not opened a second time.
    const QStringList saved = labelTexts(w);
    const QPoint firstAt = w->pos();
    QVERIFY(w->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_ui->chooseVehicleLine(m_app->vehicles().list().lines().first());
    click("tButOpenVhl");
    QCOMPARE(gui::designWindows().size(), 1);
    frmVHL* back = gui::designWindows().last();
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

void tst_VehicleDbWindows::selectionWindowReturnsTheLineAsItStands() {
    VehicleList list;
    list.setLines({VehicleList::line(QStringLiteral("Hunter"), QStringLiteral("60"), QStringLiteral("1"),
                                     QStringLiteral("1")),
                   VehicleList::line(QStringLiteral("Scout"), QStringLiteral("100"), QStringLiteral("3"),
                                     QStringLiteral("0"))});
    frmOpen window(list);
    QCOMPARE(window.windowTitle(), QStringLiteral("Select Vehicle"));
    auto* box = window.findChild<QListView*>(QStringLiteral("LBoxVhls"));
    QVERIFY(box->font().fixedPitch() || QFontInfo(box->font()).fixedPitch());

    whenShown(QStringLiteral("frmOpen"), [box](QWidget* shown) {
        gui::grab(shown, QStringLiteral("frmOpen"));
        const QModelIndex second = box->model()->index(1, 0);
        // A real double-click: a click, then the second press that the system reports as double.
        const QPoint at = box->visualRect(second).center();
        QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, at);
    });
    QCOMPARE(window.zChoose(), list.lines().at(1)); // trailing blanks of the name column kept
    QCOMPARE(list.chosenRow(), 1);
    QVERIFY(window.isHidden());

    whenShown(QStringLiteral("frmOpen"), [](QWidget* shown) {
        QTest::mouseClick(shown->findChild<QPushButton*>(QStringLiteral("PButCancel")), Qt::LeftButton);
    });
    QCOMPARE(window.zChoose(), QString());
    QCOMPARE(list.chosenRow(), -1);
    whenShown(QStringLiteral("frmOpen"), [](QWidget* shown) { QTest::keyClick(shown, Qt::Key_Escape); });
    QCOMPARE(window.zChoose(), QString());
}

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
    frmOpen window(list);
    auto* box = window.findChild<QListView*>(QStringLiteral("LBoxVhls"));
    auto* ok = window.findChild<QPushButton*>(QStringLiteral("PButOK"));
    QVERIFY(box && ok);
    const auto click = [box](int row, Qt::KeyboardModifiers keys = {}) {
        QTest::mouseClick(box->viewport(), Qt::LeftButton, keys,
                          box->visualRect(box->model()->index(row, 0)).center());
    };
    QString caption;
    bool okShown = false;

    // Mouse: a click, then Ctrl and a click further down; OK takes both, in the list's order.
    whenShown(QStringLiteral("frmOpen"), [&](QWidget* shown) {
        caption = shown->windowTitle();
        okShown = ok->isVisible();
        click(2);
        click(0, Qt::ControlModifier);
        gui::grab(shown, QStringLiteral("frmOpen-several"));
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    QCOMPARE(window.chooseSeveral(), QStringList({list.lines().at(0), list.lines().at(2)}));
    QCOMPARE(caption, QStringLiteral("Select Vehicles"));
    QVERIFY(okShown);
    QCOMPARE(list.chosenRows(), QList<int>({0, 2}));
    // The long name is cut in its line; the second line chosen still gives it whole.
    QCOMPARE(list.chosenName(list.lines().at(2), 1), std::optional<QString>(longName));

    // Keyboard: Shift and the arrow widen the selection, Enter takes it.
    whenShown(QStringLiteral("frmOpen"), [&](QWidget* shown) {
        click(0);
        QTest::keyClick(box, Qt::Key_Down, Qt::ShiftModifier);
        QTest::keyClick(shown, Qt::Key_Return);
    });
    QCOMPARE(window.chooseSeveral(), QStringList({list.lines().at(0), list.lines().at(1)}));

    whenShown(QStringLiteral("frmOpen"), [](QWidget* shown) { QTest::keyClick(shown, Qt::Key_Escape); });
    QCOMPARE(window.chooseSeveral(), QStringList());
    QVERIFY(list.chosenRows().isEmpty());

    // Open and Delete afterwards: one line, no OK, the old caption; Enter still cancels.
    qsizetype selected = 0;
    whenShown(QStringLiteral("frmOpen"), [&](QWidget* shown) {
        caption = shown->windowTitle();
        okShown = ok->isVisible();
        click(0);
        click(2, Qt::ControlModifier);
        selected = box->selectionModel()->selectedRows().size();
        QTest::keyClick(shown, Qt::Key_Return);
    });
    QCOMPARE(window.zChoose(), QString());
    QCOMPARE(caption, QStringLiteral("Select Vehicle"));
    QVERIFY(!okShown);
    QCOMPARE(selected, qsizetype(1));
}

void tst_VehicleDbWindows::optionsWindowWritesAndKeepsItsChoices() {
    // Three designs, to see the list follow the new order.
    for (const char* name : {"B", "A", "C"}) {
        click("tButNewVhl");
        frmVHL* w = gui::designWindows().last();
        QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("TName")), QLatin1String(name));
        w->sheet().zDoSave();
    }
    whenShown(QStringLiteral("frmSett"), [](QWidget* w) {
        gui::grab(w, QStringLiteral("frmSett"));
        // It opens 100 twips right of and below the main window the first time.
        w->findChild<QComboBox*>(QStringLiteral("ComboSortV0"))->setCurrentIndex(0);
        w->findChild<QRadioButton*>(QStringLiteral("RButSort1"))->setChecked(true);
        w->findChild<QComboBox*>(QStringLiteral("ComboSortV1"))->setCurrentIndex(1);
        w->findChild<QCheckBox*>(QStringLiteral("CBoxOpenLast"))->setChecked(true);
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("PButOk")), Qt::LeftButton);
    });
    click("tButOpt");
    QCOMPARE(SettingsStore::read(QStringLiteral("Settings"), QStringLiteral("Sort")),
             QStringLiteral("0,1,False,True"));
    QCOMPARE(SettingsStore::read(QStringLiteral("Settings"), QStringLiteral("Openlast")),
             QStringLiteral("1"));
    QCOMPARE(SettingsStore::read(QStringLiteral("Settings"), QStringLiteral("SavePositions")),
             QStringLiteral("1"));
    QStringList order;
    for (const QString& line : m_app->vehicles().list().lines())
        order << line.left(50).trimmed();
    QCOMPARE(order, QStringList({"C", "B", "A"}));

    // Cancel writes nothing, but the window keeps what was changed for its next showing.
    whenShown(QStringLiteral("frmSett"), [](QWidget* w) {
        w->findChild<QComboBox*>(QStringLiteral("ComboSortV0"))->setCurrentIndex(2);
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("PButCancel")), Qt::LeftButton);
    });
    click("tButOpt");
    QCOMPARE(SettingsStore::read(QStringLiteral("Settings"), QStringLiteral("Sort")),
             QStringLiteral("0,1,False,True"));
    int shownKey = -1;
    whenShown(QStringLiteral("frmSett"), [&shownKey](QWidget* w) {
        shownKey = w->findChild<QComboBox*>(QStringLiteral("ComboSortV0"))->currentIndex();
        QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("PButCancel")), Qt::LeftButton);
    });
    m_tool->findChild<QAction*>(QStringLiteral("mnuOpt"))->trigger();
    QCOMPARE(shownKey, 2);
}

void tst_VehicleDbWindows::shutdownStoresPositionAndLastDatabase() {
    SettingsStore::write(QStringLiteral("Settings"), QStringLiteral("OpenLast"), QStringLiteral("1"));
    m_tool.reset();
    m_app.emplace(m_printer);
    m_tool = std::make_unique<frmTool>(*m_app);
    QVERIFY(m_tool->zStartUp());
    QVERIFY(m_tool->close());
    QCOMPARE(SettingsStore::read(QStringLiteral("Boot"), QStringLiteral("LastDB")), VehicleDb::defaultPath());
    QCOMPARE(SettingsStore::read(QStringLiteral("Windows"), QStringLiteral("Tool")),
             QStringLiteral("%1,%2").arg(m_tool->topTwips()).arg(m_tool->leftTwips()));
}

void tst_VehicleDbWindows::openLastHoldsFromItsOk() {
    const QString other = m_dir->filePath(QStringLiteral("Other.Vhl"));
    const QString title = Program::applicationTitle() + QStringLiteral(" - ");
    // Ticked, then another database: this very run's shutdown records it, and the next start
    // opens it.
    setOpenLast(true);
    m_ui->chooseFile(other);
    click("tButNewDB");
    QCOMPARE(m_tool->windowTitle(), title + other);
    QVERIFY(m_tool->close());
    QCOMPARE(SettingsStore::read(QStringLiteral("Boot"), QStringLiteral("LastDB")), other);
    restart();
    QCOMPARE(m_tool->windowTitle(), title + other);

    // Cleared: the next start opens the default database again.
    setOpenLast(false);
    QVERIFY(m_tool->close());
    QCOMPARE(SettingsStore::read(QStringLiteral("Boot"), QStringLiteral("LastDB")), QString());
    restart();
    QCOMPARE(m_tool->windowTitle(), title + VehicleDb::defaultPath());
    m_ui->messages.clear();
}

void tst_VehicleDbWindows::openingAnOpenDesignBringsItsWindowToFront() {
    click("tButNewVhl");
    frmVHL* w = gui::designWindows().first();
    QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("TName")), QStringLiteral("Scout"));
    w->findChild<QPushButton*>(QStringLiteral("PButSave"))->click();
    QVERIFY(w->sheet().wSaved());
    w->showMinimized();

    m_ui->chooseVehicleLine(m_app->vehicles().list().lines().first());
    click("tButOpenVhl");
    QCOMPARE(gui::designWindows().size(), 1);
    QVERIFY(!(w->windowState() & Qt::WindowMinimized));
    QVERIFY(m_ui->messages.isEmpty());

    // Another database opened: the window says where its design is stored, and a save asks.
    m_app->vehicles().zMakeNewVhlDB(m_dir->filePath(QStringLiteral("Second.Vhl")));
    m_ui->messages.clear();
    QCOMPARE(w->windowHandle()->title(), QStringLiteral("Scout - Kestrum.Vhl"));
    w->showNormal();
    gui::grab(w, QStringLiteral("frmVHL-other-database"));
    m_ui->answer(MsgAnswer::No);
    w->findChild<QPushButton*>(QStringLiteral("PButSave"))->click();
    QCOMPARE(m_ui->messages.size(), 1);
    QCOMPARE(m_ui->messages.at(0).text,
             QStringLiteral("Scout was opened from Kestrum.Vhl. Save it into Second.Vhl?"));
    QCOMPARE(m_app->vehicles().list().count(), 0);
}

void tst_VehicleDbWindows::enterAtDeleteKeepsTheDesign() {
    click("tButNewVhl");
    frmVHL* w = gui::designWindows().first();
    QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("TName")), QStringLiteral("Keeper"));
    w->findChild<QPushButton*>(QStringLiteral("PButSave"))->click();
    QCOMPARE(m_app->vehicles().list().count(), 1);

    // The real selection window and the real question: a line is chosen, then Enter is pressed.
    QtUserInterface real(m_app->vehicles().list());
    Program::setUserInterface(&real);
    QString asked;
    bool stuck = false;
    QTimer user;
    user.setInterval(0);
    connect(&user, &QTimer::timeout, this, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) return;
        if (modal->objectName() == QLatin1String("frmOpen")) {
            auto* box = modal->findChild<QListView*>(QStringLiteral("LBoxVhls"));
            const QPoint at = box->visualRect(box->model()->index(0, 0)).center();
            QTest::mouseClick(box->viewport(), Qt::LeftButton, {}, at);
            QTest::mouseDClick(box->viewport(), Qt::LeftButton, {}, at);
            return;
        }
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
    Program::setUserInterface(m_ui.get());
    while (QGuiApplication::overrideCursor())
        QGuiApplication::restoreOverrideCursor();

    QVERIFY(!stuck);
    QCOMPARE(asked, QStringLiteral("Delete?"));
    QCOMPARE(m_app->vehicles().list().count(), 1);
    QVERIFY(m_app->vehicles().list().lines().first().startsWith(QStringLiteral("Keeper ")));
}

QTEST_MAIN(tst_VehicleDbWindows)
#include "tst_vehicledb_windows.moc"
