// Drives a design window through a script of user actions (tonnage, speed and armour steps,
// engine and armour changes, Reset) and compares the mean time of one action, with the window
// showing the sheet again afterwards, against a floor measured in the same run: writing the
// same label texts into the same window without running any rule. Pending window events
// (layout and painting) are processed after every step in both runs.
//
// Then the summary bar: the same actions with the bar and without it.
//
// Then undo and redo: a run of steps taken back and done again, each with the window showing the
// sheet again, against the same floor (the label texts each step showed, written without rules).

#include "BenchTiming.h"
#include "ScriptedUi.h"

#include "catalogue/WeaponData.h"
#include "design/ui/frmVHL.h"
#include "platform/Program.h"
#include "shell/StartUp.h"
#include "shell/ui/Application.h"
#include "shell/ui/frmTool.h"
#include "TestPrinter.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

#include <cstdio>
#include <functional>
#include <vector>

namespace {

constexpr int kActions = 1000;
// Fewer than the history keeps, so that every undo has a step to take back.
constexpr int kUndoSteps = 150;
constexpr int kRounds = 5;
// The summary bar adds little to an action: more rounds, so that the ratio stands out of the noise.
constexpr int kSummaryRounds = 10;

struct Script {
    std::vector<std::function<void()>> actions;
};

// A fixed pseudo-random sequence, so that every run drives the same actions.
class Lcg {
public:
    unsigned next() {
        m_state = m_state * 1103515245u + 12345u;
        return (m_state >> 16) & 0x7fff;
    }

private:
    unsigned m_state = 20031;
};

Script makeScript(frmVHL* w) {
    auto click = [w](const QString& name) {
        return [w, name] { w->findChild<QAbstractButton*>(name)->click(); };
    };
    auto choose = [w](const char* name, int index) {
        return [w, name, index] {
            auto* combo = w->findChild<QComboBox*>(QLatin1String(name));
            const int i = index % qMax(1, combo->count());
            combo->setCurrentIndex(i);
            Q_EMIT combo->activated(i);
        };
    };
    const QStringList steps{"scrlTonsUp",   "scrlTonsDown", "scrlSpeedUp",  "scrlSpeedDown", "scrlFArmUp",
                            "scrlFArmDown", "scrlLArmUp",   "scrlLArmDown", "scrlRearArmUp", "scrlTArmUp"};
    Script script;
    Lcg random;
    for (int i = 0; i < kActions; ++i) {
        const unsigned r = random.next() % 100;
        if (r < 80)
            script.actions.push_back(click(steps.at(static_cast<int>(r % steps.size()))));
        else if (r < 88)
            script.actions.push_back(choose("CmboEng", static_cast<int>(random.next() % 3)));
        else if (r < 94)
            script.actions.push_back(choose("CmboArm", static_cast<int>(random.next() % 2)));
        else if (r < 97)
            script.actions.push_back(choose("CmboLevel", static_cast<int>(random.next() % 3)));
        else
            script.actions.push_back(click(QStringLiteral("PButReset")));
    }
    return script;
}

double runActions(const Script& script, frmVHL* w, std::vector<QStringList>* shown) {
    const QList<QLabel*> labels = w->valueLabels();
    QElapsedTimer timer;
    qint64 total = 0;
    for (const auto& action : script.actions) {
        timer.start();
        action();
        QCoreApplication::processEvents();
        total += timer.nsecsElapsed();
        if (shown) {
            QStringList texts;
            for (QLabel* l : labels)
                texts.append(l->text());
            shown->push_back(texts);
        }
    }
    return total / 1e6 / static_cast<double>(script.actions.size());
}

double runFloor(const std::vector<QStringList>& shown, frmVHL* w) {
    const QList<QLabel*> labels = w->valueLabels();
    QElapsedTimer timer;
    qint64 total = 0;
    for (const QStringList& texts : shown) {
        timer.start();
        for (int i = 0; i < labels.size(); ++i)
            labels.at(i)->setText(texts.at(i));
        QCoreApplication::processEvents();
        total += timer.nsecsElapsed();
    }
    return total / 1e6 / static_cast<double>(shown.size());
}

// Mean time of one undo or redo with its refresh; the texts each step showed go into shown.
double runUndoRedo(frmVHL* w, std::vector<QStringList>* shown) {
    const QList<QLabel*> labels = w->valueLabels();
    QElapsedTimer timer;
    qint64 total = 0;
    int steps = 0;
    for (bool back : {true, false}) {
        for (int i = 0; i < kUndoSteps; ++i) {
            timer.start();
            const bool done = back ? w->undo() : w->redo();
            QCoreApplication::processEvents();
            total += timer.nsecsElapsed();
            if (!done) std::fprintf(stderr, "no step to %s\n", back ? "undo" : "redo");
            ++steps;
            QStringList texts;
            for (QLabel* l : labels)
                texts.append(l->text());
            shown->push_back(texts);
        }
    }
    return total / 1e6 / static_cast<double>(steps);
}

} // namespace

int main(int argc, char* argv[]) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ScriptedUi ui; // answers the "Cannot add" messages the engine and armour changes may raise

    TestPrinter printer;
    Application application(printer, ui, ProgramFolders(QStringLiteral(KESTRUM_BIN_DIR)));

    frmTool tool(application);
    if (!tool.zStartUp()) {
        std::fprintf(stderr, "The weapon data file is missing beside the build's program.\n");
        return 1;
    }
    frmVHL* w = tool.zNewVehicle();
    w->findChild<QTabWidget*>(QStringLiteral("tabVhl"))->setCurrentIndex(0);
    w->findChild<QToolButton*>(QStringLiteral("scrlTonsUp"))->click();
    w->findChild<QAbstractButton*>(QStringLiteral("CBoxTurret"))->click();

    const Script script = makeScript(w);
    runActions(script, w, nullptr); // warm-up: fonts, caches, first layouts
    bench::Runs actionRuns;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<QStringList> shown;
        shown.reserve(kActions);
        const double measured = runActions(script, w, &shown);
        actionRuns.add(measured, runFloor(shown, w));
    }
    const bench::Measured actions = actionRuns.medians();

    std::printf("design window, %d scripted actions (median of %d rounds)\n", kActions, kRounds);
    std::printf("  one action with its refresh : %.4f ms\n", actions.measured);
    std::printf("  floor (label texts only)    : %.4f ms\n", actions.floor);
    std::printf("  ratio                       : %.2fx (goal <= 2x)\n", actions.ratio());
    std::printf("  share of a 60 Hz frame      : %.1f %%\n", bench::frameShare(actions.measured));
    std::printf("  messages answered           : %d\n", static_cast<int>(ui.messages.size()));

    // The summary bar at the foot: the same actions with the bar, against the window as it was
    // without one (the bar hidden, which does no work). Goal: within 1.1x.
    // The two take turns in both orders, so that neither always starts from the design the
    // other left.
    QWidget* bar = w->findChild<QWidget*>(QStringLiteral("pnlSummary"));
    const auto runWithBar = [&](bool shown) {
        bar->setVisible(shown);
        QCoreApplication::processEvents();
        return runActions(script, w, nullptr);
    };
    bench::Runs summaryRuns;
    for (int round = 0; round < kSummaryRounds; ++round) {
        if (round % 2) {
            const double floor = runWithBar(false);
            summaryRuns.add(runWithBar(true), floor);
        } else {
            const double measured = runWithBar(true);
            summaryRuns.add(measured, runWithBar(false));
        }
    }
    bar->show();
    const bench::Measured summary = summaryRuns.medians();
    std::printf("one action with the summary bar (median of %d rounds)\n", kSummaryRounds);
    std::printf("  with the bar                : %.4f ms\n", summary.measured);
    std::printf("  floor (the action, no bar)  : %.4f ms\n", summary.floor);
    std::printf("  ratio                       : %.2fx (goal <= 1.1x)\n", summary.ratio());

    std::vector<QStringList> warmUp;
    runUndoRedo(w, &warmUp);
    bench::Runs undoRuns;
    for (int round = 0; round < kRounds; ++round) {
        std::vector<QStringList> shown;
        const double measured = runUndoRedo(w, &shown);
        undoRuns.add(measured, runFloor(shown, w));
    }
    const bench::Measured undo = undoRuns.medians();
    std::printf("undo and redo, %d steps back and forth (median of %d rounds)\n", kUndoSteps, kRounds);
    std::printf("  one undo or redo with refresh: %.4f ms\n", undo.measured);
    std::printf("  floor (label texts only)     : %.4f ms\n", undo.floor);
    std::printf("  ratio                        : %.2fx\n", undo.ratio());
    std::printf("  share of a 60 Hz frame       : %.1f %% (goal < 100 %%)\n",
                bench::frameShare(undo.measured));

    w->sheet().setWSaved(true); // leave without the save question
    return 0;
}
