// Opens the cost window and the statistics window (chart included) for a 25-item design many
// times and compares the mean time of one opening (the report computed from the design, its
// window filled, shown, laid out and painted, then hidden) against a floor measured in the same
// run: the same label texts and bar values written into bare widgets that are shown and hidden
// the same way, with no rule. The statistics window is also opened with another graph at every
// other opening, against the same floor. Also times printing the cost sheet to a PDF file, per
// page.

#include "BenchTiming.h"
#include "ScriptedUi.h"

#include "design/ui/frmVHL.h"
#include "platform/Program.h"
#include "reports/CombatStats.h"
#include "reports/CostPrintout.h"
#include "reports/CostSheet.h"
#include "reports/PagePainter.h"
#include "reports/ui/frmCost.h"
#include "reports/ui/frmStats.h"
#include "shell/ui/Application.h"
#include "shell/ui/frmTool.h"
#include "TestPrinter.h"

#include <QApplication>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QChartView>
#include <QLabel>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kOpenings = 200;
constexpr int kPdfRuns = 50;
constexpr int kRounds = 5;

// One run: the mean time of `times` calls of `run`, in ms.
double meanMs(int times, const std::function<void()>& run) {
    double total = 0.0;
    for (int i = 0; i < times; ++i)
        total += bench::runMs(run);
    return total / times;
}

void showOnce(QWidget* window) {
    window->show();
    QCoreApplication::processEvents();
    window->hide();
}

// The floor: bare labels in a bare window, holding texts.
struct BareLabels {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QList<QLabel*> labels;
    explicit BareLabels(const QStringList& texts, QSize size) {
        window->resize(size);
        auto* layout = new QVBoxLayout(window.get());
        for (int i = 0; i < texts.size(); ++i) {
            labels.append(new QLabel(window.get()));
            layout->addWidget(labels.last());
        }
    }
    void set(const QStringList& texts) {
        for (int i = 0; i < texts.size(); ++i)
            labels.at(i)->setText(texts.at(i));
    }
};

QStringList labelTexts(QWidget* window) {
    QStringList texts;
    for (QLabel* l : window->findChildren<QLabel*>())
        texts << l->text();
    return texts;
}

void report(const char* what, double measured, double floor) {
    std::printf("%s\n", what);
    std::printf("  one opening               : %.4f ms\n", measured);
    std::printf("  floor (bare widgets)      : %.4f ms\n", floor);
    std::printf("  ratio                     : %.2fx (goal <= 1.5x)\n", measured / floor);
    std::printf("  share of a 60 Hz frame    : %.1f %%\n", bench::frameShare(measured));
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedUi ui;
    TestPrinter printer;
    Application application(printer, ui, ProgramFolders(QStringLiteral(KESTRUM_BIN_DIR)));
    frmTool tool(application);
    if (!tool.zStartUp()) {
        std::fprintf(stderr, "The weapon data file is missing beside the build's program.\n");
        return 1;
    }
    frmVHL* w = tool.zNewVehicle();
    DesignSheet& sheet = w->sheet();
    for (int i = 0; i < 19; ++i)
        sheet.scrlTons(DesignSheet::Spin::Up);
    // 25 items of the catalogue, weapons at the front with a ton of ammunition each.
    for (int row = 0; sheet.lvSelected().size() < 25 && row < sheet.lvAvail().size(); ++row) {
        if (sheet.lvAvail().at(row).name() == QLatin1String("Cargo Space")) continue;
        ui.chooseLocation(QStringLiteral("Front Side"));
        ui.typeAmount(QStringLiteral("1"));
        sheet.setLvAvailIndex(row);
        sheet.zAddWeapon();
    }
    std::printf("design: %d tons, %d rows in the selected list\n", sheet.wTonnage(),
                static_cast<int>(sheet.lvSelected().size()));

    frmCost& cost = application.reports().costWindow();
    frmStats& stats = application.reports().statsWindow();
    auto openCost = [&] {
        cost.showBill(CostSheet::zGenVhlCost(sheet));
        showOnce(&cost);
    };
    auto openStats = [&] {
        stats.showStats(CombatStats::zGenVhlStats(sheet));
        showOnce(&stats);
    };
    openCost();
    openStats();

    BareLabels bareCost(labelTexts(&cost), cost.size());
    const QStringList costTexts = labelTexts(&cost);
    BareLabels bareStats(labelTexts(&stats), stats.size());
    const QStringList statsTexts = labelTexts(&stats);
    auto* chart = new QChart;
    auto* series = new QBarSeries;
    auto* set = new QBarSet(QString());
    series->append(set);
    chart->addSeries(series);
    chart->createDefaultAxes();
    // The bare chart takes the size of the window's graph, so both paint the same area.
    auto* view = new QChartView(chart, bareStats.window.get());
    view->setGeometry(QRect(QPoint(0, 0), stats.findChild<QWidget*>(QStringLiteral("grphData"))->size()));
    QList<qreal> values;
    for (const CombatStats::Point& p : stats.graphPoints())
        values << p.damage;

    // Another graph for the same window: the opening then lays the chart out anew, as it does
    // when the user opens the statistics of one design after another.
    const CombatStats designStats = CombatStats::zGenVhlStats(sheet);
    CombatStats otherStats = designStats;
    for (qsizetype i = 0; i < otherStats.points.size(); ++i) {
        otherStats.points[i].damage = static_cast<int>(5 + 9 * (i % 12));
        otherStats.points[i].colour = CombatStats::zGetDamageColor(otherStats.points[i].damage);
    }
    int turn = 0;
    auto openOtherStats = [&] {
        stats.showStats(++turn % 2 ? otherStats : designStats);
        showOnce(&stats);
    };

    bench::Runs costRuns;
    bench::Runs statsRuns;
    bench::Runs otherRuns;
    for (int round = 0; round < kRounds; ++round) {
        const double cost = meanMs(kOpenings, openCost);
        costRuns.add(cost, meanMs(kOpenings, [&] {
                         bareCost.set(costTexts);
                         showOnce(bareCost.window.get());
                     }));
        const double statistics = meanMs(kOpenings, openStats);
        auto bareStatsOpening = [&] {
            bareStats.set(statsTexts);
            set->remove(0, set->count());
            set->append(values);
            showOnce(bareStats.window.get());
        };
        statsRuns.add(statistics, meanMs(kOpenings, bareStatsOpening));
        const double other = meanMs(kOpenings, openOtherStats);
        otherRuns.add(other, meanMs(kOpenings, bareStatsOpening));
    }
    const bench::Measured costFigures = costRuns.medians();
    const bench::Measured statsFigures = statsRuns.medians();
    std::printf("(each figure the median of %d rounds of %d openings)\n", kRounds, kOpenings);
    report("cost window", costFigures.measured, costFigures.floor);
    report("statistics window with its chart", statsFigures.measured, statsFigures.floor);
    const bench::Measured otherFigures = otherRuns.medians();
    report("statistics window, another graph each opening", otherFigures.measured, otherFigures.floor);

    QTemporaryDir dir;
    const CostSheet bill = CostSheet::zGenVhlCost(sheet);
    const QList<PrintPage> pages = CostPrintout::pages(bill);
    const QString path = dir.filePath(QStringLiteral("bill.pdf"));
    const double pdf = bench::medianMs(kPdfRuns, [&] { PagePainter::writePdf(path, pages, bill.caption); });
    std::printf("cost sheet to PDF, median of %d runs\n", kPdfRuns);
    std::printf("  one page                  : %.2f ms (goal < 50 ms)\n",
                pdf / static_cast<double>(pages.size()));

    sheet.setWSaved(true); // leave without the save question
    return 0;
}
