#include "GuiTestSupport.h"
#include "ScriptedUi.h"

#include "catalogue/Catalogue.h"
#include "catalogue/ListRow.h"
#include "catalogue/WeaponData.h"
#include "design/DesignFigures.h"
#include "design/DesignSheet.h"
#include "design/ui/frmVHL.h"
#include "library/KError.h"
#include "library/NumValue.h"
#include "platform/Database.h"
#include "platform/Program.h"
#include "platform/SettingsStore.h"
#include "platform/ui/ReadoutEditor.h"
#include "platform/ui/SpinArrows.h"
#include "shell/ui/Application.h"
#include "shell/ui/frmTool.h"
#include "shell/ui/QtUserInterface.h"
#include "TestPrinter.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>
#include <QWindow>

#include <memory>

// Expected values are worked out by hand from the construction rules, not by the sheet.
namespace {

// The application with a way to count record sheet previews instead of showing them.
class PreviewCountingApplication : public Application {
public:
    using Application::Application;
    int* previews = nullptr;

    void zPrintPreview(DesignSheet& sheet) override {
        if (previews)
            ++*previews;
        else
            Application::zPrintPreview(sheet);
    }
};

} // namespace

class tst_frmVHL : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void newWindowShowsTheDefaultDesign();
    void valueRowsAreTheFigures();
    void tonnageSpeedAndEngine();
    void switchingToVtolShowsItsDiagram();
    void tabChangeHidesTheButtonsBelowTheTabs();
    void nameEditSetsTitleAndCloseAsks();
    void titleShowsTheNameExactlyAsTyped();
    void resetReturnsToTheDefaults();
    void headerClickSortsAndReverses();
    void walkOfATurretMissileCarrier();
    void listSelectionFollowsTheSheetBothWays();
    void doubleClicksAddAndRelocate();
    void failingActionIsReportedNotFatal();
    void failureWhileClosingKeepsTheWindow();
    void dismissedSaveQuestionKeepsTheDesign();
    void realSaveQuestion_data();
    void realSaveQuestion();

    void keysStepTheReadouts();
    void listKeysDeleteAndAdd();
    void undoAndRedoKeys();
    void typedValues_data();
    void typedValues();
    void typedArmourAndEscape();
    void undoAndRedoNameTheirStep();
    void closeKey();
    void resizeGrowsTheLists();
    void sizeAndColumnsAreRemembered_data();
    void sizeAndColumnsAreRemembered();
    void overweightShowsInRedAndBold();
    void keyboardOnlyDesign();
    void keysWorkOnBothTabs_data();
    void keysWorkOnBothTabs();

    void filterFindsItemsAndAddsTheRowShown();
    void filterHidesTheChosenRowFromAdd();
    void everyColumnWholeAtTheFirstSize();
    void summaryBarFollowsEveryAction();
    void titleMarksAnUnsavedDesign();
    void opensInsideTheScreenOfItsOwner_data();
    void opensInsideTheScreenOfItsOwner();
    void smallWindowKeepsEveryControlReachable();
    void maximisedPanelsUseTheWidth();

private:
    frmVHL* newVehicle() { return m_tool->zNewVehicle(); }
    template <class T> T* child(QWidget* w, const char* name) {
        return w->findChild<T*>(QLatin1String(name));
    }
    bool shown(QWidget* window, const char* name) {
        QWidget* w = window->findChild<QWidget*>(QLatin1String(name));
        return w && w->isVisibleTo(window);
    }
    // What a list view shows: its number of rows, a cell's text, the row whose Name is `name`.
    static int rows(QTreeView* list) { return list->model()->rowCount(); }
    static QString cell(QTreeView* list, int row, int column) {
        return list->model()->index(row, column).data().toString();
    }
    static QModelIndexList rowsNamed(QTreeView* list, const QString& name) {
        QAbstractItemModel* model = list->model();
        return model->match(model->index(0, 0), Qt::DisplayRole, name, -1, Qt::MatchExactly);
    }
    // The row the view shows as current and selected; -1 when none is, -2 when they disagree.
    static int shownRow(QTreeView* list) {
        const int current = list->currentIndex().row();
        const QModelIndexList selected = list->selectionModel()->selectedRows();
        const int chosen = selected.isEmpty() ? -1 : selected.first().row();
        return current == chosen && selected.size() <= 1 ? current : -2;
    }
    // Where a user clicks (or double-clicks) a row: the middle of its Name cell, scrolled into view.
    static QPoint pointOf(QTreeView* list, int row) {
        const QModelIndex index = list->model()->index(row, 0);
        list->scrollTo(index);
        return list->visualRect(index).center();
    }
    // A double-click as the system delivers it: the first click, then the double-click event.
    static void doubleClick(QTreeView* list, int row) {
        const QPoint point = pointOf(list, row);
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, point);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, point);
    }

    // Shows the window and makes it the active one, as the user's window is: shortcuts reach it.
    static bool activate(QWidget* w) {
        w->show();
        w->activateWindow();
        return QTest::qWaitForWindowActive(w);
    }

    // The title as the desktop shows it, the unsaved marker "*" included.
    static QString shownTitle(QWidget* w) {
        return w->windowHandle() ? w->windowHandle()->title() : QString();
    }
    // Every control of a design window that is not a child of another control, by name.
    static QList<QWidget*> namedControls(QWidget* page) {
        QList<QWidget*> controls;
        for (QWidget* c : page->findChildren<QWidget*>()) {
            if (c->objectName().isEmpty() || c->objectName().startsWith(QLatin1String("qt_"))) continue;
            if (!c->isVisibleTo(page)) continue;
            controls.append(c);
        }
        return controls;
    }

    QTemporaryDir m_dir;
    std::unique_ptr<ScriptedUi> m_ui = std::make_unique<ScriptedUi>();
    TestPrinter m_printer;
    PreviewCountingApplication m_app{m_printer, *m_ui, gui::folders(m_dir.path()),
                                     gui::settingsFile(m_dir.path())};
    std::unique_ptr<frmTool> m_tool;
};

void tst_frmVHL::initTestCase() {
    QVERIFY(gui::useProgramFolder(m_dir.path()));
    m_tool = std::make_unique<frmTool>(m_app);
    QVERIFY(m_tool->zStartUp());
}

void tst_frmVHL::init() {
    m_ui->startOver();
    // Each test's windows cascade from the main window again, so none starts so far along that
    // it must be fitted to the screen.
    m_tool->cascade() = Cascade();
}

void tst_frmVHL::cleanup() {
    for (frmVHL* w : gui::designWindows(m_app))
        delete w;
    QCOMPARE(m_ui->unscripted, 0);
}

void tst_frmVHL::cleanupTestCase() {
    gui::discardWindows(m_app);
    m_tool.reset();
}

void tst_frmVHL::newWindowShowsTheDefaultDesign() {
    frmVHL* w = newVehicle();
    gui::grab(w, QStringLiteral("frmVHL-equipment"));
    auto* tabs = child<QTabWidget>(w, "tabVhl");
    QCOMPARE(tabs->count(), 2);
    QCOMPARE(tabs->tabText(0), QStringLiteral("Design"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Equipment"));
    QCOMPARE(tabs->currentIndex(), 1);
    tabs->setCurrentIndex(0);
    QCoreApplication::processEvents();
    gui::grab(w, QStringLiteral("frmVHL-design"));
    // Whole on a 1366x768 screen, with room for the frame and a panel.
    QVERIFY2(w->width() <= 1366 && w->height() <= 700,
             qPrintable(QStringLiteral("%1x%2").arg(w->width()).arg(w->height())));

    QCOMPARE(shownTitle(w), QStringLiteral("Untitled"));
    QCOMPARE(child<QComboBox>(w, "CmboType")->currentText(), QStringLiteral("Tracked"));
    QCOMPARE(child<QComboBox>(w, "CmboBase")->currentText(), QStringLiteral("Inner Sphere"));
    QCOMPARE(child<QComboBox>(w, "CmboLevel")->currentText(), QStringLiteral("Level 1"));
    QCOMPARE(child<QComboBox>(w, "CmboLevel")->count(), 3);
    QCOMPARE(child<QComboBox>(w, "CmboEng")->currentText(), QStringLiteral("ICE/Turbine Engine"));
    QCOMPARE(child<QComboBox>(w, "CmboEng")->count(), 2);
    QCOMPARE(child<QComboBox>(w, "CmboArm")->currentText(), QStringLiteral("Normal"));
    QVERIFY(!child<QCheckBox>(w, "CBoxTurret")->isChecked());
    QCOMPARE(child<QCheckBox>(w, "CBoxTurret")->text(), QStringLiteral("Has Turret"));

    // Tracked, 5 tons, cruise 1: rating 5 weighs 0.5, twice that as ICE/Turbine; structure
    // 5/10; controls 5/20 up to the half ton; total 2 of 5.
    const QList<QPair<const char*, const char*>> labels = {
        {"LTons", "5"},    {"LInternal", "0.5"}, {"LCruise", "1"},   {"LFlank", "2"},
        {"LEngTons", "1"}, {"LControls", "0.5"}, {"LLiftEQ", "0"},   {"LPowerAmp", "0"},
        {"LArm", "0"},     {"LArmTons", "0"},    {"LHS", "0"},       {"LHSTons", "0"},
        {"LTurTons", "0"}, {"LActualTons", "2"}, {"LFreeTons", "3"}, {"LFInt", "1"},
        {"LRInt", "1"},    {"LLint", "1"},       {"LRearInt", "1"},  {"LTInt", "0"}};
    for (const auto& [name, value] : labels)
        QCOMPARE(gui::text(w, name), QLatin1String(value));

    QVERIFY(shown(w, "pnlGround"));
    QVERIFY(!shown(w, "pnlVTOL"));
    QVERIFY(shown(w, "PButAddATon"));
    for (const char* name : {"PButAddATon", "PButCost", "PButStats", "PButReset", "PButPrint", "PButSave",
                             "PButAdd", "PButDelete", "PButAddAmmo"})
        QVERIFY2(child<QPushButton>(w, name), name);

    auto* selected = child<QTreeView>(w, "lvSelected");
    auto* avail = child<QTreeView>(w, "lvAvail");
    QCOMPARE(rows(selected), 0);
    QVERIFY(rows(avail) > 0);
    QStringList captions;
    for (int c = 0; c < selected->model()->columnCount(); ++c)
        captions.append(selected->model()->headerData(c, Qt::Horizontal).toString());
    QCOMPARE(captions, selectedCaptions());
    QCOMPARE(avail->model()->columnCount(), availableCaptions().size());
}

// Every figure the window shows is a row of the table of figures, with the table's caption at
// its left and the table's text in it, and the window shows no read-out the table lacks.
void tst_frmVHL::valueRowsAreTheFigures() {
    frmVHL* w = newVehicle();
    w->sheet().CBoxTurret_Click(true);
    w->zRefresh();
    QStringList unlisted;
    for (QLabel* label : w->valueLabels())
        if (!DesignFigures::byControl(label->objectName())) unlisted.append(label->objectName());
    QVERIFY2(unlisted.isEmpty(), qPrintable(unlisted.join(u' ')));
    using Place = DesignFigure::Place;
    for (const DesignFigure& figure : DesignFigures::all()) {
        if (figure.place == Place::State) continue;
        auto* control = w->findChild<QWidget*>(QLatin1String(figure.control));
        QVERIFY2(control, figure.control);
        if (auto* label = qobject_cast<QLabel*>(control)) {
            QVERIFY2(w->valueLabels().contains(label), figure.control);
            QCOMPARE(label->text(), figure.text(w->sheet()));
        }
        if (figure.place == Place::GroundDiagram || figure.place == Place::VtolDiagram) continue;
        if (auto* box = qobject_cast<QCheckBox*>(control)) {
            QCOMPARE(box->text(), figure.caption);
            continue;
        }
        auto* grid = qobject_cast<QGridLayout*>(control->parentWidget()->layout());
        QVERIFY2(grid, figure.control);
        int row = -1, column = -1, rows = 0, columns = 0;
        grid->getItemPosition(grid->indexOf(control), &row, &column, &rows, &columns);
        auto* caption = qobject_cast<QLabel*>(grid->itemAtPosition(row, 0)->widget());
        QVERIFY2(caption, figure.control);
        QCOMPARE(caption->text(), figure.caption + u':');
    }
}

void tst_frmVHL::tonnageSpeedAndEngine() {
    frmVHL* w = newVehicle();
    gui::step(w, "scrlTons", false); // already at the floor of 5 tons
    QCOMPARE(gui::text(w, "LTons"), QStringLiteral("5"));
    gui::step(w, "scrlTons", true, 9);
    gui::step(w, "scrlSpeed", true, 3);

    // 50 tons at cruise 4: rating 200 weighs 8.5, 17 as ICE/Turbine; flank 4 + 2; structure
    // 5 (5 points a location), controls 2.5; total 24.5 of 50.
    QCOMPARE(gui::text(w, "LTons"), QStringLiteral("50"));
    QCOMPARE(gui::text(w, "LCruise"), QStringLiteral("4"));
    QCOMPARE(gui::text(w, "LFlank"), QStringLiteral("6"));
    QCOMPARE(gui::text(w, "LEngTons"), QStringLiteral("17"));
    QCOMPARE(gui::text(w, "LInternal"), QStringLiteral("5"));
    QCOMPARE(gui::text(w, "LFInt"), QStringLiteral("5"));
    QCOMPARE(gui::text(w, "LControls"), QStringLiteral("2.5"));
    QCOMPARE(gui::text(w, "LActualTons"), QStringLiteral("24.5"));
    QCOMPARE(gui::text(w, "LFreeTons"), QStringLiteral("25.5"));
    QVERIFY(!w->sheet().wSaved());

    // Fusion: 8.5 + 4.25 = 12.75; total 20.25, free 29.75.
    gui::choose(w, "CmboEng", 1);
    QCOMPARE(gui::text(w, "LEngTons"), QStringLiteral("12.75"));
    QCOMPARE(gui::text(w, "LHS"), QStringLiteral("10"));
    QCOMPARE(gui::text(w, "LHSTons"), QStringLiteral("0"));
    QCOMPARE(gui::text(w, "LFreeTons"), QStringLiteral("29.75"));

    // The speed arrow down at cruise 1 keeps 1 (rating 50 is allowed).
    gui::step(w, "scrlSpeed", false, 4);
    QCOMPARE(gui::text(w, "LCruise"), QStringLiteral("1"));
    QCOMPARE(gui::text(w, "LFlank"), QStringLiteral("2"));
}

void tst_frmVHL::switchingToVtolShowsItsDiagram() {
    frmVHL* w = newVehicle();
    gui::step(w, "scrlTons", true, 11);
    gui::choose(w, "CmboEng", 1);
    child<QCheckBox>(w, "CBoxTurret")->click();
    QVERIFY(child<QCheckBox>(w, "CBoxTurret")->isChecked());

    gui::choose(w, "CmboType", 3);
    child<QTabWidget>(w, "tabVhl")->setCurrentIndex(0);
    gui::grab(w, QStringLiteral("frmVHL-vtol"));

    QVERIFY(shown(w, "pnlVTOL"));
    QVERIFY(!shown(w, "pnlGround"));
    QVERIFY(!shown(w, "CBoxTurret"));
    QVERIFY(!child<QCheckBox>(w, "CBoxTurret")->isChecked());
    QVERIFY(!shown(w, "PButAddATon"));
    QCOMPARE(child<QComboBox>(w, "CmboEng")->currentText(), QStringLiteral("Fusion Engine"));
    // 5-ton VTOL at cruise 11: offset 50, rating 5 weighs 0.5, as Fusion 0.75; flank 17;
    // structure, controls and lift 0.5 each: 2.25 of 5.
    QCOMPARE(gui::text(w, "LTons"), QStringLiteral("5"));
    QCOMPARE(gui::text(w, "LCruise"), QStringLiteral("11"));
    QCOMPARE(gui::text(w, "LFlank"), QStringLiteral("17"));
    QCOMPARE(gui::text(w, "LEngTons"), QStringLiteral("0.75"));
    QCOMPARE(gui::text(w, "LLiftEQ"), QStringLiteral("0.5"));
    QCOMPARE(gui::text(w, "LFreeTons"), QStringLiteral("2.75"));
    for (int i = 0; i < 4; ++i)
        QCOMPARE(gui::text(w, qPrintable(QStringLiteral("LIntVTOL%1").arg(i))), QStringLiteral("1"));

    // The rotor takes at most 2 points; one side arrow sets both sides.
    gui::step(w, "scrlVTOLRotor", true, 3);
    gui::step(w, "scrlVTOLSide", true, 2);
    QCOMPARE(gui::text(w, "LArmVTOL3"), QStringLiteral("2"));
    QCOMPARE(gui::text(w, "LArmVTOL1"), QStringLiteral("2"));
    QCOMPARE(gui::text(w, "LArmVTOL2"), QStringLiteral("2"));
    QCOMPARE(gui::text(w, "LArm"), QStringLiteral("6"));
    QCOMPARE(gui::text(w, "LArmTons"), QStringLiteral("0.5"));
}

void tst_frmVHL::tabChangeHidesTheButtonsBelowTheTabs() {
    frmVHL* w = newVehicle();
    auto* tabs = child<QTabWidget>(w, "tabVhl");
    tabs->setCurrentIndex(0);
    for (const char* name : {"PButReset", "PButPrint", "PButSave"})
        QVERIFY2(shown(w, name), name);
    tabs->setCurrentIndex(1);
    for (const char* name : {"PButReset", "PButPrint", "PButSave"})
        QVERIFY2(!shown(w, name), name);
    QCOMPARE(w->sheet().tabVhl(), 1);
}

void tst_frmVHL::nameEditSetsTitleAndCloseAsks() {
    QPointer<frmVHL> w = newVehicle();
    auto* name = child<QLineEdit>(w, "TName");
    QTest::keyClicks(name, QStringLiteral("Hunter <b>"));
    QCOMPARE(shownTitle(w), QStringLiteral("Hunter <b>*"));
    QVERIFY(!w->sheet().wSaved());

    m_ui->answer(MsgAnswer::No);
    QVERIFY(w->close());
    QCOMPARE(m_ui->messages.size(), 1);
    QCOMPARE(m_ui->messages.at(0).title, QStringLiteral("Save me?"));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
}

// Qt reads "[*]" in a title as the place of a modified marker; a name is shown as typed, followed
// by the marker of the unsaved design.
void tst_frmVHL::titleShowsTheNameExactlyAsTyped() {
    frmVHL* w = newVehicle();
    auto* name = child<QLineEdit>(w, "TName");
    for (const QString& typed :
         {QStringLiteral("Tank [*] Mk2"), QStringLiteral("[*][*] x [*]"), QStringLiteral("Hunter <b>")}) {
        name->clear();
        QTest::keyClicks(name, typed);
        QVERIFY(w->windowHandle());
        QCOMPARE(w->windowHandle()->title(), typed + QStringLiteral("*"));
    }
    w->sheet().setWSaved(true);
}

void tst_frmVHL::resetReturnsToTheDefaults() {
    frmVHL* w = newVehicle();
    QTest::keyClicks(child<QLineEdit>(w, "TName"), QStringLiteral("Scout"));
    gui::step(w, "scrlTons", true, 3);
    gui::step(w, "scrlFArm", true, 5);
    gui::choose(w, "CmboLevel", 1);
    gui::choose(w, "CmboArm", 1);
    QCOMPARE(gui::text(w, "LArm"), QStringLiteral("5"));
    child<QTabWidget>(w, "tabVhl")->setCurrentIndex(0);

    child<QPushButton>(w, "PButReset")->click();
    QCOMPARE(child<QLineEdit>(w, "TName")->text(), QString());
    QCOMPARE(shownTitle(w), QStringLiteral("Untitled"));
    QCOMPARE(gui::text(w, "LTons"), QStringLiteral("5"));
    QCOMPARE(gui::text(w, "LFArm"), QStringLiteral("0"));
    QCOMPARE(gui::text(w, "LArm"), QStringLiteral("0"));
    QCOMPARE(child<QComboBox>(w, "CmboLevel")->currentText(), QStringLiteral("Level 1"));
    QCOMPARE(child<QComboBox>(w, "CmboArm")->currentText(), QStringLiteral("Normal"));
    QCOMPARE(child<QComboBox>(w, "CmboArm")->count(), 1);
    QCOMPARE(gui::text(w, "LFreeTons"), QStringLiteral("3"));
}

// A click on a real header section sorts by the text of that column, ascending, letter case
// ignored; a second click keeps the order. The rows come from a small catalogue.
void tst_frmVHL::headerClickSortsAndReverses() {
    auto row = [](const char* name, const char* ton) {
        return CatalogueRow{"1", name, "Energy", "3", "5", "-", "3", "6", "9", ton, "1", "-", "8", "1000"};
    };
    const CatalogueTable shipped = m_app.weapons().astrISWpns;
    m_app.weapons().astrISWpns = {row("laser b", "10"),   row("Zeus", "2"),   row("Laser A", "0.5"),
                                  row("autocannon", "1"), row("flamer", "1"), row("LASER B", "12")};
    frmVHL* w = newVehicle();
    m_app.weapons().astrISWpns = shipped;

    auto* avail = child<QTreeView>(w, "lvAvail");
    auto clickHeader = [avail](int column) {
        QHeaderView* header = avail->header();
        const int x = header->sectionViewportPosition(column) + header->sectionSize(column) / 2;
        QVERIFY(x < header->viewport()->width());
        QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, QPoint(x, header->height() / 2));
    };
    auto shown = [avail](int column) {
        QStringList texts;
        for (int i = 0; i < rows(avail); ++i)
            texts.append(cell(avail, i, column));
        return texts;
    };

    clickHeader(0);
    QCOMPARE(shown(0), (QStringList{"autocannon", "flamer", "Laser A", "laser b", "LASER B", "Zeus"}));
    QCOMPARE(avail->header()->sortIndicatorSection(), 0);
    // A number column sorts by the number, "2" before "10"; equal numbers keep their order; a
    // second click reverses, and the header shows which way.
    clickHeader(AvailCol::Tonnage);
    QCOMPARE(shown(AvailCol::Tonnage), (QStringList{"0.5", "1", "1", "2", "10", "12"}));
    QCOMPARE(shown(0), (QStringList{"Laser A", "autocannon", "flamer", "Zeus", "laser b", "LASER B"}));
    QVERIFY(avail->header()->isSortIndicatorShown());
    QCOMPARE(avail->header()->sortIndicatorSection(), AvailCol::Tonnage);
    QCOMPARE(avail->header()->sortIndicatorOrder(), Qt::AscendingOrder);
    clickHeader(AvailCol::Tonnage);
    QCOMPARE(shown(AvailCol::Tonnage), (QStringList{"12", "10", "2", "1", "1", "0.5"}));
    QCOMPARE(shown(0), (QStringList{"LASER B", "laser b", "Zeus", "autocannon", "flamer", "Laser A"}));
    QCOMPARE(avail->header()->sortIndicatorOrder(), Qt::DescendingOrder);
    // Numbers stand right-aligned, words left.
    const auto aligned = [avail](int column) {
        return Qt::Alignment(avail->model()->index(0, column).data(Qt::TextAlignmentRole).toInt()) &
               Qt::AlignHorizontal_Mask;
    };
    QCOMPARE(aligned(AvailCol::Tonnage), Qt::AlignRight);
    QCOMPARE(aligned(0), Qt::AlignLeft);
}

void tst_frmVHL::walkOfATurretMissileCarrier() {
    frmVHL* w = newVehicle();
    child<QTabWidget>(w, "tabVhl")->setCurrentIndex(0);
    gui::step(w, "scrlTons", true, 9);
    gui::step(w, "scrlSpeed", true, 3);
    child<QCheckBox>(w, "CBoxTurret")->click();
    child<QPushButton>(w, "PButAddATon")->click();
    child<QPushButton>(w, "PButAddATon")->click();
    gui::step(w, "scrlFArm", true);

    // Two tons of armour with a turret: front 4, turret and the others 3, twice; one more
    // point in front: 33 points need 2.0625 tons, up to the half ton 2.5.
    QCOMPARE(gui::text(w, "LFArm"), QStringLiteral("9"));
    QCOMPARE(gui::text(w, "LTArm"), QStringLiteral("6"));
    QCOMPARE(gui::text(w, "LLArm"), QStringLiteral("6"));
    QCOMPARE(gui::text(w, "LRArm"), QStringLiteral("6"));
    QCOMPARE(gui::text(w, "LRearArm"), QStringLiteral("6"));
    QCOMPARE(gui::text(w, "LArm"), QStringLiteral("33"));
    QCOMPARE(gui::text(w, "LArmTons"), QStringLiteral("2.5"));
    QCOMPARE(gui::text(w, "LTInt"), QStringLiteral("5"));
    // 2.5 armour + 17 engine + 2.5 controls + 5 structure.
    QCOMPARE(gui::text(w, "LActualTons"), QStringLiteral("27"));
    QCOMPARE(gui::text(w, "LFreeTons"), QStringLiteral("23"));

    child<QTabWidget>(w, "tabVhl")->setCurrentIndex(1);
    auto* avail = child<QTreeView>(w, "lvAvail");
    const QModelIndexList found = rowsNamed(avail, QStringLiteral("LRM 10"));
    QCOMPARE(found.size(), 1);
    avail->setCurrentIndex(found.first());
    m_ui->chooseLocation(QStringLiteral("Turret"));
    m_ui->typeAmount(QStringLiteral("2"));
    child<QPushButton>(w, "PButAdd")->click();
    gui::grab(w, QStringLiteral("frmVHL-equipment-lrm"));

    QCOMPARE(m_ui->locationRequests.size(), 1);
    QCOMPARE(m_ui->locationRequests.at(0).itemName, QStringLiteral("LRM 10"));
    QCOMPARE(m_ui->locationRequests.at(0).locations,
             (QStringList{"Front Side", "Right Side", "Left Side", "Rear Side", "Turret"}));
    QCOMPARE(m_ui->amountRequests.size(), 1);
    QCOMPARE(m_ui->amountRequests.at(0).caption, QStringLiteral("Add Ammo"));
    QCOMPARE(m_ui->amountRequests.at(0).description,
             QStringLiteral("Tons of ammunition for LRM 10 (12 shots a ton)"));

    auto* selected = child<QTreeView>(w, "lvSelected");
    QCOMPARE(rows(selected), 2);
    const int launcher = 0;
    QCOMPARE(cell(selected, launcher, 0), QStringLiteral("LRM 10"));
    QCOMPARE(cell(selected, launcher, SelCol::Location), QStringLiteral("Turret"));
    // Combat value of a missile: 90 + 50 tons x heat 4.
    QCOMPARE(cell(selected, launcher, SelCol::CV), QStringLiteral("290"));
    const int ammo = 1;
    QCOMPARE(cell(selected, ammo, 0), QStringLiteral("LRM 10 ammo"));
    QCOMPARE(cell(selected, ammo, SelCol::Type), QStringLiteral("Ammo"));
    QCOMPARE(cell(selected, ammo, SelCol::Tonnage), QStringLiteral("2"));
    QCOMPARE(cell(selected, ammo, SelCol::Shots), QStringLiteral("24"));
    QCOMPARE(cell(selected, ammo, SelCol::Location), QStringLiteral("Body"));

    // Turret: a tenth of the 5 turret tons, up to the half ton. Items 5 + 2. No energy
    // weapons on ICE/Turbine: no heat sinks, no amplifiers. 27 + 7 + 0.5 = 34.5 of 50.
    QCOMPARE(gui::text(w, "LTurTons"), QStringLiteral("0.5"));
    QCOMPARE(gui::text(w, "LHS"), QStringLiteral("0"));
    QCOMPARE(gui::text(w, "LHSTons"), QStringLiteral("0"));
    QCOMPARE(gui::text(w, "LPowerAmp"), QStringLiteral("0"));
    QCOMPARE(gui::text(w, "LEngTons"), QStringLiteral("17"));
    QCOMPARE(gui::text(w, "LArmTons"), QStringLiteral("2.5"));
    QCOMPARE(gui::text(w, "LControls"), QStringLiteral("2.5"));
    QCOMPARE(gui::text(w, "LInternal"), QStringLiteral("5"));
    QCOMPARE(gui::text(w, "LLiftEQ"), QStringLiteral("0"));
    QCOMPARE(gui::text(w, "LActualTons"), QStringLiteral("34.5"));
    QCOMPARE(gui::text(w, "LFreeTons"), QStringLiteral("15.5"));
}

// A row the user clicks becomes the sheet's selected row; the row the sheet selects after a sort
// or a deletion is the one the view shows.
void tst_frmVHL::listSelectionFollowsTheSheetBothWays() {
    frmVHL* w = newVehicle();
    auto* avail = child<QTreeView>(w, "lvAvail");
    auto* selected = child<QTreeView>(w, "lvSelected");
    const int lrm = rowsNamed(avail, QStringLiteral("LRM 10")).first().row();
    QTest::mouseClick(avail->viewport(), Qt::LeftButton, {}, pointOf(avail, lrm));
    QCOMPARE(w->sheet().lvAvailIndex(), lrm);

    const QPoint tonnage(avail->header()->sectionViewportPosition(AvailCol::Tonnage) + 5,
                         avail->header()->height() / 2);
    QTest::mouseClick(avail->header()->viewport(), Qt::LeftButton, {}, tonnage);
    QVERIFY(w->sheet().lvAvailIndex() != lrm); // LRM 10 moved with the sort
    QCOMPARE(shownRow(avail), w->sheet().lvAvailIndex());
    QCOMPARE(cell(avail, shownRow(avail), 0), QStringLiteral("LRM 10"));

    for (const char* name : {"Small Laser", "Medium Laser", "Large Laser"}) {
        avail->setCurrentIndex(rowsNamed(avail, QLatin1String(name)).first());
        m_ui->chooseLocation(QStringLiteral("Front Side"));
        child<QPushButton>(w, "PButAdd")->click();
    }
    QCOMPARE(rows(selected), 3);
    QTest::mouseClick(selected->viewport(), Qt::LeftButton, {}, pointOf(selected, 1));
    QCOMPARE(w->sheet().lvSelectedIndex(), 1);
    child<QPushButton>(w, "PButDelete")->click();
    // The row that moved into the deleted one's place is selected, in the sheet and on screen.
    QCOMPARE(w->sheet().lvSelectedIndex(), 1);
    QCOMPARE(shownRow(selected), 1);
    QCOMPARE(cell(selected, 1, 0), QStringLiteral("Large Laser"));
    child<QPushButton>(w, "PButDelete")->click();
    QCOMPARE(w->sheet().lvSelectedIndex(), -1);
    QCOMPARE(shownRow(selected), -1);
    QCOMPARE(rows(selected), 1);
}

void tst_frmVHL::doubleClicksAddAndRelocate() {
    frmVHL* w = newVehicle();
    auto* avail = child<QTreeView>(w, "lvAvail");
    auto* selected = child<QTreeView>(w, "lvSelected");
    const int laser = rowsNamed(avail, QStringLiteral("Medium Laser")).first().row();
    m_ui->chooseLocation(QStringLiteral("Left Side"));
    doubleClick(avail, laser);
    QCOMPARE(rows(selected), 1);
    QCOMPARE(cell(selected, 0, 0), QStringLiteral("Medium Laser"));
    QCOMPARE(cell(selected, 0, SelCol::Location), QStringLiteral("Left Side"));

    m_ui->chooseLocation(QStringLiteral("Rear Side"));
    doubleClick(selected, 0);
    QCOMPARE(m_ui->locationRequests.size(), 2);
    QCOMPARE(m_ui->locationRequests.last().itemName, QStringLiteral("Medium Laser"));
    QCOMPARE(cell(selected, 0, SelCol::Location), QStringLiteral("Rear Side"));
}

// Only a damaged stored design can give the rules a value they cannot work with: at a tonnage
// of 0 no cruising speed reaches an engine rating of 5. The action that meets it is reported
// and the window stays usable.
void tst_frmVHL::failingActionIsReportedNotFatal() {
    frmVHL* w = newVehicle();
    w->sheet().setLTons(NumValue(0));
    w->sheet().setWTonnage(0);
    gui::step(w, "scrlSpeed", true);
    QCOMPARE(m_ui->messages.size(), 1);
    QCOMPARE(m_ui->messages.first().text, QStringLiteral("Bad call in 'scrlSpeed'. Error (6) : Overflow"));
    QCOMPARE(m_ui->messages.first().title, Program::applicationTitle());
    QCOMPARE(gui::text(w, "LTons"), QStringLiteral("0"));

    w->sheet().setLTons(NumValue(10));
    w->sheet().setWTonnage(10);
    gui::step(w, "scrlTons", true);
    QCOMPARE(gui::text(w, "LTons"), QStringLiteral("15"));
    QCOMPARE(m_ui->messages.size(), 1);
}

// An unsaved, named design whose closing fails while it asks "Save me?". The failure is reported
// under the window's name and the window stays open with its design; the program runs on.
void tst_frmVHL::failureWhileClosingKeepsTheWindow() {
    QPointer<frmVHL> w = newVehicle();
    QTest::keyClicks(child<QLineEdit>(w, "TName"), QStringLiteral("Hunter"));
    m_ui->onMessage = [](const ScriptedUi::Message& message) {
        if (message.title == QLatin1String("Save me?"))
            throw KError(KError::TypeMismatch, QStringLiteral("Type mismatch"));
    };

    QVERIFY(!w->close());
    m_ui->onMessage = nullptr;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w && w->isVisible());
    QCOMPARE(m_ui->messages.size(), 2);
    QCOMPARE(m_ui->messages.at(0).title, QStringLiteral("Save me?"));
    QCOMPARE(m_ui->messages.at(1).text, QStringLiteral("Bad call in 'frmVHL'. Error (13) : Type mismatch"));
    QCOMPARE(m_ui->messages.at(1).title, Program::applicationTitle());
    QCOMPARE(child<QLineEdit>(w, "TName")->text(), QStringLiteral("Hunter"));

    // The user can still let the design go.
    m_ui->answer(MsgAnswer::No);
    QVERIFY(w->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!w);
}

// Escape or the close button on "Save me?" chose nothing: the window stays with its design.
void tst_frmVHL::dismissedSaveQuestionKeepsTheDesign() {
    QPointer<frmVHL> w = newVehicle();
    gui::step(w, "scrlTons", true, 2);
    QTest::keyClicks(child<QLineEdit>(w, "TName"), QStringLiteral("Scout"));

    m_ui->answer(MsgAnswer::Dismissed);
    QVERIFY(!w->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w && w->isVisible());
    QCOMPARE(m_ui->messages.size(), 1);
    QCOMPARE(m_ui->messages.at(0).title, QStringLiteral("Save me?"));
    QCOMPARE(shownTitle(w), QStringLiteral("Scout*"));
    QCOMPARE(gui::text(w, "LTons"), QStringLiteral("15"));
    QVERIFY(!w->sheet().wSaved());
}

// The real box, answered by a zero-timer once it shows: Escape and the close button keep the
// window, the No button discards the design.
void tst_frmVHL::realSaveQuestion_data() {
    QTest::addColumn<QString>("how");
    QTest::addColumn<bool>("closes");
    // clang-format off
    QTest::newRow("Escape")       << "escape"       << false;
    QTest::newRow("close button") << "close button" << false;
    QTest::newRow("No")           << "no"           << true;
    // clang-format on
}

void tst_frmVHL::realSaveQuestion() {
    QFETCH(QString, how);
    QFETCH(bool, closes);
    QPointer<frmVHL> w = newVehicle();
    QTest::keyClicks(child<QLineEdit>(w, "TName"), QStringLiteral("Scout"));

    QtUserInterface real(m_app.vehicles().list(), m_app.loadedWindows());
    m_ui->passTo(&real);
    QString asked;
    bool stuck = false;
    QTimer answer;
    answer.setInterval(0);
    connect(&answer, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) return;
        answer.stop();
        asked = box->windowTitle();
        gui::grab(box, QStringLiteral("save-me"));
        if (how == QLatin1String("escape"))
            QTest::keyClick(box, Qt::Key_Escape);
        else if (how == QLatin1String("close button"))
            box->close();
        else
            box->button(QMessageBox::No)->click();
        // A box that stayed up would hold the test for ever.
        if (box->isVisible()) {
            stuck = true;
            box->done(QMessageBox::No);
        }
    });
    answer.start();
    const bool closed = w->close();
    answer.stop();
    m_ui->passTo(nullptr);

    QVERIFY(!stuck);
    QCOMPARE(asked, QStringLiteral("Save me?"));
    QCOMPARE(closed, closes);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(w.isNull(), closes);
    if (w) QCOMPARE(shownTitle(w), QStringLiteral("Scout*"));
}

// Tonnage, speed and every armour location step from the keyboard: the spin control takes the
// focus, Up and Down step once, Page Up and Page Down five times; each key press is one undo step.
void tst_frmVHL::keysStepTheReadouts() {
    frmVHL* w = newVehicle();
    child<QTabWidget>(w, "tabVhl")->setCurrentIndex(0);
    QVERIFY(activate(w));
    auto* tons = child<SpinArrows>(w, "scrlTons");
    QCOMPARE(tons->focusPolicy(), Qt::StrongFocus);
    for (QToolButton* arrow : {tons->upButton(), tons->downButton()})
        QVERIFY(arrow->width() >= 16 && arrow->height() >= 16);

    QTest::keyClick(tons, Qt::Key_Up);
    QCOMPARE(gui::text(w, "LTons"), QStringLiteral("10"));
    QTest::keyClick(tons, Qt::Key_PageUp);
    QCOMPARE(gui::text(w, "LTons"), QStringLiteral("35"));
    QTest::keyClick(tons, Qt::Key_Down);
    QCOMPARE(gui::text(w, "LTons"), QStringLiteral("30"));
    QTest::keyClick(tons, Qt::Key_PageDown);
    QCOMPARE(gui::text(w, "LTons"), QStringLiteral("5"));
    QVERIFY(w->undo());
    QCOMPARE(gui::text(w, "LTons"), QStringLiteral("30"));

    QTest::keyClick(child<SpinArrows>(w, "scrlSpeed"), Qt::Key_Up);
    QCOMPARE(gui::text(w, "LCruise"), QStringLiteral("2"));
    for (const char* spin : {"scrlFArm", "scrlLArm", "scrlTArm", "scrlRearArm"}) {
        auto* arrows = child<SpinArrows>(w, spin);
        QVERIFY2(arrows, spin);
        QTest::keyClick(arrows, Qt::Key_Up);
    }
    // Front, both sides (one control), rear; the turret location waits for a turret.
    QCOMPARE(gui::text(w, "LFArm"), QStringLiteral("1"));
    QCOMPARE(gui::text(w, "LLArm"), QStringLiteral("1"));
    QCOMPARE(gui::text(w, "LRArm"), QStringLiteral("1"));
    QCOMPARE(gui::text(w, "LRearArm"), QStringLiteral("1"));

    // Tab reaches the tonnage right after the name.
    child<QLineEdit>(w, "TName")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QCOMPARE(QApplication::focusWidget(), tons);
    w->sheet().setWSaved(true);
}

// Enter on a row of the available list adds it as a double-click does; the new row is selected
// and in view; Delete removes the selected carried row as "&Delete" does.
void tst_frmVHL::listKeysDeleteAndAdd() {
    frmVHL* w = newVehicle();
    QVERIFY(activate(w));
    auto* avail = child<QTreeView>(w, "lvAvail");
    auto* selected = child<QTreeView>(w, "lvSelected");
    const QModelIndexList laser = rowsNamed(avail, QStringLiteral("Medium Laser"));
    QCOMPARE(laser.size(), 1);
    avail->setCurrentIndex(laser.first());
    m_ui->chooseLocation(QStringLiteral("Front Side"));
    m_ui->chooseLocation(QStringLiteral("Rear Side"));
    QTest::keyClick(avail, Qt::Key_Return);
    QTest::keyClick(avail, Qt::Key_Enter, Qt::KeypadModifier);
    QCOMPARE(rows(selected), 2);
    QCOMPARE(shownRow(selected), 1);
    QCOMPARE(cell(selected, 1, SelCol::Location), QStringLiteral("Rear Side"));
    QVERIFY(selected->viewport()->rect().intersects(selected->visualRect(selected->model()->index(1, 0))));

    QTest::keyClick(selected, Qt::Key_Delete);
    QCOMPARE(rows(selected), 1);
    QCOMPARE(cell(selected, 0, SelCol::Location), QStringLiteral("Front Side"));
    w->sheet().setWSaved(true);
}

// Ctrl+Z takes a step back, Ctrl+Shift+Z and Ctrl+Y do it again, also while the name box has
// the focus; the type change that emptied the list gives it back.
void tst_frmVHL::undoAndRedoKeys() {
    frmVHL* w = newVehicle();
    QVERIFY(activate(w));
    auto* avail = child<QTreeView>(w, "lvAvail");
    avail->setCurrentIndex(rowsNamed(avail, QStringLiteral("Medium Laser")).first());
    m_ui->chooseLocation(QStringLiteral("Front Side"));
    child<QPushButton>(w, "PButAdd")->click();
    gui::choose(w, "CmboType", DesignSheet::Wheeled);
    QCOMPARE(rows(child<QTreeView>(w, "lvSelected")), 0);
    auto* name = child<QLineEdit>(w, "TName");
    name->setFocus();
    QTest::keyClicks(name, QStringLiteral("Scout"));
    QCOMPARE(shownTitle(w), QStringLiteral("Scout*"));

    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(name->text(), QString());
    QCOMPARE(shownTitle(w), QStringLiteral("Untitled*"));
    QTest::keyClick(name, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(child<QComboBox>(w, "CmboType")->currentText(), QStringLiteral("Tracked"));
    QCOMPARE(rows(child<QTreeView>(w, "lvSelected")), 1);
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(rows(child<QTreeView>(w, "lvSelected")), 0);
    // Back at the design as it was made: saved, nothing to ask on closing.
    QVERIFY(w->sheet().wSaved());
    QVERIFY(!w->canUndo());

    QTest::keyClick(w, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(rows(child<QTreeView>(w, "lvSelected")), 1);
    QVERIFY(!w->sheet().wSaved());
    QTest::keyClick(w, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(child<QComboBox>(w, "CmboType")->currentText(), QStringLiteral("Wheeled"));
    QTest::keyClick(name, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(name->text(), QStringLiteral("Scout"));
    QVERIFY(!w->canRedo());
    w->sheet().setWSaved(true);
}

// A number typed on the arrows of a read-out: the box opens over the read-out with the first
// digit, Enter steps to the number as one undo step, and a refusal says why once.
void tst_frmVHL::typedValues_data() {
    QTest::addColumn<QString>("arrows");
    QTest::addColumn<QString>("readout");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QString>("message"); // the start of the one message; none when empty
    // clang-format off
    QTest::newRow("tonnage")         << "scrlTons"    << "LTons"    << "50"   << "50" << "";
    QTest::newRow("tonnage between") << "scrlTons"    << "LTons"    << "33"   << "30" << "Tonnage goes in steps of 5";
    QTest::newRow("tonnage past")    << "scrlTons"    << "LTons"    << "120"  << "100" << "Tonnage stops at 100";
    QTest::newRow("cruise")          << "scrlSpeed"   << "LCruise"  << "9"    << "9"  << "";
    QTest::newRow("front armor")     << "scrlFArm"    << "LFArm"    << "30"   << "30" << "";
    QTest::newRow("side armor")      << "scrlLArm"    << "LRArm"    << "14"   << "14" << "";
    QTest::newRow("rear armor")      << "scrlRearArm" << "LRearArm" << "7"    << "7"  << "";
    QTest::newRow("turret armor")    << "scrlTArm"    << "LTArm"    << "3"    << "0"  << "Armor Turret stops at 0";
    QTest::newRow("not a number")    << "scrlFArm"    << "LFArm"    << "3x"   << "0"  << "Armor Front takes a whole number";
    // clang-format on
}

void tst_frmVHL::typedValues() {
    QFETCH(QString, arrows);
    QFETCH(QString, readout);
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QFETCH(QString, message);
    frmVHL* w = newVehicle();
    child<QTabWidget>(w, "tabVhl")->setCurrentIndex(0);
    QVERIFY(activate(w));
    auto* spin = w->findChild<SpinArrows*>(arrows);
    auto* label = w->findChild<QLabel*>(readout);
    QVERIFY(spin && label);
    QCOMPARE(spin->toolTip(), ReadoutEditor::hint());
    spin->setFocus();
    QTest::keyClicks(spin, typed.left(1));
    QLineEdit* box =
        QApplication::focusWidget() ? qobject_cast<QLineEdit*>(QApplication::focusWidget()) : nullptr;
    QVERIFY(box && box->isVisible());
    QTest::keyClicks(box, typed.mid(1));
    QCOMPARE(box->text(), typed);
    QTest::keyClick(box, Qt::Key_Return);
    QVERIFY(!box->isVisible());
    QCOMPARE(QApplication::focusWidget(), spin);
    QCOMPARE(label->text(), shown);
    QCOMPARE(m_ui->messages.size(), message.isEmpty() ? 0 : 1);
    if (!message.isEmpty())
        QVERIFY2(m_ui->messages.at(0).text.startsWith(message), qPrintable(m_ui->messages.at(0).text));
    // However many steps it took, one undo takes it back.
    if (shown != QStringLiteral("0") && w->canUndo()) {
        QVERIFY(w->undo());
        QVERIFY(!w->canUndo());
        QVERIFY(w->sheet().wSaved());
    }
    QVERIFY(!w->canUndo());
    w->sheet().setWSaved(true);
}

// Double-click and F2 open the box with the value selected; Escape, leaving the box and an arrow
// keep the value; thirty points typed are thirty points and one step.
void tst_frmVHL::typedArmourAndEscape() {
    frmVHL* w = newVehicle();
    child<QTabWidget>(w, "tabVhl")->setCurrentIndex(0);
    QVERIFY(activate(w));
    auto* front = child<QLabel>(w, "LFArm");
    auto* box = child<QLineEdit>(w, "LFArmEdit");
    QVERIFY(box && !box->isVisible());
    QCOMPARE(front->toolTip(), ReadoutEditor::hint());
    QTest::mouseDClick(front, Qt::LeftButton);
    QVERIFY(box->isVisible());
    QCOMPARE(box->selectedText(), QStringLiteral("0"));
    QTest::keyClicks(box, QStringLiteral("30"));
    gui::grab(w, QStringLiteral("frmVHL-typing"));
    QTest::keyClick(box, Qt::Key_Enter);
    QCOMPARE(front->text(), QStringLiteral("30"));
    QCOMPARE(gui::text(w, "LArm"), QStringLiteral("30"));
    QCOMPARE(gui::text(w, "LArmTons"), QStringLiteral("2"));

    auto* sides = child<SpinArrows>(w, "scrlLArm");
    auto* sideBox = child<QLineEdit>(w, "LLArmEdit");
    sides->setFocus();
    QTest::keyClick(sides, Qt::Key_F2);
    QVERIFY(sideBox->isVisible());
    QCOMPARE(sideBox->selectedText(), QStringLiteral("0"));
    QTest::keyClicks(sideBox, QStringLiteral("12"));
    QTest::keyClick(sideBox, Qt::Key_Escape);
    QVERIFY(!sideBox->isVisible());
    QCOMPARE(QApplication::focusWidget(), sides);
    QCOMPARE(gui::text(w, "LLArm"), QStringLiteral("0"));
    // A letter on the arrows opens nothing; leaving an open box keeps the value too.
    QTest::keyClicks(sides, QStringLiteral("x"));
    QVERIFY(!sideBox->isVisible());
    QTest::keyClicks(sides, QStringLiteral("5"));
    QVERIFY(sideBox->isVisible());
    child<QLineEdit>(w, "TName")->setFocus();
    QVERIFY(!sideBox->isVisible());
    QCOMPARE(gui::text(w, "LLArm"), QStringLiteral("0"));
    // An arrow clicked while the box is open closes it: the read-out shows the step taken, not
    // the number left in the box.
    QTest::keyClicks(sides, QStringLiteral("7"));
    QVERIFY(sideBox->isVisible());
    gui::step(w, "scrlLArm", true);
    QVERIFY(!sideBox->isVisible());
    QCOMPARE(gui::text(w, "LLArm"), QStringLiteral("1"));
    QVERIFY(m_ui->messages.isEmpty());

    QVERIFY(w->undo());
    QCOMPARE(gui::text(w, "LLArm"), QStringLiteral("0"));
    QVERIFY(w->undo());
    QCOMPARE(front->text(), QStringLiteral("0"));
    QVERIFY(!w->canUndo());
    w->sheet().setWSaved(true);
}

// The design window's Undo and Redo say which step they take, in the window's own words.
void tst_frmVHL::undoAndRedoNameTheirStep() {
    frmVHL* w = newVehicle();
    QVERIFY(activate(w));
    auto* undo = child<QAction>(w, "actUndo");
    auto* redo = child<QAction>(w, "actRedo");
    QCOMPARE(undo->text(), QStringLiteral("&Undo"));
    auto* avail = child<QTreeView>(w, "lvAvail");
    avail->setCurrentIndex(rowsNamed(avail, QStringLiteral("Medium Laser")).first());
    m_ui->chooseLocation(QStringLiteral("Front Side"));
    child<QPushButton>(w, "PButAdd")->click();
    QCOMPARE(undo->text(), QStringLiteral("&Undo Add Medium Laser"));
    gui::step(w, "scrlTons", true);
    QCOMPARE(undo->text(), QStringLiteral("&Undo Tonnage"));
    gui::choose(w, "CmboEng", DesignSheet::Fusion);
    QCOMPARE(undo->text(), QStringLiteral("&Undo Engine"));
    child<QCheckBox>(w, "CBoxTurret")->click();
    QCOMPARE(undo->text(), QStringLiteral("&Undo Turret"));
    gui::step(w, "scrlTArm", true, 2);
    QCOMPARE(undo->text(), QStringLiteral("&Undo Armor Turret"));
    child<QPushButton>(w, "PButAddATon")->click();
    QCOMPARE(undo->text(), QStringLiteral("&Undo Add-A-Ton"));
    QCOMPARE(redo->text(), QStringLiteral("&Redo"));

    QVERIFY(w->undo());
    QCOMPARE(undo->text(), QStringLiteral("&Undo Armor Turret"));
    QCOMPARE(redo->text(), QStringLiteral("&Redo Add-A-Ton"));
    // Two clicks on the turret arrows are two steps.
    QVERIFY(w->undo());
    QVERIFY(w->undo());
    QCOMPARE(redo->text(), QStringLiteral("&Redo Armor Turret"));
    QVERIFY(w->undo());
    QVERIFY(w->undo());
    QCOMPARE(undo->text(), QStringLiteral("&Undo Tonnage"));
    QCOMPARE(redo->text(), QStringLiteral("&Redo Engine"));
    QVERIFY(w->undo());
    QVERIFY(w->redo());
    QCOMPARE(redo->text(), QStringLiteral("&Redo Engine"));

    auto* carried = child<QTreeView>(w, "lvSelected");
    carried->setCurrentIndex(rowsNamed(carried, QStringLiteral("Medium Laser")).first());
    child<QPushButton>(w, "PButDelete")->click();
    QCOMPARE(undo->text(), QStringLiteral("&Undo Delete Medium Laser"));
    QCOMPARE(redo->text(), QStringLiteral("&Redo"));
    w->sheet().setWSaved(true);
}

void tst_frmVHL::closeKey() {
    frmVHL* w = newVehicle();
    QVERIFY(activate(w));
    QPointer<frmVHL> window(w);
    QTest::keyClick(w, Qt::Key_W, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(window.isNull());
}

// A larger window gives both lists the room; the diagrams and panels keep their height.
void tst_frmVHL::resizeGrowsTheLists() {
    frmVHL* w = newVehicle();
    w->show();
    auto* selected = child<QTreeView>(w, "lvSelected");
    auto* avail = child<QTreeView>(w, "lvAvail");
    auto* ground = child<QWidget>(w, "pnlGround");
    QCoreApplication::processEvents();
    const QSize listBefore = selected->size();
    const QSize availBefore = avail->size();
    const QSize groundBefore = ground->size();
    w->resize(w->width() + 200, w->height() + 150);
    QCoreApplication::processEvents();
    QVERIFY(selected->width() > listBefore.width() && selected->height() > listBefore.height());
    QVERIFY(avail->width() > availBefore.width() && avail->height() > availBefore.height());
    QCOMPARE(ground->height(), groundBefore.height());
    // It never shrinks below what shows every control.
    w->resize(100, 100);
    QVERIFY(w->width() >= w->minimumSizeHint().width());
}

void tst_frmVHL::sizeAndColumnsAreRemembered_data() {
    QTest::addColumn<QString>("keep"); // the "Save window positions" entry
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("restored");
    // clang-format off
    QTest::newRow("kept")             << ""  << "1200,800"   << true;
    QTest::newRow("kept, saying 1")   << "1" << " 1250 , 790" << true;
    QTest::newRow("not kept")         << "0" << "1200,800"   << false;
    QTest::newRow("letters")          << ""  << "wide,tall"  << false;
    QTest::newRow("one number")       << ""  << "1200"       << false;
    QTest::newRow("beyond any screen")<< ""  << "90000,800"  << false;
    QTest::newRow("negative")         << ""  << "-1200,800"  << false;
    QTest::newRow("below the least")  << ""  << "20,20"      << false;
    // clang-format on
}

void tst_frmVHL::sizeAndColumnsAreRemembered() {
    QFETCH(QString, keep);
    QFETCH(QString, stored);
    QFETCH(bool, restored);
    const QString section = QStringLiteral("DesignWindow");
    m_app.settingsStore().write(QStringLiteral("Settings"), QStringLiteral("SavePositions"), keep);
    m_app.settingsStore().remove(section, QStringLiteral("Columns"));
    m_app.settingsStore().write(section, QStringLiteral("Size"), stored);

    frmVHL* first = newVehicle();
    const QSize least = first->size();
    if (restored) {
        const QStringList wanted = stored.split(QLatin1Char(','));
        QCOMPARE(first->size(), QSize(wanted.at(0).trimmed().toInt(), wanted.at(1).trimmed().toInt()));
    } else {
        QCOMPARE(first->size(), first->sizeHint());
    }

    // Closing stores the size and the widths of every column of both lists.
    first->resize(least.width() + 40, least.height() + 30);
    auto* avail = child<QTreeView>(first, "lvAvail");
    avail->setColumnWidth(0, 222);
    const QSize closedAt = first->size();
    QVERIFY(first->close());
    const QString size = m_app.settingsStore().read(section, QStringLiteral("Size"));
    const QString columns = m_app.settingsStore().read(section, QStringLiteral("Columns"));
    if (keep == QLatin1String("0")) {
        QCOMPARE(size, stored);
        QVERIFY(columns.isEmpty());
        return;
    }
    QCOMPARE(size, QStringLiteral("%1,%2").arg(closedAt.width()).arg(closedAt.height()));
    QCOMPARE(columns.split(QLatin1Char(',')).size(), selectedCaptions().size() + availableCaptions().size());

    frmVHL* second = newVehicle();
    QCOMPARE(second->size(), closedAt);
    QCOMPARE(child<QTreeView>(second, "lvAvail")->columnWidth(0), 222);
    // A damaged column list is passed over whole.
    second->close();
    m_app.settingsStore().write(section, QStringLiteral("Columns"), QStringLiteral("120,60,x"));
    frmVHL* third = newVehicle();
    QVERIFY(child<QTreeView>(third, "lvAvail")->columnWidth(0) != 222);
    m_app.settingsStore().remove(section, QStringLiteral("Size"));
    m_app.settingsStore().remove(section, QStringLiteral("Columns"));
}

void tst_frmVHL::overweightShowsInRedAndBold() {
    frmVHL* w = newVehicle();
    auto* free = child<QLabel>(w, "LFreeTons");
    QVERIFY(!free->font().bold());
    const QColor normal = free->palette().color(QPalette::WindowText);
    QVERIFY(normal != QColor(Qt::red));
    // 5 tons with two locations of armour beyond what it can carry.
    gui::step(w, "scrlFArm", true, 40);
    gui::step(w, "scrlRearArm", true, 40);
    QVERIFY(w->sheet().LFreeTons().value() < 0);
    QVERIFY(free->font().bold());
    QCOMPARE(free->palette().color(QPalette::WindowText), QColor(Qt::red));
    while (w->sheet().LFreeTons().value() < 0)
        QVERIFY(w->undo());
    QVERIFY(!free->font().bold());
    QCOMPARE(free->palette().color(QPalette::WindowText), normal);
    w->sheet().setWSaved(true);
}

namespace {

// Fails the test on any mouse event that reaches a widget.
class NoMouse : public QObject {
public:
    int events = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
            ++events;
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }
};

// The key goes where the user's key goes: to the widget with the focus.
void press(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, int times = 1) {
    for (int i = 0; i < times; ++i) {
        QWidget* focus = QApplication::focusWidget();
        QVERIFY(focus);
        QTest::keyClick(focus, static_cast<Qt::Key>(key), modifiers);
    }
}

// Tab until the widget of that name has the focus.
void tabTo(const char* name) {
    for (int i = 0; i < 60; ++i) {
        QWidget* focus = QApplication::focusWidget();
        if (focus && focus->objectName() == QLatin1String(name)) return;
        press(Qt::Key_Tab);
    }
    QFAIL(name);
}

} // namespace

// A vehicle designed without a mouse: tonnage, type, armour, and an item with its ammunition.
void tst_frmVHL::keyboardOnlyDesign() {
    NoMouse noMouse;
    qApp->installEventFilter(&noMouse);
    m_tool->activateWindow();
    QVERIFY(activate(m_tool.get()));
    // Ctrl+N in the main window makes the design window.
    QTest::keyClick(m_tool.get(), Qt::Key_N, Qt::ControlModifier);
    QCOMPARE(gui::designWindows(m_app).size(), 1);
    frmVHL* w = gui::designWindows(m_app).first();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // The new window shows the equipment tab; Ctrl+Tab goes to the design tab.
    child<QTabWidget>(w, "tabVhl")->setFocus();
    press(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(child<QTabWidget>(w, "tabVhl")->currentIndex(), 0);

    tabTo("TName");
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("Harrier"));
    tabTo("CmboType");
    press(Qt::Key_Down); // Wheeled
    QCOMPARE(child<QComboBox>(w, "CmboType")->currentText(), QStringLiteral("Wheeled"));
    tabTo("scrlTons");
    press(Qt::Key_PageUp, Qt::NoModifier, 3); // 5 + 75 = 80, the most a wheeled vehicle takes
    press(Qt::Key_Down, Qt::NoModifier, 2);   // 70
    QCOMPARE(gui::text(w, "LTons"), QStringLiteral("70"));
    tabTo("scrlFArm");
    press(Qt::Key_PageUp, Qt::NoModifier, 2);
    tabTo("scrlLArm");
    press(Qt::Key_PageUp);
    QCOMPARE(gui::text(w, "LFArm"), QStringLiteral("10"));
    QCOMPARE(gui::text(w, "LLArm"), QStringLiteral("5"));

    press(Qt::Key_Tab, Qt::ControlModifier);
    QCOMPARE(child<QTabWidget>(w, "tabVhl")->currentIndex(), 1);
    tabTo("lvAvail");
    auto* avail = child<QTreeView>(w, "lvAvail");
    const int lrm = rowsNamed(avail, QStringLiteral("LRM 5")).first().row();
    press(Qt::Key_Home);
    press(Qt::Key_Down, Qt::NoModifier, lrm);
    QCOMPARE(avail->currentIndex().row(), lrm);
    m_ui->chooseLocation(QStringLiteral("Front Side"));
    m_ui->typeAmount(QStringLiteral("2"));
    press(Qt::Key_Return);

    auto* selected = child<QTreeView>(w, "lvSelected");
    QCOMPARE(rows(selected), 2);
    QCOMPARE(cell(selected, 0, 0), QStringLiteral("LRM 5"));
    QCOMPARE(cell(selected, 1, 0), QStringLiteral("LRM 5 ammo"));
    QCOMPARE(cell(selected, 1, SelCol::Tonnage), QStringLiteral("2"));
    QCOMPARE(m_ui->amountRequests.last().description,
             QStringLiteral("Tons of ammunition for LRM 5 (24 shots a ton)"));
    QCOMPARE(shownTitle(w), QStringLiteral("Harrier*"));
    qApp->removeEventFilter(&noMouse);
    QCOMPARE(noMouse.events, 0);
    gui::grab(w, QStringLiteral("frmVHL-keyboard"));
    w->sheet().setWSaved(true);
}

void tst_frmVHL::keysWorkOnBothTabs_data() {
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("focus");
    // clang-format off
    QTest::newRow("design, name box")          << int(DesignSheet::TabDesign)    << "TName";
    QTest::newRow("design, tonnage arrows")    << int(DesignSheet::TabDesign)    << "scrlTons";
    QTest::newRow("equipment, carried list")   << int(DesignSheet::TabEquipment) << "lvSelected";
    QTest::newRow("equipment, available list") << int(DesignSheet::TabEquipment) << "lvAvail";
    // clang-format on
}

// Every key of the design window does its work on either tab after the tabs were switched (the
// equipment tab then hides the buttons below the tabs), wherever the focus is.
void tst_frmVHL::keysWorkOnBothTabs() {
    QFETCH(int, tab);
    QFETCH(QString, focus);
    int previews = 0;
    m_app.previews = &previews;
    struct RealPreview {
        PreviewCountingApplication& app;
        ~RealPreview() { app.previews = nullptr; }
    } realPreview{m_app};
    const auto stored = [this](const QString& name) {
        RecordSet rs =
            Database::open(m_app.vehicles().strLastDB()).openRecordSet(QStringLiteral("tblVehicles"));
        for (rs.moveFirst(); !rs.eof(); rs.moveNext())
            if (rs.text(QStringLiteral("Name")) == name) return true;
        return false;
    };

    QPointer<frmVHL> w = newVehicle();
    QVERIFY(activate(w));
    auto* tabs = child<QTabWidget>(w, "tabVhl");
    auto* selected = child<QTreeView>(w, "lvSelected");
    auto* avail = child<QTreeView>(w, "lvAvail");
    const QString name = QStringLiteral("Keys ") + QLatin1String(QTest::currentDataTag()).left(20);
    // A named 20-ton design that carries a laser, on the tab under test after the tabs were switched.
    tabs->setCurrentIndex(DesignSheet::TabDesign);
    gui::step(w, "scrlTons", true, 3);
    QTest::keyClicks(child<QLineEdit>(w, "TName"), name);
    tabs->setCurrentIndex(DesignSheet::TabEquipment);
    avail->setCurrentIndex(rowsNamed(avail, QStringLiteral("Medium Laser")).first());
    m_ui->chooseLocation(QStringLiteral("Front Side"));
    child<QPushButton>(w, "PButAdd")->click();
    tabs->setCurrentIndex(tab);
    QCOMPARE(shown(w, "PButSave"), tab == DesignSheet::TabDesign);
    auto* target = child<QWidget>(w, qPrintable(focus));
    target->setFocus();
    QCOMPARE(QApplication::focusWidget(), target);

    QTest::keyClick(target, Qt::Key_S, Qt::ControlModifier);
    QVERIFY(stored(name));
    QVERIFY(w->sheet().wSaved());
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(rows(selected), 0);
    QVERIFY(!w->sheet().wSaved());
    QTest::keyClick(target, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(rows(selected), 1);
    QVERIFY(w->sheet().wSaved());
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(rows(selected), 1);

    // A shown button's own mnemonic clicks it a moment later, as a visible press.
    QTest::keyClick(target, Qt::Key_P, Qt::ControlModifier);
    QTest::keyClick(target, Qt::Key_P, Qt::AltModifier);
    QTRY_COMPARE(previews, 2);
    QTest::keyClick(target, Qt::Key_R, Qt::AltModifier);
    QTRY_COMPARE(w->sheet().TName(), QString());
    QCOMPARE(rows(selected), 0);
    QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(w->sheet().TName(), name);
    // The design is the saved one again; a change saved with Alt+S asks to overwrite it.
    QVERIFY(w->sheet().wSaved());
    w->sheet().scrlTons(DesignSheet::Spin::Up);
    w->sheet().setWSaved(false);
    m_ui->answer(MsgAnswer::Yes);
    QTest::keyClick(target, Qt::Key_S, Qt::AltModifier);
    QTRY_COMPARE(m_ui->messages.size(), 1);
    QCOMPARE(m_ui->messages.at(0).title, QStringLiteral("Overwrite?"));
    QVERIFY(w->sheet().wSaved());

    QCOMPARE(tabs->currentIndex(), tab);
    QCOMPARE(QApplication::focusWidget(), target);
    QTest::keyClick(target, Qt::Key_W, Qt::ControlModifier);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(w.isNull());
}

namespace {

CatalogueRow catalogueRow(const char* level, const char* name, const char* type) {
    return CatalogueRow{level, name,  type, "3",
                        "5",   "-",   "3",  "6",
                        "9",   "1",   "1",  QLatin1String(type) == QLatin1String("Missile") ? "12" : "-",
                        "8",   "1000"};
}

} // namespace

// Typing narrows the available list to the names that hold the text, whatever their letter
// case, and the kind selector to one kind; the row the user double-clicks or presses Enter on is
// the row added, in the list's own order, and the filter outlives a rebuilt list.
void tst_frmVHL::filterFindsItemsAndAddsTheRowShown() {
    // The window reads the catalogue again when its level changes: the test's rows stay till the end.
    const QScopedValueRollback<CatalogueTable> shipped(m_app.weapons().astrISWpns);
    m_app.weapons().astrISWpns = {
        catalogueRow("1", "Flamer", "Energy"),         catalogueRow("1", "Large Laser", "Energy"),
        catalogueRow("1", "LRM 5", "Missile"),         catalogueRow("1", "Medium Laser", "Energy"),
        catalogueRow("1", "Laser Sight", "Equipment"), catalogueRow("2", "Pulse LASER", "Energy"),
        catalogueRow("1", "SRM 2", "Missile")};
    frmVHL* w = newVehicle();
    QVERIFY(activate(w));
    auto* avail = child<QTreeView>(w, "lvAvail");
    auto* selected = child<QTreeView>(w, "lvSelected");
    auto* filter = child<QLineEdit>(w, "TxtFilter");
    auto* kind = child<QComboBox>(w, "CmbKind");
    QVERIFY(filter && kind);
    QCOMPARE(kind->count(), 6);
    const auto shownNames = [avail] {
        QStringList names;
        for (int i = 0; i < rows(avail); ++i)
            names.append(cell(avail, i, 0));
        return names;
    };

    // Ctrl+F on the design tab goes to the filter on the equipment tab.
    child<QTabWidget>(w, "tabVhl")->setCurrentIndex(DesignSheet::TabDesign);
    child<QLineEdit>(w, "TName")->setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_F, Qt::ControlModifier);
    QCOMPARE(child<QTabWidget>(w, "tabVhl")->currentIndex(), int(DesignSheet::TabEquipment));
    QCOMPARE(QApplication::focusWidget(), filter);

    QTest::keyClicks(filter, QStringLiteral("LAS"));
    QCOMPARE(shownNames(), (QStringList{"Large Laser", "Medium Laser", "Laser Sight"}));
    gui::grab(w, QStringLiteral("frmVHL-filtered"));
    // The second row shown is the fourth of the list: it is the one added.
    m_ui->chooseLocation(QStringLiteral("Front Side"));
    doubleClick(avail, 1);
    QCOMPARE(m_ui->locationRequests.last().itemName, QStringLiteral("Medium Laser"));
    QCOMPARE(cell(selected, 0, 0), QStringLiteral("Medium Laser"));
    QCOMPARE(w->sheet().lvAvail().at(w->sheet().lvAvailIndex()).name(), QStringLiteral("Medium Laser"));
    // Enter on a row shown adds that row too; equipment goes into the body without a question.
    avail->setFocus();
    avail->setCurrentIndex(avail->model()->index(2, 0));
    QTest::keyClick(avail, Qt::Key_Return);
    QCOMPARE(rows(selected), 2);
    QCOMPARE(cell(selected, 1, 0), QStringLiteral("Laser Sight"));

    // The kind narrows further; ammunition finds the weapons that fire it.
    kind->setCurrentIndex(1); // Energy
    QCOMPARE(shownNames(), (QStringList{"Large Laser", "Medium Laser"}));
    filter->clear();
    QCOMPARE(shownNames(), (QStringList{"Flamer", "Large Laser", "Medium Laser"}));
    kind->setCurrentText(QStringLiteral("Ammo"));
    QCOMPARE(shownNames(), (QStringList{"LRM 5", "SRM 2"}));
    kind->setCurrentText(QStringLiteral("All"));

    // Sorting sorts the rows shown; a list rebuilt for another level keeps the filter.
    QTest::keyClicks(filter, QStringLiteral("laser"));
    const QPoint name(avail->header()->sectionViewportPosition(0) + 5, avail->header()->height() / 2);
    QTest::mouseClick(avail->header()->viewport(), Qt::LeftButton, {}, name);
    QTest::mouseClick(avail->header()->viewport(), Qt::LeftButton, {}, name);
    QCOMPARE(shownNames(), (QStringList{"Medium Laser", "Laser Sight", "Large Laser"}));
    gui::choose(w, "CmboLevel", 1);
    QCOMPARE(filter->text(), QStringLiteral("laser"));
    QCOMPARE(shownNames(), (QStringList{"Large Laser", "Medium Laser", "Laser Sight", "Pulse LASER"}));

    // Escape empties the box and every row comes back; a second Escape changes nothing.
    filter->setFocus();
    QTest::keyClick(filter, Qt::Key_Escape);
    QCOMPARE(filter->text(), QString());
    QCOMPARE(rows(avail), 7);
    QTest::keyClick(filter, Qt::Key_Escape);
    QVERIFY(w->isVisible());
    w->sheet().setWSaved(true);
}

// A chosen row that the filter hides is chosen no more, also when an undo chooses it again: Add
// takes nothing the user cannot see.
void tst_frmVHL::filterHidesTheChosenRowFromAdd() {
    frmVHL* w = newVehicle();
    auto* avail = child<QTreeView>(w, "lvAvail");
    auto* filter = child<QLineEdit>(w, "TxtFilter");
    const int laser = rowsNamed(avail, QStringLiteral("Medium Laser")).first().row();
    QTest::mouseClick(avail->viewport(), Qt::LeftButton, {}, pointOf(avail, laser));
    QCOMPARE(w->sheet().lvAvail().at(w->sheet().lvAvailIndex()).name(), QStringLiteral("Medium Laser"));
    // Still shown: still chosen, and shown as chosen.
    QTest::keyClicks(filter, QStringLiteral("medium"));
    QCOMPARE(rows(avail), 1);
    QCOMPARE(shownRow(avail), 0);
    QCOMPARE(w->sheet().lvAvail().at(w->sheet().lvAvailIndex()).name(), QStringLiteral("Medium Laser"));
    m_ui->chooseLocation(QStringLiteral("Front Side"));
    child<QPushButton>(w, "PButAdd")->click();
    auto* selected = child<QTreeView>(w, "lvSelected");
    QCOMPARE(rows(selected), 1);

    QTest::keyClicks(filter, QStringLiteral("x"));
    QCOMPARE(rows(avail), 0);
    QCOMPARE(w->sheet().lvAvailIndex(), -1);
    child<QPushButton>(w, "PButAdd")->click();
    QCOMPARE(rows(selected), 1);
    // The step taken back chose Medium Laser before it was added; the filter still hides it.
    QVERIFY(w->undo());
    QCOMPARE(rows(selected), 0);
    QCOMPARE(w->sheet().lvAvailIndex(), -1);
    child<QPushButton>(w, "PButAdd")->click();
    QCOMPARE(rows(selected), 0);
    QCOMPARE(m_ui->locationRequests.size(), 1);
    w->sheet().setWSaved(true);
}

// At the window's first size both lists show every column whole, the carried list ten rows,
// also when the settings remember columns narrower than that.
void tst_frmVHL::everyColumnWholeAtTheFirstSize() {
    const QString section = QStringLiteral("DesignWindow");
    m_app.settingsStore().write(QStringLiteral("Settings"), QStringLiteral("SavePositions"), QString());
    m_app.settingsStore().remove(section, QStringLiteral("Size"));
    m_app.settingsStore().remove(section, QStringLiteral("Columns"));
    frmVHL* first = newVehicle();
    m_ui->chooseLocation(QStringLiteral("Front Side"));
    auto* firstAvail = child<QTreeView>(first, "lvAvail");
    firstAvail->setCurrentIndex(rowsNamed(firstAvail, QStringLiteral("Medium Laser")).first());
    child<QPushButton>(first, "PButAdd")->click();
    QStringList narrow;
    for (int i = 0; i < selectedCaptions().size() + availableCaptions().size(); ++i)
        narrow.append(QStringLiteral("20"));

    const auto check = [this](frmVHL* w, const char* when) {
        w->show();
        QCoreApplication::processEvents();
        QCOMPARE(w->size(), w->sizeHint());
        for (const char* name : {"lvSelected", "lvAvail"}) {
            auto* list = child<QTreeView>(w, name);
            const QString where = QStringLiteral("%1, %2").arg(QLatin1String(when), QLatin1String(name));
            QVERIFY2(list->header()->length() <= list->viewport()->width(), qPrintable(where));
            // A text shows whole when it fits between the margins the style keeps in a cell.
            const QFontMetrics captions(list->header()->font());
            const QFontMetrics cells(list->font());
            const int captionMargins = 2 * list->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, list);
            const int cellMargins =
                2 * (list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1);
            for (int c = 0; c < list->model()->columnCount(); ++c) {
                const QString caption = list->model()->headerData(c, Qt::Horizontal).toString();
                QVERIFY2(captions.horizontalAdvance(caption) + captionMargins <= list->columnWidth(c),
                         qPrintable(where + caption));
                // Names are cut where they must be; every other cell shows whole.
                for (int r = 0; c > 0 && r < rows(list); ++r)
                    QVERIFY2(cells.horizontalAdvance(cell(list, r, c)) + cellMargins <= list->columnWidth(c),
                             qPrintable(where + cell(list, r, c)));
            }
        }
        auto* carried = child<QTreeView>(w, "lvSelected");
        const int rowHeight = carried->visualRect(carried->model()->index(0, 0)).height();
        QVERIFY2(carried->viewport()->height() >= 10 * rowHeight, when);
    };
    check(first, "first size");
    gui::grab(first, QStringLiteral("frmVHL-equipment-whole"));
    first->sheet().setWSaved(true);
    QVERIFY(first->close());

    m_app.settingsStore().write(section, QStringLiteral("Columns"), narrow.join(QLatin1Char(',')));
    frmVHL* second = newVehicle();
    m_ui->chooseLocation(QStringLiteral("Front Side"));
    auto* secondAvail = child<QTreeView>(second, "lvAvail");
    secondAvail->setCurrentIndex(rowsNamed(secondAvail, QStringLiteral("Medium Laser")).first());
    child<QPushButton>(second, "PButAdd")->click();
    check(second, "narrow columns remembered");
    second->sheet().setWSaved(true);
    m_app.settingsStore().remove(section, QStringLiteral("Columns"));
}

// The bar at the foot shows the budget on both tabs and follows each action, in red where a
// limit is passed; its verdict is the one Save gives, with the message as its tooltip.
void tst_frmVHL::summaryBarFollowsEveryAction() {
    frmVHL* w = newVehicle();
    auto* tabs = child<QTabWidget>(w, "tabVhl");
    auto* free = child<QLabel>(w, "LSumFreeTons");
    auto* items = child<QLabel>(w, "LSumItems");
    auto* rules = child<QLabel>(w, "LSumRules");
    QVERIFY(free && items && rules);
    const auto red = [](QLabel* label) {
        return label->palette().color(QPalette::WindowText) == QColor(Qt::red) && label->font().bold();
    };
    for (int tab : {0, 1}) {
        tabs->setCurrentIndex(tab);
        QVERIFY(free->isVisible() && rules->isVisible());
        QVERIFY(!tabs->isAncestorOf(free));
    }
    QCOMPARE(free->text(), QStringLiteral("Free Tons: 3 of 5"));
    QCOMPARE(items->text(), QStringLiteral("Items: 0 of 6"));
    QCOMPARE(gui::text(w, "LSumSpeed"), QStringLiteral("Speed: 1 / 2 MP"));
    QCOMPARE(gui::text(w, "LSumArmor"), QStringLiteral("Armor Points: 0"));
    QCOMPARE(rules->text(), QStringLiteral("Fails: Need a name"));
    QCOMPARE(rules->toolTip(), QStringLiteral("You need to enter a name for this vehicle."));
    QVERIFY(red(rules) && !red(free));

    QTest::keyClicks(child<QLineEdit>(w, "TName"), QStringLiteral("Scout"));
    QCOMPARE(rules->text(), QStringLiteral("Passes the rules"));
    QVERIFY(!red(rules));
    gui::step(w, "scrlSpeed", true);
    QCOMPARE(gui::text(w, "LSumSpeed"), QStringLiteral("Speed: 2 / 3 MP"));
    gui::step(w, "scrlFArm", true, 2);
    QCOMPARE(gui::text(w, "LSumArmor"), QStringLiteral("Armor Points: 2"));
    QVERIFY(!red(free));

    // A laser with the heat sinks it needs is more than a 5-ton design carries, beyond the gift.
    auto* avail = child<QTreeView>(w, "lvAvail");
    avail->setCurrentIndex(rowsNamed(avail, QStringLiteral("Medium Laser")).first());
    m_ui->chooseLocation(QStringLiteral("Front Side"));
    child<QPushButton>(w, "PButAdd")->click();
    QCOMPARE(items->text(), QStringLiteral("Items: 1 of 6"));
    QCOMPARE(free->text(), QStringLiteral("Free Tons: %1 of 5").arg(gui::text(w, "LFreeTons")));
    QVERIFY2(w->sheet().LFreeTons().value() < -1, qPrintable(gui::text(w, "LFreeTons")));
    QVERIFY(red(free));
    QCOMPARE(rules->text(), QStringLiteral("Fails: Overweight"));
    QCOMPARE(rules->toolTip(), QStringLiteral("This vehicle is overweight by %1 tons.")
                                   .arg(NumValue(-w->sheet().LFreeTons().value()).text()));
    QVERIFY(red(rules));
    // Undone to within its tonnage, the bar is back to normal.
    while (w->sheet().LFreeTons().value() < 0)
        QVERIFY(w->undo());
    QVERIFY(!red(free) && !red(rules));
    w->sheet().setWSaved(true);
}

// The title carries the marker while the design differs from the one made, saved or undone to;
// a save names the design and its file on the main window's status line.
void tst_frmVHL::titleMarksAnUnsavedDesign() {
    frmVHL* w = newVehicle();
    QCOMPARE(shownTitle(w), QStringLiteral("Untitled"));
    QVERIFY(!w->isWindowModified());
    gui::step(w, "scrlTons", true);
    QCOMPARE(shownTitle(w), QStringLiteral("Untitled*"));
    // Stepped back to the design as made: nothing to save.
    gui::step(w, "scrlTons", false);
    QCOMPARE(shownTitle(w), QStringLiteral("Untitled"));
    QVERIFY(w->sheet().wSaved());

    QTest::keyClicks(child<QLineEdit>(w, "TName"), QStringLiteral("Scout"));
    gui::step(w, "scrlTons", true);
    QCOMPARE(shownTitle(w), QStringLiteral("Scout*"));
    child<QTabWidget>(w, "tabVhl")->setCurrentIndex(0);
    child<QPushButton>(w, "PButSave")->click();
    QCOMPARE(shownTitle(w), QStringLiteral("Scout"));
    QCOMPARE(m_ui->statusTexts.last(),
             QStringLiteral("Saved Scout into %1").arg(QFileInfo(m_app.vehicles().strLastDB()).fileName()));

    gui::step(w, "scrlSpeed", true);
    QCOMPARE(shownTitle(w), QStringLiteral("Scout*"));
    QVERIFY(w->undo());
    QCOMPARE(shownTitle(w), QStringLiteral("Scout"));
    QVERIFY(w->undo());
    QCOMPARE(shownTitle(w), QStringLiteral("Scout*"));
    w->sheet().setWSaved(true);
}

void tst_frmVHL::opensInsideTheScreenOfItsOwner_data() {
    QTest::addColumn<int>("screen");   // where the main window is
    QTest::addColumn<QString>("size"); // the size remembered, none for the default
    QTest::addColumn<QString>("maximized");
    QTest::addColumn<bool>("shrunk");
    // clang-format off
    QTest::newRow("default, large screen")     << 0 << ""          << ""  << false;
    QTest::newRow("default, small screen")     << 1 << ""          << ""  << true;
    QTest::newRow("remembered, fits")          << 0 << "900,600"   << "0" << false;
    QTest::newRow("remembered, beyond screen") << 0 << "3000,2000" << "0" << true;
    QTest::newRow("remembered, small screen")  << 1 << "1200,900"  << "0" << true;
    QTest::newRow("remembered maximised")      << 1 << "900,500"   << "1" << false;
    // clang-format on
}

// The window opens on its main window's screen, no larger than its free area and inside it,
// however far the cascade has gone; one last closed maximised opens maximised.
void tst_frmVHL::opensInsideTheScreenOfItsOwner() {
    QFETCH(int, screen);
    QFETCH(QString, size);
    QFETCH(QString, maximized);
    QFETCH(bool, shrunk);
    const QList<QScreen*> screens = QGuiApplication::screens();
    QVERIFY2(screens.size() == 2, "the test's two screens");
    QScreen* owner = screens.at(screen);
    const QRect area = owner->availableGeometry();
    const QString section = QStringLiteral("DesignWindow");
    m_app.settingsStore().write(section, QStringLiteral("Size"), size);
    m_app.settingsStore().write(section, QStringLiteral("Maximized"), maximized);
    m_tool->move(area.right() - 300, area.bottom() - 200);
    QCOMPARE(m_tool->screen(), owner);

    for (int i = 0; i < 3; ++i) { // the cascade steps on, towards the corner
        frmVHL* w = newVehicle();
        QTRY_COMPARE(w->screen(), owner);
        QCOMPARE(w->isMaximized(), maximized == QLatin1String("1"));
        QVERIFY2(area.contains(w->frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                   .arg(w->frameGeometry().x())
                                                                   .arg(w->frameGeometry().y())
                                                                   .arg(w->frameGeometry().width())
                                                                   .arg(w->frameGeometry().height())));
        if (w->isMaximized()) {
            QVERIFY(area.contains(w->normalGeometry()));
            continue;
        }
        const QSize wanted = size.isEmpty() ? w->sizeHint()
                                            : QSize(size.section(QLatin1Char(','), 0, 0).toInt(),
                                                    size.section(QLatin1Char(','), 1, 1).toInt());
        QCOMPARE(w->size() != wanted, shrunk);
        if (i == 0 && screen == 1 && size.isEmpty()) gui::grab(w, QStringLiteral("frmVHL-small-screen"));
    }
    // Closed maximised, it is remembered so, with the size it returns to.
    frmVHL* last = gui::designWindows(m_app).last();
    last->showMaximized();
    last->sheet().setWSaved(true);
    QVERIFY(last->close());
    QCOMPARE(m_app.settingsStore().read(section, QStringLiteral("Maximized")), QStringLiteral("1"));
    for (const QString& key : {QStringLiteral("Size"), QStringLiteral("Maximized")})
        m_app.settingsStore().remove(section, key);
    m_tool->move(0, 0);
}

// At 800 x 500 the window keeps the buttons below the tabs and the summary in sight, and every
// control of both tabs can be scrolled to.
void tst_frmVHL::smallWindowKeepsEveryControlReachable() {
    frmVHL* w = newVehicle();
    auto* tabs = child<QTabWidget>(w, "tabVhl");
    tabs->setCurrentIndex(0);
    w->resize(800, 500);
    QCoreApplication::processEvents();
    QCOMPARE(w->size(), QSize(800, 500));
    gui::grab(w, QStringLiteral("frmVHL-800x500"));
    for (const char* name : {"PButReset", "PButPrint", "PButSave", "pnlSummary"}) {
        QWidget* c = child<QWidget>(w, name);
        QVERIFY2(c->isVisible() && w->rect().contains(QRect(c->mapTo(w, QPoint(0, 0)), c->size())), name);
        QVERIFY2(!tabs->isAncestorOf(c), name);
    }
    for (int tab : {0, 1}) {
        tabs->setCurrentIndex(tab);
        QCoreApplication::processEvents();
        auto* area = qobject_cast<QScrollArea*>(tabs->currentWidget());
        QVERIFY(area);
        const QList<QWidget*> controls = namedControls(area->widget());
        QVERIFY(controls.size() >= 5);
        for (QWidget* c : controls) {
            // The whole control, not only a text box's cursor, which is all ensureWidgetVisible
            // brings into view for one. The point and margins reach exactly both edges (QRect's
            // centre rounds down, a pixel short of the right edge for an even width).
            const QRect inContent(c->mapTo(area->widget(), QPoint(0, 0)), c->size());
            area->ensureVisible(inContent.x() + inContent.width() / 2, inContent.y() + inContent.height() / 2,
                                (inContent.width() + 1) / 2, (inContent.height() + 1) / 2);
            QCoreApplication::processEvents();
            const QRect shown(c->mapTo(area->viewport(), QPoint(0, 0)), c->size());
            QVERIFY2(area->viewport()->rect().contains(shown),
                     qPrintable(QStringLiteral("%1 at %2,%3 %4x%5 in %6x%7")
                                    .arg(c->objectName())
                                    .arg(shown.x())
                                    .arg(shown.y())
                                    .arg(shown.width())
                                    .arg(shown.height())
                                    .arg(area->viewport()->width())
                                    .arg(area->viewport()->height())));
        }
    }
}

// A maximised window spreads the panels over its width instead of leaving them in a corner.
void tst_frmVHL::maximisedPanelsUseTheWidth() {
    m_tool->move(0, 0);
    QTRY_COMPARE(m_tool->screen(), QGuiApplication::primaryScreen());
    frmVHL* w = newVehicle();
    child<QTabWidget>(w, "tabVhl")->setCurrentIndex(0);
    w->showMaximized();
    QTRY_VERIFY(w->width() > w->sizeHint().width() + 100);
    QCoreApplication::processEvents();
    gui::grab(w, QStringLiteral("frmVHL-maximised"));
    auto* diagram = child<QWidget>(w, "pnlGround");
    const int right = diagram->mapTo(w, QPoint(diagram->width(), 0)).x();
    // The diagram reaches the right edge, less the margins of the tab and its box.
    QVERIFY2(right > w->width() * 9 / 10, qPrintable(QStringLiteral("%1 of %2").arg(right).arg(w->width())));
    w->showNormal();
}

int main(int argc, char* argv[]) {
    // Two screens side by side: a large one, and a small one beside it on which the window's
    // usual size does not fit. The offscreen platform reads them from a file named on the
    // command line.
    QTemporaryDir folder;
    const QString config = folder.filePath(QStringLiteral("screens.json"));
    {
        QFile file(config);
        if (!file.open(QIODevice::WriteOnly)) return 1;
        file.write(R"({"screens": [
            {"name": "large", "x": 0, "y": 0, "width": 1600, "height": 1200, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
            {"name": "small", "x": 1600, "y": 0, "width": 1024, "height": 600, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
        ]})");
    }
    QByteArray platform = "offscreen:configfile=" + QFile::encodeName(config);
    QList<char*> args(argv, argv + argc);
    char platformOption[] = "-platform";
    args.insert(1, platformOption);
    args.insert(2, platform.data());
    int count = static_cast<int>(args.size());
    QApplication app(count, args.data());
    QTEST_DISABLE_KEYPAD_NAVIGATION
    tst_frmVHL test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, count, args.data());
}
#include "tst_frmvhl.moc"
