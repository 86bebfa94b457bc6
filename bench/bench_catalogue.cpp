// The weapon catalogue: loading it at start-up and filling a design window's available list.
//
// Two catalogues are measured: the shipped weapon data file and a synthetic one of 40,000 rows,
// made by the build's own tool (mkweapdata) so that its schema and certification are the
// shipped file's. Most synthetic rows are Inner Sphere ones, so that one table holds more rows
// than a 16-bit index reaches. Each is loaded through start-up's loader, then the available
// list of one design window is filled for every base and level that has rows: the sheet's
// zFillWeaponsAvail and the window's refresh, which is what a change of level costs. The floor,
// measured in the same run, inserts the same rows into a bare list widget that looks like the
// window's lvAvail (BareList.h) with no filtering and no rule. Both start from the same list
// already on show (the list of another level or base) and process pending window events
// (layout and painting) before the clock stops. Every figure is the median of several rounds
// taken in turn with its floor.
//
// Then the filter above the available list: with the largest list of the synthetic catalogue
// on show, one more letter is typed into the filter box at each step, and the list shows the
// rows that still match once pending window events have run. Its goal is one frame; the floor
// beside it fills the bare list with the rows the filter leaves.

#include "BareList.h"
#include "BenchTiming.h"
#include "ScriptedUi.h"

#include "catalogue/AvailableList.h"
#include "catalogue/ItemFilter.h"
#include "catalogue/WeaponData.h"
#include "design/ui/frmVHL.h"
#include "platform/Database.h"
#include "platform/Program.h"
#include "shell/ui/Application.h"
#include "shell/ui/frmTool.h"
#include "TestPrinter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTreeView>
#include <QTreeWidget>

#include <cstdio>
#include <functional>

namespace {

constexpr int kSyntheticRows = 40000;
constexpr int kRounds = 15;
constexpr double kFillGoal = 1.5;

// Pending window events, including those that processing posts or whose zero timers start (the
// list view lays its rows out on one).
void settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

using bench::frameShare;
using bench::Step;

// One run: the mean time of one call of `timed`, in ms, over `reps` calls; `before` runs ahead of
// every call, off the clock.
double runOf(int reps, const Step& before, const Step& timed) {
    double total = 0.0;
    for (int r = 0; r < reps; ++r)
        total += bench::runMs(timed, before);
    return total / reps;
}

// The medians of kRounds runs of the measured operation and of its floor, the two taking turns.
bench::Measured medianOf(int reps, const Step& before, const Step& timed, const Step& floorBefore,
                         const Step& floorTimed) {
    bench::Runs runs;
    for (int round = 0; round < kRounds; ++round) {
        const double measured = runOf(reps, before, timed);
        runs.add(measured, runOf(reps, floorBefore, floorTimed));
    }
    return runs.medians();
}

// ---- The synthetic catalogue ---------------------------------------------------------------

// Rows spread over the three bases (nine in ten Inner Sphere), the three levels and the four
// kinds of item, with names in no particular order so that the loader's sort has work to do.
QByteArray syntheticCsv() {
    const QStringList bases{QStringLiteral("Clan"), QStringLiteral("IS"), QStringLiteral("Custom")};
    const QStringList types{QStringLiteral("Energy"), QStringLiteral("Ballistic"), QStringLiteral("Missile"),
                            QStringLiteral("Equipment")};
    QStringList lines{WeaponData::weaponFieldNames().join(QLatin1Char(','))};
    for (int i = 0; i < kSyntheticRows; ++i) {
        const QString type = types.at((i / 9) % types.size());
        const bool shoots = type == QLatin1String("Ballistic") || type == QLatin1String("Missile");
        const QStringList row{
            bases.at(i % 10 < 9 ? 1 : (i / 10) % 2 * 2),
            QString::number(1 + (i / 3) % 3),
            QStringLiteral("%1 Mk %2").arg(type).arg((i * 7919) % kSyntheticRows, 4, 10, QLatin1Char('0')),
            type,
            QString::number(i % 9),
            QString::number(2 + i % 18),
            i % 4 ? QStringLiteral("-") : QString::number(i % 5),
            QStringLiteral("1-3"),
            QStringLiteral("4-6"),
            QStringLiteral("7-9"),
            QString::number(0.5 * (1 + i % 24)),
            QString::number(1 + i % 7),
            shoots ? QString::number(5 + i % 40) : QStringLiteral("-"),
            QString::number(10 + i % 300),
            QString::number(1000 * (1 + i % 500))};
        lines.append(row.join(QLatin1Char(',')));
    }
    return lines.join(QLatin1Char('\n')).toUtf8() + '\n';
}

// Makes WeapData.Bin in `folder` with the build's tool; false when it failed.
bool makeSyntheticFile(const QString& folder) {
    const QString csv = folder + QStringLiteral("/weapons.csv");
    QFile file(csv);
    if (!file.open(QIODevice::WriteOnly) || file.write(syntheticCsv()) < 0) return false;
    file.close();
    return QProcess::execute(QStringLiteral(KESTRUM_MKWEAPDATA),
                             {csv, folder + QStringLiteral("/WeapData.Bin")}) == 0;
}

// ---- Loading ---------------------------------------------------------------------------------

int catalogueSize(const Catalogue& catalogue) {
    return static_cast<int>(catalogue.astrClanWpns.size() + catalogue.astrISWpns.size() +
                            catalogue.astrCustomWpns.size());
}

// The floor of loading: the same three selections of the same file read straight through the
// record set into tables, with no certification, no checks and no status text.
void readStraight(const QString& path) {
    const QStringList fields = WeaponData::weaponFieldNames().mid(1);
    Database db = Database::open(path);
    for (const char* base : {"Clan", "IS", "Custom"}) {
        RecordSet rs = db.openRecordSet(DbQuery(QStringLiteral("tblWeapons"))
                                            .equals(QStringLiteral("Base"), QLatin1String(base))
                                            .sortBy(QStringLiteral("Type,Name")));
        QList<QStringList> table;
        for (rs.moveFirst(); !rs.eof(); rs.moveNext()) {
            QStringList row;
            for (const QString& field : fields)
                row.append(rs.text(field));
            table.append(row);
        }
    }
    db.close();
}

void benchLoading(const QString& title, Catalogue& catalogue, UserInterface& ui, const QString& folder) {
    const QString path = QDir(folder).filePath(QStringLiteral("WeapData.Bin"));
    const auto nothing = [] {};
    const auto load = [&catalogue, &ui, &folder] { WeaponData::zLoadWeaponData(catalogue, ui, folder); };
    const auto read = [&path] { readStraight(path); };
    const bench::Measured figures = medianOf(1, nothing, load, nothing, read);
    const double loader = figures.measured;
    const double floor = figures.floor;
    std::printf("%s: %d rows loaded%s\n", qPrintable(title), catalogueSize(catalogue),
                catalogue.wWeapDataFailed ? " (THE LOADER FAILED)" : "");
    std::printf("  start-up's loader                 : %8.3f ms  (%.1f %% of a 60 Hz frame)\n", loader,
                frameShare(loader));
    std::printf("  floor (same rows read straight)   : %8.3f ms  ratio %.2fx (information, no goal)\n", floor,
                loader / floor);
}

// ---- The available list --------------------------------------------------------------------

struct Choice {
    QString base;
    int level;
};

QList<Choice> allChoices() {
    QList<Choice> out;
    for (const char* base : {"IS", "Clan", "Custom"})
        for (int level = 0; level <= 3; ++level)
            out.append({QLatin1String(base), level});
    return out;
}

QList<ListRow> rowsOf(const Choice& c, const Catalogue& catalogue) {
    return AvailableList::build(c.level, c.base, catalogue).rows;
}

// The list on show before a fill: the first other choice whose rows differ, so that the fill
// always has something to change.
Choice previousFor(const Choice& target, const Catalogue& catalogue) {
    const QList<ListRow> rows = rowsOf(target, catalogue);
    for (const Choice& c : allChoices())
        if (rowsOf(c, catalogue) != rows && !rowsOf(c, catalogue).isEmpty()) return c;
    return {QStringLiteral("none"), 0};
}

void fillWindow(frmVHL* w, const Choice& c) {
    w->sheet().zFillWeaponsAvail(c.level, c.base);
    w->zRefresh();
    settle();
}

// The same rows put into the bare list, without choosing rows or any rule.
void fillFloor(QTreeWidget* list, const QList<ListRow>& rows) {
    bench::fillBare(list, rows);
    settle();
}

// Prints one line per base and level with rows; returns the worst ratio.
double benchAvailable(const QString& title, frmVHL* w, QTreeWidget* floorList, const Catalogue& catalogue) {
    auto* lvAvail = w->findChild<QTreeView*>(QStringLiteral("lvAvail"));
    std::printf("%s: available list of one design window, per base and level (median of %d)\n",
                qPrintable(title), kRounds);
    std::printf("  %-7s %5s %6s %11s %11s %7s %9s\n", "base", "level", "rows", "fill ms", "floor ms", "ratio",
                "frame");
    double worst = 0.0;
    double sumFill = 0.0;
    double sumFloor = 0.0;
    for (const Choice& c : allChoices()) {
        const QList<ListRow> rows = rowsOf(c, catalogue);
        if (rows.isEmpty()) continue;
        const Choice before = previousFor(c, catalogue);
        const QList<ListRow> beforeRows = rowsOf(before, catalogue);
        const int reps = qMax(1, 150 / static_cast<int>(rows.size()));
        const auto windowBefore = [&] { fillWindow(w, before); };
        const auto windowFill = [&] { fillWindow(w, c); };
        const auto floorBefore = [&] { fillFloor(floorList, beforeRows); };
        const auto floorFill = [&] { fillFloor(floorList, rows); };
        const bench::Measured figures = medianOf(reps, windowBefore, windowFill, floorBefore, floorFill);
        const double fill = figures.measured;
        const double floor = figures.floor;
        if (lvAvail->model()->rowCount() != rows.size() || floorList->topLevelItemCount() != rows.size())
            std::printf("  (a list shows the wrong rows)\n");
        worst = qMax(worst, fill / floor);
        sumFill += fill;
        sumFloor += floor;
        std::printf("  %-7s %5d %6d %11.3f %11.3f %6.2fx %8.1f%%\n", qPrintable(c.base), c.level,
                    static_cast<int>(rows.size()), fill, floor, fill / floor, frameShare(fill));
    }
    std::printf("  all choices: %.2fx overall, worst %.2fx (goal <= %.1fx)\n", sumFill / sumFloor, worst,
                kFillGoal);
    return worst;
}

// ---- The filter of the available list ---------------------------------------------------------

// Types the filter text one letter at a time over the largest list; returns the worst step as a
// share of a frame.
double benchFilter(frmVHL* w, QTreeWidget* floorList, const Catalogue& catalogue) {
    auto* lvAvail = w->findChild<QTreeView*>(QStringLiteral("lvAvail"));
    auto* box = w->findChild<QLineEdit*>(QStringLiteral("TxtFilter"));
    Choice largest{QStringLiteral("none"), 0};
    qsizetype most = 0;
    for (const Choice& c : allChoices()) {
        const qsizetype count = rowsOf(c, catalogue).size();
        if (count > most) {
            most = count;
            largest = c;
        }
    }
    fillWindow(w, largest);
    const QList<ListRow> rows = rowsOf(largest, catalogue);
    const QString typed = QStringLiteral("mk 12");
    std::printf("filter of the available list, %d rows (%s level %d), one letter typed (median of %d)\n",
                static_cast<int>(rows.size()), qPrintable(largest.base), largest.level, kRounds);
    std::printf("  %-8s %6s %11s %11s %7s %9s\n", "text", "rows", "filter ms", "floor ms", "ratio", "frame");
    double worst = 0.0;
    for (int length = 1; length <= typed.size(); ++length) {
        const QString before = typed.left(length - 1);
        const QString after = typed.left(length);
        QList<ListRow> left;
        for (const ListRow& row : rows)
            if (ItemFilter{after, std::nullopt}.accepts(row)) left.append(row);
        const auto type = [&](const QString& text) {
            box->setText(text);
            settle();
        };
        const bench::Measured figures = medianOf(
            1, [&] { type(before); }, [&] { type(after); }, [&] { fillFloor(floorList, rows); },
            [&] { fillFloor(floorList, left); });
        if (lvAvail->model()->rowCount() != left.size()) std::printf("  (the list shows the wrong rows)\n");
        worst = qMax(worst, frameShare(figures.measured));
        std::printf("  %-8s %6d %11.3f %11.3f %6.2fx %8.1f%%\n",
                    qPrintable(QLatin1Char('"') + after + QLatin1Char('"')), static_cast<int>(left.size()),
                    figures.measured, figures.floor, figures.ratio(), frameShare(figures.measured));
    }
    box->clear();
    settle();
    std::printf("  worst step %.1f %% of a frame (goal <= 100 %%): %s\n", worst,
                worst <= 100.0 ? "met" : "MISSED");
    return worst;
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedUi ui; // keeps message boxes off the screen

    TestPrinter printer;
    Application application(printer, ui, ProgramFolders(QStringLiteral(KESTRUM_BIN_DIR)));

    frmTool tool(application);
    if (!tool.zStartUp()) {
        std::fprintf(stderr, "The weapon data file is missing beside the build's program.\n");
        return 1;
    }
    frmVHL* w = tool.zNewVehicle();
    w->findChild<QTabWidget*>(QStringLiteral("tabVhl"))->setCurrentIndex(DesignSheet::TabEquipment);
    settle();
    const std::unique_ptr<QTreeWidget> floorList =
        bench::bareListLike(w->findChild<QTreeView*>(QStringLiteral("lvAvail")));
    settle();

    benchLoading(QStringLiteral("shipped catalogue"), application.weapons(), ui,
                 QStringLiteral(KESTRUM_BIN_DIR));
    double worst =
        benchAvailable(QStringLiteral("shipped catalogue"), w, floorList.get(), application.weapons());

    QTemporaryDir dir;
    if (!dir.isValid() || !makeSyntheticFile(dir.path())) {
        std::fprintf(stderr, "The synthetic weapon data file could not be made.\n");
        return 1;
    }
    std::printf("\n");
    benchLoading(QStringLiteral("synthetic catalogue"), application.weapons(), ui, dir.path());
    worst = qMax(worst, benchAvailable(QStringLiteral("synthetic catalogue"), w, floorList.get(),
                                       application.weapons()));

    std::printf("\n");
    benchFilter(w, floorList.get(), application.weapons());

    std::printf("\navailable list: worst ratio %.2fx, goal <= %.1fx: %s\n", worst, kFillGoal,
                worst <= kFillGoal ? "met" : "MISSED");
    std::printf("messages answered: %d\n", static_cast<int>(ui.messages.size()));
    w->sheet().setWSaved(true); // leave without the save question
    return 0;
}
