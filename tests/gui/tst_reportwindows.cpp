// The cost and statistics windows opened from a design window's buttons, as a user opens them:
// loaded hidden at start-up, filled from the design, printed, hidden by "&Done".
#include "../core/tst_reports_fixture.h"
#include "GuiTestSupport.h"
#include "PdfText.h"
#include "platform/PdfFilePrinter.h"
#include "reports/ui/DamageGraph.h"
#include "reports/ui/frmCost.h"
#include "reports/ui/frmStats.h"
#include "reports/ui/ReportWindows.h"
#include "shell/ui/Application.h"
#include "shell/ui/frmTool.h"
#include "TestPrinter.h"

#include <QApplication>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QTreeView>
#include <QtTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

// The graph shows every point and nothing else: a bar for each point above 0, in its range
// step, in its band's colour (as drawn, not only as laid out), as tall as its damage on the
// damage axis; the range steps numbered from 1, the damage marked in equal whole steps from 0 to
// the graph's top, both axes named, and every text inside the graph.
void checkGraphShows(DamageGraph& graph, const QList<CombatStats::Point>& points, int top,
                     const QStringList& ticks) {
    QCOMPARE(graph.top(), top);
    const DamageGraph::Drawing d = graph.drawing();
    QVERIFY(QRectF(graph.rect()).contains(d.chart));
    const QImage drawn = graph.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const qreal step = d.plot.width() / static_cast<qreal>(points.size());
    int bar = 0;
    for (int i = 0; i < points.size(); ++i) {
        const CombatStats::Point& p = points.at(i);
        if (p.damage <= 0) continue;
        QVERIFY(bar < d.bars.size());
        const DamageGraph::Bar& b = d.bars.at(bar++);
        QCOMPARE(b.damage, p.damage);
        const auto band = std::find_if(CombatStats::bands().cbegin(), CombatStats::bands().cend(),
                                       [&](const CombatStats::Band& x) { return x.colour == p.colour; });
        const int colour = band == CombatStats::bands().cend() ? 15 : p.colour;
        QCOMPARE(b.fill, CombatStats::paletteColour(colour));
        QCOMPARE(drawn.pixelColor(b.rect.center().toPoint()), b.fill);
        // Bars stand on whole pixels.
        QVERIFY(qAbs(b.rect.center().x() - (d.plot.left() + step * (i + 0.5))) <= 1);
        QVERIFY(qAbs(b.rect.bottom() - d.plot.bottom()) <= 1);
        QVERIFY(qAbs(b.rect.height() - d.plot.height() * p.damage / top) <= 1);
    }
    QCOMPARE(bar, d.bars.size());
    QStringList texts;
    for (const DamageGraph::Text& t : d.texts) {
        texts << t.text;
        QVERIFY2(d.chart.contains(t.rect), qPrintable(t.text));
    }
    QStringList ranges;
    for (int i = 1; i <= points.size(); ++i)
        ranges << QString::number(i);
    const QStringList titles{QStringLiteral("Range"), QStringLiteral("Damage")};
    QCOMPARE(texts, ticks + ranges + titles);
}

} // namespace

class TestReportWindows : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        QVERIFY(gui::useProgramFolder(m_dir.path()));
        m_tool = std::make_unique<frmTool>(m_app);
        QVERIFY(m_tool->zStartUp());
        // Both windows are loaded while start-up shows its steps, and stay hidden.
        QVERIFY(m_ui->statusTexts.contains(QStringLiteral("Loading cost sheet...")));
        const QList<QWidget*> loaded = m_app.loadedWindows().newestFirst();
        QVERIFY(loaded.contains(&m_app.reports().costWindow()));
        QVERIFY(loaded.contains(&m_app.reports().statsWindow()));
        QVERIFY(!m_app.reports().costWindow().isVisible());
        QVERIFY(!m_app.reports().statsWindow().isVisible());
        reports::loadCatalogue(m_app.weapons());
    }
    void init() { m_ui->startOver(); }
    void cleanup() {
        for (frmVHL* w : gui::designWindows(m_app))
            delete w;
        m_printer.current = nullptr;
        QCOMPARE(m_ui->unscripted, 0);
    }
    void cleanupTestCase() {
        gui::discardWindows(m_app);
        m_tool.reset();
    }

    void costWindowShowsAndPrintsTheBill() {
        frmVHL* w = designWith(QStringLiteral("Hornet"), {"Medium Laser", "Medium Laser", "Searchlight"});
        QTemporaryDir dir;
        const QString pdf = dir.filePath(QStringLiteral("bill.pdf"));
        PdfFilePrinter printer(pdf);
        m_printer.current = &printer;
        QStringList shown;
        clickWhileShown(w, "PButCost", [&](QWidget* window) {
            QCOMPARE(window->objectName(), QStringLiteral("frmCost"));
            QCOMPARE(window->windowTitle(), QStringLiteral("Construction bill for Hornet"));
            QCOMPARE(gui::text(window, "LCostWeapLabel0"), QStringLiteral("Medium Laser (2)"));
            QCOMPARE(gui::text(window, "LCostWeapCost0"), QStringLiteral("80000"));
            QCOMPARE(gui::text(window, "LCostWeapLabel1"), QStringLiteral("Searchlight"));
            QCOMPARE(gui::text(window, "LCostWeapLabel2"), QString());
            QCOMPARE(gui::text(window, "LCostStdDesc7"), QStringLiteral("Lift Equipment"));
            QCOMPARE(gui::text(window, "LCostMulti"), QStringLiteral("1.2"));
            QCOMPARE(gui::text(window, "LCostWeapSubtotal"), QStringLiteral("80500"));
            for (QLabel* label : window->findChildren<QLabel*>()) {
                if (label->objectName().startsWith(QLatin1String("LCost")) &&
                    !label->text().trimmed().isEmpty())
                    shown << label->text();
            }
            gui::grab(window, QStringLiteral("frmCost"));
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("PButPrint")), Qt::LeftButton);
        });
        QVERIFY(!m_app.reports().costWindow().isVisible());
        // What the window showed is what the PDF holds, word for word.
        const QString text = PdfText::text(pdf);
        QVERIFY2(text.contains(QStringLiteral("Construction bill for Hornet")), qPrintable(text));
        QVERIFY(text.contains(QStringLiteral("Construction bill for Hornet")));
        for (const QString& s : shown) {
            if (s == QLatin1String("Part") || s == QLatin1String("Cost") || s.endsWith(QLatin1Char(':')) ||
                s.contains(QLatin1String("C-Bills")) || s == QLatin1String("Standard Parts") ||
                s == QLatin1String("Weapons and Equipment"))
                continue; // headings and captions of the window, worded otherwise on paper
            QVERIFY2(text.contains(s), qPrintable(s));
        }
        QVERIFY(m_ui->messages.isEmpty());
    }

    void costWindowScrollsThroughEveryLine() {
        QStringList gadgets;
        for (int i = 1; i <= 25; ++i)
            gadgets << QStringLiteral("Gadget %1").arg(i, 2, 10, QLatin1Char('0'));
        frmVHL* w = designWith(QString(), gadgets, 100);
        clickWhileShown(w, "PButCost", [&](QWidget* window) {
            QCOMPARE(window->windowTitle(), QStringLiteral("Construction bill for <no name available>"));
            QCOMPARE(gui::text(window, "LCostWeapLabel24"), QStringLiteral("Gadget 25"));
            QCOMPARE(gui::text(window, "LCostWeapCost24"), QStringLiteral("25000"));
            auto* lines = window->findChild<QScrollArea*>(QStringLiteral("pnlWeapLines"));
            QVERIFY(lines->verticalScrollBar()->maximum() > 0);
            lines->verticalScrollBar()->setValue(lines->verticalScrollBar()->maximum());
            gui::grab(window, QStringLiteral("frmCost-25-lines"));
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("PButDone")), Qt::LeftButton);
        });
        // A smaller bill afterwards leaves nothing of the bigger one.
        frmVHL* small = designWith(QStringLiteral("Small"), {"Searchlight"});
        clickWhileShown(small, "PButCost", [&](QWidget* window) {
            QCOMPARE(gui::text(window, "LCostWeapLabel0"), QStringLiteral("Searchlight"));
            QCOMPARE(gui::text(window, "LCostWeapLabel1"), QString());
            QVERIFY(!window->findChild<QLabel*>(QStringLiteral("LCostWeapLabel24"))->isVisible());
            QCOMPARE(window->findChild<QScrollArea*>(QStringLiteral("pnlWeapLines"))
                         ->verticalScrollBar()
                         ->maximum(),
                     0);
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("PButDone")), Qt::LeftButton);
        });
    }

    void statsWindowShowsTheGraphAndValues() {
        frmVHL* w = designWith(QStringLiteral("Hornet"), {"Medium Laser", "Small Laser"});
        clickWhileShown(w, "PButStats", [&](QWidget* window) {
            auto* stats = qobject_cast<frmStats*>(window);
            QVERIFY(stats);
            QCOMPARE(gui::text(window, "LStatsData1"), QStringLiteral("13"));
            QCOMPARE(gui::text(window, "LStatsLabel7"), QStringLiteral("Combat Value:"));
            QList<int> damages, colours;
            for (const CombatStats::Point& p : stats->graphPoints()) {
                damages << p.damage;
                colours << p.colour;
            }
            QCOMPARE(damages, QList<int>(6, 13) + QList<int>(15, 5));
            QCOMPARE(colours, QList<int>(6, 13) + QList<int>(15, 12));
            checkGraphShows(stats->graph(), stats->graphPoints(), 20, {"0", "10", "20"});
            // The title names the design: an empty one shows as the program's name on X11.
            QCOMPARE(window->windowTitle(), QStringLiteral("Combat Statistics - Hornet"));
            // The legend stands beside the graph, big enough for every band's name, and shows
            // the colour of every band.
            QWidget* legend = window->findChild<QWidget*>(QStringLiteral("SSPanel1"));
            QVERIFY(legend && legend->isVisible());
            const QWidget* graph = window->findChild<QWidget*>(QStringLiteral("pnlStats0"));
            QVERIFY(!legend->geometry().intersects(graph->geometry()));
            QVERIFY(window->rect().contains(legend->geometry()));
            QVERIFY(legend->width() >= legend->minimumSizeHint().width());
            QVERIFY(legend->height() >= legend->minimumSizeHint().height());
            const QImage drawn = legend->grab().toImage().convertToFormat(QImage::Format_RGB32);
            for (const CombatStats::Band& band : CombatStats::bands()) {
                const QRgb colour = CombatStats::paletteColour(band.colour).rgb();
                int pixels = 0;
                for (int y = 0; y < drawn.height(); ++y)
                    for (int x = 0; x < drawn.width(); ++x)
                        pixels += drawn.pixel(x, y) == colour;
                QVERIFY2(pixels > 50, qPrintable(band.name));
            }
            gui::grab(window, QStringLiteral("frmStats"));
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("PButDone")), Qt::LeftButton);
        });
        QVERIFY(!m_app.reports().statsWindow().isVisible());
        // A design without a name: the caption alone.
        frmVHL* unnamed = designWith(QString(), {"Small Laser"});
        clickWhileShown(unnamed, "PButStats", [](QWidget* window) {
            QCOMPARE(window->windowTitle(), QStringLiteral("Combat Statistics"));
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("PButDone")), Qt::LeftButton);
        });
        // Clearing the design's list empties the graph.
        w->sheet().zClearWeapons();
        QCOMPARE(m_app.reports().statsWindow().graphPoints().size(), 25);
        for (const CombatStats::Point& p : m_app.reports().statsWindow().graphPoints())
            QCOMPARE(p.damage, 0);
        checkGraphShows(m_app.reports().statsWindow().graph(), m_app.reports().statsWindow().graphPoints(),
                        10, {"0", "10"});
    }

    void statsGraphScalesToItsHighestBar() {
        // Above 100 the axis is marked eleven times in whole steps; a colour of no band is drawn
        // as the white of "> 100".
        CombatStats stats;
        stats.points = {{150, 15}, {95, CombatStats::zGetDamageColor(95)}, {0, 15}, {42, 7}};
        frmStats window;
        window.showStats(stats);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        checkGraphShows(window.graph(), stats.points, 160,
                        {"0", "16", "32", "48", "64", "80", "96", "112", "128", "144", "160"});
        gui::grab(&window, QStringLiteral("frmStats-high"));
    }

    void statsGraphIsDrawnAnewOnlyWhenItChanges() {
        frmVHL* hornet = designWith(QStringLiteral("Hornet"), {"Medium Laser", "Small Laser"});
        frmVHL* striker =
            designWith(QStringLiteral("Striker"), {"SRM 4 (OS)", "Medium Laser", "Medium Laser"}, 50);
        frmStats& window = m_app.reports().statsWindow();
        auto picture = [](frmStats& stats, frmVHL* design) {
            stats.showStats(CombatStats::zGenVhlStats(design->sheet()));
            stats.show();
            QCoreApplication::processEvents();
            const QImage image = stats.findChild<QWidget*>(QStringLiteral("grphData"))->grab().toImage();
            stats.hide();
            return image;
        };
        const QImage hornetGraph = picture(window, hornet);
        QCoreApplication::processEvents(); // the scene reports its changes after the event that made them
        // The same graph again is not drawn anew.
        const int drawn = window.graph().timesDrawn();
        QCOMPARE(picture(window, hornet), hornetGraph);
        QCOMPARE(window.graph().timesDrawn(), drawn);
        // Another graph shows exactly what a chart drawn for it from nothing shows, and the first
        // one comes back as it was.
        const QImage strikerGraph = picture(window, striker);
        QVERIFY(strikerGraph != hornetGraph);
        frmStats fresh;
        QCOMPARE(picture(fresh, striker), strikerGraph);
        QCOMPARE(picture(window, hornet), hornetGraph);
        gui::grab(&window, QStringLiteral("frmStats-again"));
    }

    void combatValueFollowsTheTonnageSteppedInTheWindow() {
        // The launcher's 10, raised by its heat of 3 for every ton: 70 at 20 tons, 160 at 50.
        frmVHL* w = designWith(QStringLiteral("Striker"), {"SRM 4 (OS)"});
        gui::step(w, "scrlTons", true, 6);
        QCOMPARE(gui::text(w, "LTons"), QStringLiteral("50"));
        const QAbstractItemModel* list = w->findChild<QTreeView*>(QStringLiteral("lvSelected"))->model();
        QCOMPARE(list->data(list->index(0, SelCol::CV)).toString(), QStringLiteral("160"));
        // 50 x 9 + 160 + 5, no heat sinks, no armour, ICE 50 x 2, tracked 50 x 8.
        clickWhileShown(w, "PButStats", [](QWidget* window) {
            QCOMPARE(gui::text(window, "LStatsData6"), QStringLiteral("1115"));
            QTest::mouseClick(window->findChild<QPushButton*>(QStringLiteral("PButDone")), Qt::LeftButton);
        });
    }

private:
    frmVHL* designWith(const QString& name, const QStringList& items, int tons = 20) {
        frmVHL* w = m_tool->zNewVehicle();
        stepToTons(w->sheet(), tons);
        w->sheet().TName_Change(name);
        reports::addItems(*m_ui, w->sheet(), items);
        w->zRefresh();
        // The report buttons are on the design tab.
        w->findChild<QTabWidget*>(QStringLiteral("tabVhl"))->setCurrentIndex(0);
        return w;
    }

    // Clicks a button of the design window; what the modal window shows is checked by the
    // callback once it is up, which also closes it.
    void clickWhileShown(frmVHL* w, const char* button, const std::function<void(QWidget*)>& check) {
        bool seen = false;
        QTimer poll;
        poll.setInterval(0);
        connect(&poll, &QTimer::timeout, this, [&] {
            QWidget* window = QApplication::activeModalWidget();
            if (!window) return;
            poll.stop();
            seen = true;
            check(window);
            if (window->isVisible()) window->hide();
        });
        poll.start();
        QTest::mouseClick(w->findChild<QPushButton*>(QLatin1String(button)), Qt::LeftButton);
        poll.stop();
        QVERIFY2(seen, button);
    }

    QTemporaryDir m_dir;
    std::unique_ptr<ScriptedUi> m_ui = std::make_unique<ScriptedUi>();
    TestPrinter m_printer;
    Application m_app{m_printer, *m_ui, gui::folders(m_dir.path()), gui::settingsFile(m_dir.path())};
    std::unique_ptr<frmTool> m_tool;
};

QTEST_MAIN(TestReportWindows)
#include "tst_reportwindows.moc"
