// The comparison window as a user reaches it: designs chosen together in the vehicle list from
// File › Compare Designs…, or the open design beside stored ones from its window's
// "C&ompare...", side by side with what differs marked, and a column opened in its window.
#include "../core/tst_reports_fixture.h"
#include "GuiTestSupport.h"
#include "ScriptedUi.h"

#include "shell/ui/Application.h"
#include "shell/ui/frmCompare.h"
#include "shell/ui/frmTool.h"
#include "shell/ui/QtUserInterface.h"
#include "TestPrinter.h"
#include "vehicledb/VehicleDb.h"
#include "vehicledb/VehicleList.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <optional>

namespace {

// The scripted interface, except that the vehicle list is the real selection window, driven
// by the mouse.
class ChooserUi final : public ScriptedUi {
public:
    // The selection window shows the vehicles of app.
    void attach(Application& app) { m_real.attach(app.vehicles(), app.loadedWindows()); }
    QStringList chooseVehicles() override { return m_real.chooseVehicles(); }

private:
    QtUserInterface m_real;
};

// In the selection window: a click on the first row, Ctrl and a click on each further one, OK.
void chooseRows(const QList<int>& rows) {
    gui::whenShown(QStringLiteral("frmOpen"), [rows](QWidget* shown) {
        auto* list = shown->findChild<QAbstractItemView*>(QStringLiteral("LBoxVhls"));
        QVERIFY(list);
        for (qsizetype i = 0; i < rows.size(); ++i)
            QTest::mouseClick(list->viewport(), Qt::LeftButton, i == 0 ? Qt::NoModifier : Qt::ControlModifier,
                              list->visualRect(list->model()->index(rows.at(i), 0)).center());
        gui::grab(shown, QStringLiteral("frmOpen-compare"));
        QTest::mouseClick(shown->findChild<QPushButton*>(QStringLiteral("PButOK")), Qt::LeftButton);
    });
}

frmCompare* comparisonWindow() {
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* compare = qobject_cast<frmCompare*>(w); compare && compare->isVisible()) return compare;
    return nullptr;
}

QStringList heads(QTableWidget* table) {
    QStringList texts;
    for (int c = frmCompare::tableColumn(0); c < table->columnCount(); ++c)
        texts << table->horizontalHeaderItem(c)->text();
    return texts;
}

int rowOf(QTableWidget* table, const QString& label) {
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, 1) && table->item(r, 1)->text() == label) return r;
    return -1;
}

QStringList markedLabels(QTableWidget* table) {
    QStringList labels;
    for (int r = 0; r < table->rowCount(); ++r)
        if (table->item(r, 0) && table->item(r, 0)->text() == QLatin1String("*"))
            labels << table->item(r, 1)->text();
    return labels;
}

QStringList values(QTableWidget* table, const QString& label) {
    QStringList texts;
    const int row = rowOf(table, label);
    for (int c = frmCompare::tableColumn(0); row >= 0 && c < table->columnCount(); ++c)
        texts << table->item(row, c)->text();
    return texts;
}

} // namespace

class tst_frmCompare : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init() {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(gui::useProgramFolder(m_dir->path()));
        gui::useDefaultVehicleDatabase(m_dir->path());
        m_ui = std::make_unique<ChooserUi>();
        m_app.emplace(m_printer, *m_ui, gui::folders(m_dir->path()), gui::settingsFile(m_dir->path()));
        m_ui->attach(*m_app);
        m_tool = std::make_unique<frmTool>(*m_app);
        QVERIFY(m_tool->zStartUp());
        reports::loadCatalogue(m_app->weapons());
        // Two stored designs that differ in one weapon: a second laser.
        saved(QStringLiteral("Hunter"), {"Medium Laser", "Searchlight"});
        saved(QStringLiteral("Hunter B"), {"Medium Laser", "Searchlight", "Medium Laser"});
        QCOMPARE(m_app->vehicles().list().count(), 2);
        QVERIFY(m_ui->messages.isEmpty());
    }
    void cleanup() {
        gui::discardWindows(*m_app);
        m_tool.reset();
        QCOMPARE(m_ui->unscripted, 0);
        m_app.reset();
        m_ui.reset();
    }

    void designsChosenTogetherShowSideBySide() {
        // One design alone is no comparison: the user is told how to choose several.
        chooseRows({0});
        m_tool->findChild<QAction*>(QStringLiteral("mnuFileCompareDesigns"))->trigger();
        QVERIFY(!comparisonWindow());
        QCOMPARE(m_ui->messages.size(), 1);
        QCOMPARE(m_ui->messages.last().title, QStringLiteral("Compare Designs"));
        QCOMPARE(m_ui->messages.last().icon, MsgIcon::Information);

        chooseRows({0, 1});
        m_tool->findChild<QAction*>(QStringLiteral("mnuFileCompareDesigns"))->trigger();
        frmCompare* window = comparisonWindow();
        QVERIFY(window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Compare Designs"));
        auto* table = window->findChild<QTableWidget*>(QStringLiteral("tblCompare"));
        QCOMPARE(heads(table), QStringList({"Hunter (40 t, IS)", "Hunter B (40 t, IS)"}));
        // Exactly the laser's row and what follows from it is marked, bold and tinted.
        QCOMPARE(markedLabels(table),
                 QStringList({"Power Amplifier Tons", "Heat Sinks", "Heat Sink Tons", "Allocated Tons",
                              "Free Tons", "Cost of the standard parts", "Cost of weapons and equipment",
                              "Total cost", "Total Weapon Tonnage", "Max Damage Capacity",
                              "Damage per ton of weapons", "Total cost of weapons", "Combat Value",
                              "Medium Laser"}));
        QCOMPARE(values(table, "Medium Laser"), QStringList({"1", "2"}));
        QCOMPARE(values(table, "Searchlight"), QStringList({"1", "1"}));
        QCOMPARE(values(table, "Tonnage"), QStringList({"40 tons", "40 tons"}));
        const int laser = rowOf(table, "Medium Laser");
        QVERIFY(table->item(laser, 2)->font().bold());
        QVERIFY(!table->item(rowOf(table, "Tonnage"), 2)->font().bold());
        // Every column whole at the size the window opens with.
        for (int r = 0; r < table->rowCount(); ++r) {
            for (int c = 0; c < table->columnCount(); ++c) {
                const QTableWidgetItem* item = table->item(r, c);
                if (!item || table->columnSpan(r, c) > 1) continue;
                QFont font = table->font();
                font.setBold(item->font().bold());
                QVERIFY2(QFontMetrics(font).horizontalAdvance(item->text()) < table->columnWidth(c),
                         qPrintable(item->text()));
            }
        }
        QVERIFY(table->viewport()->width() >= table->horizontalHeader()->length());
        gui::grab(window, QStringLiteral("frmCompare"));

        // Differences only: the rows that read the same go, with the headings of sections that
        // keep none.
        QTest::mouseClick(window->findChild<QCheckBox*>(QStringLiteral("CBoxDiffOnly")), Qt::LeftButton);
        QVERIFY(table->isRowHidden(rowOf(table, "Tonnage")));
        QVERIFY(table->isRowHidden(rowOf(table, "Searchlight")));
        QVERIFY(!table->isRowHidden(laser));
        QVERIFY(!table->isRowHidden(laser - 1)); // the heading above the laser
        QCOMPARE(table->item(laser - 1, 0)->text(), QStringLiteral("Weapons and Equipment"));
        gui::grab(window, QStringLiteral("frmCompare-differences"));

        // A cell of the second design's column, then "Open Design": its design window opens.
        auto* open = window->findChild<QPushButton*>(QStringLiteral("PButOpen"));
        QVERIFY(!open->isEnabled());
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {},
                          table->visualItemRect(table->item(laser, frmCompare::tableColumn(1))).center());
        QVERIFY(open->isEnabled());
        QVERIFY(gui::designWindows(*m_app).isEmpty());
        QTest::mouseClick(open, Qt::LeftButton);
        QCOMPARE(gui::designWindows(*m_app).size(), 1);
        QCOMPARE(gui::designWindows(*m_app).first()->sheet().TName(), QStringLiteral("Hunter B"));
        QVERIFY(gui::designWindows(*m_app).first()->isVisible());
        QVERIFY(m_ui->messages.size() == 1);
    }

    void theOpenDesignAsItStandsBesideStoredOnes() {
        frmVHL* draft = m_tool->zNewVehicle();
        stepToTons(draft->sheet(), 40);
        draft->sheet().TName_Change(QStringLiteral("Draft"));
        reports::addItems(*m_ui, draft->sheet(), {"Medium Laser", "Medium Laser", "Medium Laser"});
        draft->zRefresh();
        draft->findChild<QTabWidget*>(QStringLiteral("tabVhl"))->setCurrentIndex(0);
        chooseRows({0});
        QTest::mouseClick(draft->findChild<QPushButton*>(QStringLiteral("PButCompare")), Qt::LeftButton);
        frmCompare* window = comparisonWindow();
        QVERIFY(window);
        auto* table = window->findChild<QTableWidget*>(QStringLiteral("tblCompare"));
        QCOMPARE(heads(table), QStringList({"Draft (40 t, IS) - open", "Hunter (40 t, IS)"}));
        QCOMPARE(values(table, "Medium Laser"), QStringList({"3", "1"}));
        QCOMPARE(values(table, "Searchlight"), QStringList({"0", "1"}));
        gui::grab(window, QStringLiteral("frmCompare-open"));
        // The open design's column goes back to its window; no second window is made.
        window->activateWindow();
        const QPoint cell =
            table->visualItemRect(table->item(rowOf(table, "Medium Laser"), frmCompare::tableColumn(0)))
                .center();
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell);
        QTest::mouseDClick(table->viewport(), Qt::LeftButton, {}, cell);
        QCOMPARE(gui::designWindows(*m_app).size(), 1);
        QTRY_COMPARE(QApplication::activeWindow(), static_cast<QWidget*>(draft));
        QVERIFY(!draft->sheet().wSaved());
        QVERIFY(m_ui->messages.isEmpty());
    }

private:
    void saved(const QString& name, const QStringList& items) {
        frmVHL* w = m_tool->zNewVehicle();
        stepToTons(w->sheet(), 40);
        w->sheet().TName_Change(name);
        reports::addItems(*m_ui, w->sheet(), items);
        QVERIFY(w->sheet().zDoSave());
        delete w;
    }

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ChooserUi> m_ui;
    TestPrinter m_printer;
    std::optional<Application> m_app; // a new one for every run of the program
    std::unique_ptr<frmTool> m_tool;
};

QTEST_MAIN(tst_frmCompare)
#include "tst_frmcompare.moc"
