// Exports the record sheets of every design of a vehicle database into one PDF file with the
// built program's command line, as a user would: 1,000 designs of every type with 5 to 25 rows
// each. Prints the time per sheet against a floor measured in the same run (the same number of
// texts and lines per page painted with QPainter straight into a QPdfWriter, one page per sheet),
// and the peak resident memory of the program for 100 and for 1,000 designs: designs are read,
// painted and released one at a time, so the two should be about the same.

#include "BenchTiming.h"
#include "PlainVehicleDb.h"
#include "ScriptedUi.h"

#include "catalogue/WeaponData.h"
#include "design/DesignSheet.h"
#include "platform/Database.h"
#include "platform/Program.h"
#include "platform/RecordSet.h"
#include "reports/PagePainter.h"
#include "reports/RecordSheetBuild.h"
#include "reports/RecordSheetPages.h"
#include "vehicledb/StoredDesignCodec.h"
#include "vehicledb/VehicleDb.h"

#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <vector>

extern char** environ;

namespace {

constexpr int kRuns = 3;

const QStringList kItems{"Machine Gun", "Small Laser", "SRM 2", "Medium Laser", "LRM 5", "Flamer", "SRM 4"};

// A design of the given type with about rows rows, its armour raised a little.
StoredDesign makeDesign(const Catalogue& catalogue, ScriptedUi& ui, DesignSheet::VehicleType type, int rows,
                        int serial) {
    DesignSheet s(catalogue, ui);
    s.loadNewDesign();
    s.CmboType_Click(type);
    const int target = type == DesignSheet::Tracked      ? 100
                       : type == DesignSheet::Wheeled    ? 40
                       : type == DesignSheet::Hovercraft ? 50
                                                         : 20;
    for (int step = 0; step < 40 && s.wTonnage() < target; ++step)
        s.scrlTons(DesignSheet::Spin::Up);
    if (type != DesignSheet::VTOL) s.CBoxTurret_Click(true);
    s.TName_Change(QStringLiteral("Bench %1").arg(serial));
    for (int i = 0; i < 8 && s.LFreeTons().value() >= 4; ++i)
        s.PButAddATon_Click();
    const QStringList places = s.locationList();
    // As many rows as asked for and the tonnage allows: the design must stay valid.
    for (int i = 0; s.lvSelected().size() < rows && s.LFreeTons().value() >= 2 && i < 4 * rows; ++i) {
        const QString name = kItems.at(i % kItems.size());
        for (int row = 0; row < s.lvAvail().size(); ++row) {
            if (s.lvAvail().at(row).name() != name) continue;
            // Each item gets its own answers: only some of them ask for ammunition.
            ui.startOver();
            ui.chooseLocation(places.at(i % places.size()));
            ui.typeAmount(QStringLiteral("1"));
            s.setLvAvailIndex(row);
            s.zAddWeapon();
            break;
        }
    }
    while (s.LFreeTons().value() < 0 && !s.lvSelected().isEmpty()) {
        s.setLvSelectedIndex(static_cast<int>(s.lvSelected().size()) - 1);
        s.zDeleteWeapon();
    }
    return StoredDesignCodec::fromSheet(s);
}

void fillDatabase(const QString& path, const QList<StoredDesign>& kinds, int count) {
    makeVehicleFile(path);
    Database db = Database::open(path);
    db.transaction([&] {
        RecordSet rs = db.openRecordSet(StoredDesignCodec::table(), RecordSet::Updatable);
        for (int i = 0; i < count; ++i) {
            StoredDesign d = kinds.at(i % kinds.size());
            d.name = QStringLiteral("Bench design %1").arg(i + 1);
            rs.addNew();
            StoredDesignCodec::write(d, rs);
            rs.update();
        }
    });
}

struct Run {
    double seconds = 0;
    double peakMb = 0;
    int status = -1;
};

// Runs the program and waits for it, with its own peak resident memory.
Run runProgram(const QStringList& arguments) {
    QList<QByteArray> bytes{QByteArray(KESTRUM_BIN_DIR "/kestrum")};
    for (const QString& a : arguments)
        bytes.append(a.toLocal8Bit());
    std::vector<char*> argv;
    for (QByteArray& b : bytes)
        argv.push_back(b.data());
    argv.push_back(nullptr);
    QElapsedTimer timer;
    timer.start();
    pid_t pid = 0;
    Run run;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return run;
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) return run;
    run.seconds = timer.nsecsElapsed() / 1e9;
    run.peakMb = usage.ru_maxrss / 1024.0;
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

// The floor: pages of the same number of texts and lines, painted straight into one PDF file.
double floorSeconds(const QString& path, int pages, int texts, int lines) {
    QElapsedTimer timer;
    timer.start();
    QPdfWriter writer(path);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    QPainter painter(&writer);
    painter.scale(writer.logicalDpiX() / 1440.0, writer.logicalDpiY() / 1440.0);
    QFont arial(QStringLiteral("Arial"));
    arial.setPointSizeF(8 * 20);
    painter.setFont(arial);
    for (int page = 0; page < pages; ++page) {
        if (page > 0) writer.newPage();
        for (int i = 0; i < lines; ++i)
            painter.drawLine(QPoint(100, 100 + i * 37), QPoint(5000, 100 + i * 37));
        for (int i = 0; i < texts; ++i)
            painter.drawText(QPointF(200 + (i % 3) * 3600, 300 + (i / 3) * 160),
                             QStringLiteral("Text %1 oooooo").arg(i));
    }
    painter.end();
    return timer.nsecsElapsed() / 1e9;
}

} // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    ScriptedUi ui;
    Catalogue catalogue;
    WeaponData::zLoadWeaponData(catalogue, ui, QStringLiteral(KESTRUM_BIN_DIR));
    if (catalogue.wWeapDataFailed) {
        std::fprintf(stderr, "The weapon data file is missing beside the build's program.\n");
        return 1;
    }

    // Every type, with 5, 10, 15, 20 and 25 rows.
    QList<StoredDesign> kinds;
    int serial = 0;
    for (const auto type :
         {DesignSheet::Tracked, DesignSheet::Wheeled, DesignSheet::Hovercraft, DesignSheet::VTOL})
        for (int rows = 5; rows <= 25; rows += 5)
            kinds.append(makeDesign(catalogue, ui, type, rows, ++serial));

    // The texts and lines of an average page, for the floor.
    int texts = 0;
    int lines = 0;
    for (const StoredDesign& kind : kinds) {
        DesignSheet s(catalogue, ui);
        VehicleDb::zFillSheet(s, kind);
        if (const std::optional<RecordSheet> sheet = zBuildRecordSheet(s)) {
            const PrintPage page = RecordSheetPages::pages(*sheet).first();
            texts += static_cast<int>(page.texts().size());
            lines += static_cast<int>(page.lines().size() + page.shapes().size());
        }
    }
    texts /= static_cast<int>(kinds.size());
    lines /= static_cast<int>(kinds.size());

    QTemporaryDir dir;
    const QString small = dir.filePath(QStringLiteral("Hundred.Vhl"));
    const QString large = dir.filePath(QStringLiteral("Thousand.Vhl"));
    fillDatabase(small, kinds, 100);
    fillDatabase(large, kinds, 1000);

    // The program and the floor take turns; every figure is the median of its runs, and the exit
    // status the worst of them.
    std::vector<double> thousandSeconds, floors, hundredPeaks, thousandPeaks;
    Run hundred;
    Run thousand;
    for (int i = 0; i < kRuns; ++i) {
        const Run h =
            runProgram({"export", small, "--all", "--one-file", "--to", dir.filePath("hundred.pdf")});
        const Run t =
            runProgram({"export", large, "--all", "--one-file", "--to", dir.filePath("thousand.pdf")});
        floors.push_back(floorSeconds(dir.filePath("floor.pdf"), 1000, texts, lines));
        thousandSeconds.push_back(t.seconds);
        hundredPeaks.push_back(h.peakMb);
        thousandPeaks.push_back(t.peakMb);
        if (i == 0 || h.status != 0) hundred.status = h.status;
        if (i == 0 || t.status != 0) thousand.status = t.status;
    }
    hundred.peakMb = bench::median(hundredPeaks);
    thousand.peakMb = bench::median(thousandPeaks);
    thousand.seconds = bench::median(thousandSeconds);
    const double floor = bench::median(floors);

    std::printf(
        "record sheets of 1,000 designs into one PDF file with the command line (median of %d runs)\n",
        kRuns);
    std::printf("  exit status                     : %d (100 designs: %d)\n", thousand.status,
                hundred.status);
    std::printf(
        "  per sheet                       : %.2f ms (%.1f s in all; goal: 1,000 sheets within a minute)\n",
        thousand.seconds, thousand.seconds); // seconds per 1,000 = ms per sheet
    std::printf("  floor (%d texts, %d lines a page): %.2f ms\n", texts, lines, floor); // likewise
    std::printf("  ratio                           : %.2fx (goal at most 1.5x)\n", thousand.seconds / floor);
    std::printf("  peak memory, 100 designs        : %.1f MB\n", hundred.peakMb);
    std::printf(
        "  peak memory, 1,000 designs      : %.1f MB (goal under 200 MB, within 10 %% of 100: %+.1f %%)\n",
        thousand.peakMb, 100.0 * (thousand.peakMb - hundred.peakMb) / hundred.peakMb);
    std::printf("  file                            : %.1f MB\n",
                QFile(dir.filePath("thousand.pdf")).size() / 1048576.0);
    return thousand.status == 0 ? 0 : 1;
}
