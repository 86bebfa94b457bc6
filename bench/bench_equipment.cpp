// Adding and deleting an item in a full design: a 100-ton tracked vehicle with 25 rows in its
// selected list. One step deletes the middle row ("&Delete"), the next adds an energy weapon
// from the available list ("&Add", its location answered by the scripted user interface); the
// window shows the sheet again after each. The floor, measured in the same run, writes what
// changed with no rule: the deleted row taken out of a bare list widget that looks like
// lvSelected and holds the same rows (BareList.h), the added row's cells put in, and every
// label's text. Both process pending window events (layout and painting) before the clock
// stops. Each figure is the median of several rounds.

#include "BareList.h"
#include "BenchTiming.h"
#include "ScriptedUi.h"

#include "design/ui/frmVHL.h"
#include "platform/Program.h"
#include "shell/ui/Application.h"
#include "shell/ui/frmTool.h"
#include "TestPrinter.h"

#include <QAbstractButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QTabWidget>
#include <QTreeView>
#include <QTreeWidget>

#include <cstdio>
#include <memory>

namespace {

constexpr int kRows = 25;
constexpr int kDeleteAt = 12;
constexpr int kPairs = 40;
constexpr int kRounds = 7;
constexpr double kGoal = 2.0;

struct Bench {
    frmVHL* w = nullptr;
    ScriptedUi* ui = nullptr;
    QTreeView* lvSelected = nullptr;
    QTreeView* lvAvail = nullptr;
    std::unique_ptr<QTreeWidget> floorList; // the floor's lvSelected
    QAbstractButton* add = nullptr;
    QAbstractButton* del = nullptr;
    QList<QLabel*> labels;
    int energyRow = -1; // the available row the timed additions take
};

QStringList labelTexts(const Bench& b) {
    QStringList texts;
    for (QLabel* l : b.labels)
        texts.append(l->text());
    return texts;
}

void writeLabels(const Bench& b, const QStringList& texts) {
    for (int i = 0; i < b.labels.size(); ++i)
        b.labels.at(i)->setText(texts.at(i));
}

// Pending window events, including those that processing posts or whose zero timers start.
void settle() {
    for (int i = 0; i < 3; ++i)
        QCoreApplication::processEvents();
}

void chooseRow(QTreeView* list, int row) {
    list->setCurrentIndex(list->model()->index(row, 0));
}

int rowCount(QTreeView* list) {
    return list->model()->rowCount();
}

// Fills the selected list to kRows through the window, as a user would: every available item
// in turn, weapons that fire with one ton of ammunition, until the list is full.
bool fillDesign(Bench& b) {
    const QList<ListRow>& avail = b.w->sheet().lvAvail();
    for (int i = 0; rowCount(b.lvSelected) < kRows && i < 200; ++i) {
        const int at = i % static_cast<int>(avail.size());
        const QString type = avail.at(at).sub(AvailCol::Type);
        const bool shoots = (type == QLatin1String("Ballistic") || type == QLatin1String("Missile")) &&
                            avail.at(at).sub(AvailCol::Shots) != QLatin1String("-");
        if (shoots && rowCount(b.lvSelected) > kRows - 2) continue;
        if (avail.at(at).name() == QLatin1String("Cargo Space")) continue;
        if (type != QLatin1String("Equipment"))
            b.ui->chooseLocation(i % 3 ? QStringLiteral("Front Side") : QStringLiteral("Turret"));
        if (shoots) b.ui->typeAmount(QStringLiteral("1"));
        chooseRow(b.lvAvail, at);
        b.add->click();
    }
    for (int i = 0; i < avail.size() && b.energyRow < 0; ++i)
        if (avail.at(i).sub(AvailCol::Type) == QLatin1String("Energy")) b.energyRow = i;
    settle();
    return rowCount(b.lvSelected) == kRows && b.energyRow >= 0;
}

struct Times {
    qint64 addWindow = 0;
    qint64 delWindow = 0;
    qint64 addFloor = 0;
    qint64 delFloor = 0;
};

// One deletion and one addition through the window, then the same changes written by the
// floor, which first puts its list and the labels back as they were before the window's pair.
void runPair(Bench& b, Times& t) {
    QElapsedTimer timer;
    const QList<ListRow> before = b.w->sheet().lvSelected();
    const QStringList labelsBefore = labelTexts(b);
    QTreeWidget* floorList = b.floorList.get();
    const int columns = floorList->columnCount();

    chooseRow(b.lvSelected, kDeleteAt);
    settle();
    timer.start();
    b.del->click();
    settle();
    t.delWindow += timer.nsecsElapsed();
    const QStringList labelsDeleted = labelTexts(b);

    chooseRow(b.lvAvail, b.energyRow);
    b.ui->chooseLocation(QStringLiteral("Left Side"));
    settle();
    timer.start();
    b.add->click();
    settle();
    t.addWindow += timer.nsecsElapsed();
    const QStringList labelsAdded = labelTexts(b);
    const ListRow added = b.w->sheet().lvSelected().last();

    // The floor, on its list and the labels put back as they were.
    bench::fillBare(floorList, before);
    writeLabels(b, labelsBefore);
    floorList->setCurrentItem(floorList->topLevelItem(kDeleteAt));
    settle();
    timer.start();
    delete floorList->takeTopLevelItem(kDeleteAt);
    writeLabels(b, labelsDeleted);
    settle();
    t.delFloor += timer.nsecsElapsed();

    timer.start();
    floorList->addTopLevelItem(bench::bareItem(added, columns));
    writeLabels(b, labelsAdded);
    settle();
    t.addFloor += timer.nsecsElapsed();
    // The floor's list and the labels now show what the window showed after its addition.
}

void print(const char* what, double ms, double floor) {
    std::printf("  %-28s: %.4f ms, floor %.4f ms, ratio %.2fx (goal <= %.0fx), %.1f %% of a 60 Hz frame\n",
                what, ms, floor, ms / floor, kGoal, bench::frameShare(ms));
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
    Bench b;
    b.ui = &ui;
    b.w = tool.zNewVehicle();
    b.lvSelected = b.w->findChild<QTreeView*>(QStringLiteral("lvSelected"));
    b.lvAvail = b.w->findChild<QTreeView*>(QStringLiteral("lvAvail"));
    b.add = b.w->findChild<QAbstractButton*>(QStringLiteral("PButAdd"));
    b.del = b.w->findChild<QAbstractButton*>(QStringLiteral("PButDelete"));
    b.labels = b.w->valueLabels();
    // 100 tons carry 25 items; the turret takes some of them.
    auto* tonsUp = b.w->findChild<QAbstractButton*>(QStringLiteral("scrlTonsUp"));
    for (int i = 0; i < 19; ++i)
        tonsUp->click();
    b.w->findChild<QAbstractButton*>(QStringLiteral("CBoxTurret"))->click();
    b.w->findChild<QTabWidget*>(QStringLiteral("tabVhl"))->setCurrentIndex(DesignSheet::TabEquipment);
    if (!fillDesign(b)) {
        std::fprintf(stderr, "The design could not be filled to %d rows.\n", kRows);
        return 1;
    }
    b.floorList = bench::bareListLike(b.lvSelected);
    settle();

    Times warm;
    for (int i = 0; i < 5; ++i)
        runPair(b, warm); // fonts, caches, first layouts
    bench::Runs addRuns;
    bench::Runs deleteRuns;
    for (int round = 0; round < kRounds; ++round) {
        Times t;
        for (int i = 0; i < kPairs; ++i)
            runPair(b, t);
        addRuns.add(t.addWindow / 1e6 / kPairs, t.addFloor / 1e6 / kPairs);
        deleteRuns.add(t.delWindow / 1e6 / kPairs, t.delFloor / 1e6 / kPairs);
    }
    const bench::Measured add = addRuns.medians();
    const bench::Measured del = deleteRuns.medians();

    std::printf("equipment of a %d-row design, %d deletions and additions a round (median of %d)\n", kRows,
                kPairs, kRounds);
    print("add an item, with refresh", add.measured, add.floor);
    print("delete an item, with refresh", del.measured, del.floor);
    const bool met = add.ratio() <= kGoal && del.ratio() <= kGoal;
    std::printf("  goal: %s\n", met ? "met" : "MISSED");
    std::printf("  rows at the end: %d (floor %d), questions left unanswered: %d\n", rowCount(b.lvSelected),
                b.floorList->topLevelItemCount(), ui.unscripted);

    b.w->sheet().setWSaved(true); // leave without the save question
    return 0;
}
