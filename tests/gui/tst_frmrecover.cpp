// Unsaved designs kept against a crash, through the windows: a change in a design window is kept
// once its timer runs out, saving and closing take the copy away, and the next start's "Recover
// Designs" window brings a design left behind back whole, or discards it.
#include "GuiTestSupport.h"
#include "ScriptedUi.h"
#include "TestPrinter.h"

#include "design/ui/UnsavedCopy.h"
#include "shell/DesignRecovery.h"
#include "shell/ui/Application.h"
#include "shell/ui/frmRecover.h"
#include "shell/ui/frmTool.h"
#include "vehicledb/StoredDesignCodec.h"
#include "vehicledb/VehicleDb.h"
#include "vehicledb/VehicleList.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <QtTest>
#include <QWindow>

#include <memory>

namespace {

frmRecover* recoverWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<frmRecover*>(w); window && window->isVisible()) return window;
    return nullptr;
}

QTimer* copyTimer(frmVHL* window) {
    return window->findChild<QTimer*>(QStringLiteral("unsavedCopyTimer"));
}

// The pause after the last change has come: the timer runs out now, from the event loop.
void runOut(QTimer* timer) {
    QVERIFY(timer->isActive());
    timer->stop();
    QVERIFY(QMetaObject::invokeMethod(timer, "timeout"));
}

} // namespace

class tst_frmRecover : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void changeIsKeptOnceTheTimerRunsOutAndSavingRemovesIt();
    void closingWithoutSavingRemovesTheCopy();
    void eachRunNumbersItsWindowsFromOne();
    void recoverDesignsRestoresADesignWhole();
    void recoverDesignsDiscardsAfterAsking();
    void designOfAnotherDatabaseSaysWhichOne();
    void unreadableCopyIsNamedAndSetAside();

private:
    // A new run of the program. The run before goes on beside it, holding its copies: they are
    // never offered to this one.
    void start() {
        m_tool.reset();
        m_previous = std::move(m_app);
        m_app = std::make_unique<Application>(m_printer, *m_ui, gui::folders(m_dir->path()),
                                              gui::settingsFile(m_dir->path()));
        m_tool = std::make_unique<frmTool>(*m_app);
        QVERIFY(m_tool->zStartUp());
    }
    // A window's design as the user made it: heavier, armored, with a weapon and a name.
    frmVHL* designed(const QString& name) {
        frmVHL* w = m_tool->zNewVehicle();
        auto* tabs = w->findChild<QTabWidget*>(QStringLiteral("tabVhl"));
        tabs->setCurrentIndex(DesignSheet::TabDesign);
        gui::step(w, "scrlTons", true, 3);
        gui::step(w, "scrlFArm", true, 2);
        QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("TName")), name);
        tabs->setCurrentIndex(DesignSheet::TabEquipment);
        auto* avail = w->findChild<QTreeView*>(QStringLiteral("lvAvail"));
        const int row = vdbRow(w, QStringLiteral("Medium Laser"));
        m_ui->chooseLocation(QStringLiteral("Rear Side"));
        Q_EMIT avail->doubleClicked(avail->model()->index(row, 0));
        return w;
    }
    static int vdbRow(frmVHL* w, const QString& name) {
        const QList<ListRow>& rows = w->sheet().lvAvail();
        for (int i = 0; i < rows.size(); ++i)
            if (rows.at(i).name() == name) return i;
        return -1;
    }
    QString copyOf(frmVHL* w) { return m_app->recovery().pathOf(w->unsavedCopy().window()); }
    // A copy that a run which has ended left behind: this run's copy under another run's name,
    // whose lock is gone.
    QString leaveBehind(const QString& path, const QString& session) {
        const QString left = QDir(m_app->recovery().folder()).filePath(session + QStringLiteral("-1.json"));
        return QFile::copy(path, left) ? left : QString();
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ScriptedUi> m_ui;
    TestPrinter m_printer;
    std::unique_ptr<Application> m_app;
    std::unique_ptr<Application> m_previous;
    std::unique_ptr<frmTool> m_tool;
};

void tst_frmRecover::init() {
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(gui::useProgramFolder(m_dir->path()));
    gui::useDefaultVehicleDatabase(m_dir->path());
    m_ui = std::make_unique<ScriptedUi>();
    start();
    QVERIFY(m_ui->messages.isEmpty());
    QVERIFY(!recoverWindow());
}

void tst_frmRecover::cleanup() {
    gui::discardWindows(*m_app);
    if (m_previous) gui::discardWindows(*m_previous);
    m_tool.reset();
    m_app.reset();
    m_previous.reset();
    QCOMPARE(m_ui->unscripted, 0);
    m_ui.reset();
}

void tst_frmRecover::changeIsKeptOnceTheTimerRunsOutAndSavingRemovesIt() {
    frmVHL* w = m_tool->zNewVehicle();
    QTimer* timer = copyTimer(w);
    QVERIFY(timer);
    QVERIFY(!timer->isActive()); // a new design is not a change
    w->findChild<QTabWidget*>(QStringLiteral("tabVhl"))->setCurrentIndex(DesignSheet::TabDesign);
    QVERIFY(!timer->isActive()); // nor is looking at another tab
    gui::step(w, "scrlTons", true);
    QVERIFY(timer->isActive());
    QVERIFY(!QFileInfo::exists(copyOf(w))); // nothing is written inside the action
    QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("TName")), QStringLiteral("Keeper"));
    runOut(timer);
    QVERIFY(QFileInfo::exists(copyOf(w)));
    QCOMPARE(DesignRecovery::read(copyOf(w), m_app->catalogue()).design,
             StoredDesignCodec::fromSheet(w->sheet()));

    QTest::mouseClick(w->findChild<QPushButton*>(QStringLiteral("PButSave")), Qt::LeftButton);
    QVERIFY(w->sheet().wSaved());
    QVERIFY(!QFileInfo::exists(copyOf(w)));
    QVERIFY(!timer->isActive());

    // Undone past the save the design differs again and is kept again; redone to the saved
    // design it needs no copy.
    QVERIFY(w->undo());
    runOut(timer);
    QVERIFY(QFileInfo::exists(copyOf(w)));
    QVERIFY(w->redo());
    QVERIFY(!QFileInfo::exists(copyOf(w)));
}

void tst_frmRecover::closingWithoutSavingRemovesTheCopy() {
    frmVHL* first = designed(QStringLiteral("First"));
    frmVHL* second = designed(QStringLiteral("Second"));
    runOut(copyTimer(first));
    runOut(copyTimer(second));
    QVERIFY(copyOf(first) != copyOf(second));
    QVERIFY(QFileInfo::exists(copyOf(first)) && QFileInfo::exists(copyOf(second)));

    // Kept open by the question: the copy stays. Discarded: it goes; the other window's stays.
    m_ui->answer(MsgAnswer::Dismissed);
    QVERIFY(!first->close());
    QVERIFY(QFileInfo::exists(copyOf(first)));
    const QString path = copyOf(first);
    m_ui->answer(MsgAnswer::No);
    QVERIFY(first->close());
    QVERIFY(!QFileInfo::exists(path));
    QVERIFY(QFileInfo::exists(copyOf(second)));
}

// The number names the window's copy within its run; a run beside an earlier one (a test's,
// or a second application object) starts again at 1 instead of going on from the other's count.
void tst_frmRecover::eachRunNumbersItsWindowsFromOne() {
    QCOMPARE(m_tool->zNewVehicle()->unsavedCopy().window(), 1);
    QCOMPARE(m_tool->zNewVehicle()->unsavedCopy().window(), 2);
    gui::discardWindows(*m_app);
    start();
    QCOMPARE(m_tool->zNewVehicle()->unsavedCopy().window(), 1);
}

void tst_frmRecover::recoverDesignsRestoresADesignWhole() {
    frmVHL* w = designed(QStringLiteral("Falcon"));
    runOut(copyTimer(w));
    const StoredDesign design = StoredDesignCodec::fromSheet(w->sheet());
    QVERIFY(design.weapons.contains(QStringLiteral("Medium Laser;Rear Side")));
    const QString left = leaveBehind(copyOf(w), QStringLiteral("99-0000abcd"));
    QVERIFY(!left.isEmpty());
    gui::discardWindows(*m_app);
    // Another run left a file cut short: it is named beside the designs.
    const QString cut = QDir(m_app->recovery().folder()).filePath(QStringLiteral("98-0000abcd-1.json"));
    QVERIFY(QFile::copy(left, cut));
    QVERIFY(QFile::resize(cut, 300));

    // The copy of this run, which still runs, is not offered; the one left behind is.
    start();
    frmRecover* recover = recoverWindow();
    QVERIFY(recover);
    QCOMPARE(recover->windowTitle(), QStringLiteral("Recover Designs"));
    auto* list = recover->findChild<QTreeWidget*>(QStringLiteral("lvRecovered"));
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(0), QStringLiteral("Falcon (20 t, IS)"));
    QCOMPARE(list->topLevelItem(0)->text(1), QFileInfo(m_app->vehicles().defaultPath()).fileName());
    QVERIFY(!list->topLevelItem(0)->text(2).isEmpty());
    QVERIFY(list->topLevelItem(0)->isSelected());
    auto* unreadable = recover->findChild<QLabel*>(QStringLiteral("LUnreadable"));
    QVERIFY(unreadable->isVisible());
    QVERIFY(unreadable->text().contains(QDir::toNativeSeparators(cut)));
    QVERIFY(QFileInfo::exists(cut + QStringLiteral(".unreadable")));
    gui::grab(recover, QStringLiteral("recover_designs"));

    QTest::mouseClick(recover->findChild<QPushButton*>(QStringLiteral("PButRestore")), Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!recoverWindow());
    const QList<frmVHL*> windows = gui::designWindows(*m_app);
    QCOMPARE(windows.size(), 1);
    frmVHL* restored = windows.first();
    QVERIFY(restored->isVisible());
    QCOMPARE(StoredDesignCodec::fromSheet(restored->sheet()), design);
    QVERIFY(!restored->sheet().wSaved());
    QCOMPARE(restored->windowHandle()->title(), QStringLiteral("Falcon*")); // unsaved
    // The copy is this run's now, and the one left behind is gone.
    QVERIFY(!QFileInfo::exists(left));
    QCOMPARE(DesignRecovery::read(copyOf(restored), m_app->catalogue()).design, design);
    QVERIFY(m_ui->messages.isEmpty());

    // It saves as a design made here would.
    restored->findChild<QTabWidget*>(QStringLiteral("tabVhl"))->setCurrentIndex(DesignSheet::TabDesign);
    QTest::mouseClick(restored->findChild<QPushButton*>(QStringLiteral("PButSave")), Qt::LeftButton);
    QVERIFY(restored->sheet().wSaved());
    QCOMPARE(m_app->vehicles().list().count(), 1);
    QVERIFY(!QFileInfo::exists(copyOf(restored)));
}

void tst_frmRecover::recoverDesignsDiscardsAfterAsking() {
    frmVHL* w = designed(QStringLiteral("Gone"));
    runOut(copyTimer(w));
    const QString left = leaveBehind(copyOf(w), QStringLiteral("99-0000abcd"));
    gui::discardWindows(*m_app);
    start();
    frmRecover* recover = recoverWindow();
    QVERIFY(recover);
    auto* discard = recover->findChild<QPushButton*>(QStringLiteral("PButDiscard"));

    m_ui->answer(MsgAnswer::No);
    QTest::mouseClick(discard, Qt::LeftButton);
    QVERIFY(QFileInfo::exists(left));
    QCOMPARE(m_ui->messages.size(), 1);
    QCOMPARE(m_ui->messages.first().buttons, MsgButtons::YesNoDefaultNo);
    QVERIFY(m_ui->messages.first().text.contains(QStringLiteral("Gone (20 t, IS)")));

    m_ui->answer(MsgAnswer::Yes);
    QTest::mouseClick(discard, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!QFileInfo::exists(left));
    QVERIFY(!recoverWindow());
    QVERIFY(gui::designWindows(*m_app).isEmpty());
}

void tst_frmRecover::designOfAnotherDatabaseSaysWhichOne() {
    frmVHL* w = designed(QStringLiteral("Stranger"));
    const QString other = m_dir->filePath(QStringLiteral("Other.vhl"));
    w->sheet().setStoredPlace({other, QStringLiteral("Stranger"), QStringLiteral("0")});
    w->unsavedCopy().keepNow();
    leaveBehind(copyOf(w), QStringLiteral("99-0000abcd"));
    gui::discardWindows(*m_app);
    start();
    frmRecover* recover = recoverWindow();
    QVERIFY(recover);
    QCOMPARE(recover->findChild<QTreeWidget*>(QStringLiteral("lvRecovered"))->topLevelItem(0)->text(1),
             QStringLiteral("Other.vhl (not open)"));
    QTest::mouseClick(recover->findChild<QPushButton*>(QStringLiteral("PButRestore")), Qt::LeftButton);
    QCOMPARE(m_ui->messages.size(), 1);
    QVERIFY(m_ui->messages.first().text.contains(QDir::toNativeSeparators(other)));
    frmVHL* restored = gui::designWindows(*m_app).first();
    QCOMPARE(restored->windowHandle()->title(), QStringLiteral("Stranger - Other.vhl*"));
    // Saving asks before the design is stored in the open database.
    restored->findChild<QTabWidget*>(QStringLiteral("tabVhl"))->setCurrentIndex(DesignSheet::TabDesign);
    m_ui->answer(MsgAnswer::No);
    QTest::mouseClick(restored->findChild<QPushButton*>(QStringLiteral("PButSave")), Qt::LeftButton);
    QCOMPARE(m_ui->messages.last().title, QStringLiteral("Other database"));
    QVERIFY(!restored->sheet().wSaved());
}

void tst_frmRecover::unreadableCopyIsNamedAndSetAside() {
    const QString folder = m_app->recovery().folder();
    QVERIFY(QDir().mkpath(folder));
    const QString cut = QDir(folder).filePath(QStringLiteral("99-0000abcd-1.json"));
    QFile file(cut);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("{\"program\": \"Vehicle Kestrum\", \"format\": 1, \"designs\": [{\"name\": \"Hal");
    file.close();
    start();
    QVERIFY(!recoverWindow());
    QCOMPARE(m_ui->messages.size(), 1);
    QCOMPARE(m_ui->messages.first().title, QStringLiteral("Recover Designs"));
    QVERIFY(m_ui->messages.first().text.contains(QDir::toNativeSeparators(cut)));
    QVERIFY(
        m_ui->messages.first().text.contains(QDir::toNativeSeparators(cut + QStringLiteral(".unreadable"))));
    QVERIFY(!QFileInfo::exists(cut));
    QVERIFY(QFileInfo::exists(cut + QStringLiteral(".unreadable")));
}

QTEST_MAIN(tst_frmRecover)
#include "tst_frmrecover.moc"
