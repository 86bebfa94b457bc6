// Writes the record sheet of a 25-row design to a PDF file 100 times, each time building the
// sheet from the design (armour, weapons block, critical results) and painting it through the
// print layer, and compares the mean time per sheet against a floor measured in the same run:
// the same texts and lines, already placed, painted straight onto a bare PDF writer with no
// sheet rules and no page data. Then 1,000 sheets go into one PDF file and the peak memory of
// that run is printed.

#include "BenchTiming.h"
#include "ScriptedUi.h"

#include "design/DesignSheet.h"
#include "platform/PdfFilePrinter.h"
#include "platform/Printer.h"
#include "platform/Program.h"
#include "reports/PagePainter.h"
#include "reports/RecordSheetBuild.h"
#include "reports/RecordSheetPages.h"
#include "shell/ui/Application.h"
#include "shell/ui/frmTool.h"
#include "TestPrinter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

#include <cstdio>
#include <functional>

namespace {

constexpr int kSheets = 100;
constexpr int kSheetsInOneFile = 1000;
constexpr int kRows = 25;
constexpr int kRounds = 5;

// A 100-ton tracked vehicle with a turret, armour on every side and 25 rows in its list:
// weapons, their ammunition and equipment.
bool makeDesign(DesignSheet& s, ScriptedUi& ui) {
    s.loadNewDesign();
    while (s.wTonnage() < 100)
        s.scrlTons(DesignSheet::Spin::Up);
    s.CBoxTurret_Click(true);
    s.TName_Change(QStringLiteral("Bench Hauler"));
    for (int i = 0; i < 40; ++i) {
        s.scrlFArm(DesignSheet::Spin::Up);
        s.scrlLArm(DesignSheet::Spin::Up);
    }
    for (int i = 0; i < 30; ++i) {
        s.scrlRearArm(DesignSheet::Spin::Up);
        s.scrlTArm(DesignSheet::Spin::Up);
    }
    const QStringList items{"Machine Gun", "Small Laser", "SRM 2", "Medium Laser", "LRM 5", "Flamer"};
    for (int i = 0; s.lvSelected().size() < kRows && i < 100; ++i) {
        const QString name = items.at(i % items.size());
        for (int row = 0; row < s.lvAvail().size(); ++row) {
            if (s.lvAvail().at(row).name() != name) continue;
            ui.chooseLocation(i % 2 ? QStringLiteral("Turret") : QStringLiteral("Front"));
            ui.typeAmount(QStringLiteral("1"));
            s.setLvAvailIndex(row);
            s.zAddWeapon();
            break;
        }
    }
    s.setLvAvailIndex(-1);
    return s.lvSelected().size() == kRows;
}

// One run: the mean time of `times` calls of `run`, in ms.
double meanMs(const std::function<void(int)>& run, int times) {
    return bench::runMs([&] {
               for (int i = 0; i < times; ++i)
                   run(i);
           }) /
           times;
}

// The floor: the finished sheet's texts and lines painted with QPainter calls of their own.
void writeBare(const QString& path, const PrintPage& page) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) return;
    QPdfWriter writer(&file);
    writer.setResolution(1200);
    writer.setPageSize(QPageSize(QPageSize::Letter));
    QPainter painter(&writer);
    Printer::scaleToTwips(painter);
    for (const PageLine& line : page.lines()) {
        painter.setPen(QPen(Qt::black, line.penWidth));
        painter.drawLine(line.from, line.to);
    }
    for (const PageText& text : page.texts()) {
        painter.setFont(text.font.toQFont());
        painter.drawText(QPointF(text.x, text.y + 160), text.text);
    }
}

// The largest resident set of this process since the mark was last reset, in MB; -1 unknown.
double peakMb() {
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toDouble() / 1024.0;
    return -1;
}

// Resets the peak to the present resident set, so the next peak is the next run's own.
bool resetPeak() {
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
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
    DesignSheet design(application.catalogue(), ui);
    if (!makeDesign(design, ui)) {
        std::fprintf(stderr, "The design has %d rows, not %d.\n",
                     static_cast<int>(design.lvSelected().size()), kRows);
        return 1;
    }
    QTemporaryDir dir;
    const QString sheetPdf = dir.filePath(QStringLiteral("sheet.pdf"));
    const QString barePdf = dir.filePath(QStringLiteral("bare.pdf"));
    auto sheetRun = [&](int) {
        const std::optional<RecordSheet> sheet = zBuildRecordSheet(design);
        if (sheet) PagePainter::writePdf(sheetPdf, RecordSheetPages::pages(*sheet), design.TName());
    };
    const std::optional<RecordSheet> built = zBuildRecordSheet(design);
    if (!built) {
        std::fprintf(stderr, "The design does not validate.\n");
        return 1;
    }
    const PrintPage page = RecordSheetPages::pages(*built).first();
    auto bareRun = [&](int) { writeBare(barePdf, page); };

    sheetRun(0); // warm-up: fonts and caches
    bareRun(0);
    bench::Runs runs;
    for (int round = 0; round < kRounds; ++round) {
        const double measured = meanMs(sheetRun, kSheets);
        runs.add(measured, meanMs(bareRun, kSheets));
    }
    const bench::Measured sheets = runs.medians();

    const double before = peakMb();
    const bool reset = resetPeak();
    const double start = peakMb();
    QElapsedTimer timer;
    timer.start();
    const QString many = dir.filePath(QStringLiteral("many.pdf"));
    const QString reason = PdfFilePrinter::writePdf(
        many, QPageSize(QPageSize::Letter), design.TName(), kSheetsInOneFile, [&](QPainter& painter, int) {
            const std::optional<RecordSheet> sheet = zBuildRecordSheet(design);
            if (sheet) PagePainter::paint(painter, RecordSheetPages::pages(*sheet).first());
        });
    const double manyMs = timer.nsecsElapsed() / 1e6;
    const double peak = peakMb();

    std::printf("record sheet of a %d-row design to PDF, %d sheets (median of %d rounds)\n", kRows, kSheets,
                kRounds);
    std::printf("  one sheet, built and written     : %.2f ms (goal < 50 ms)\n", sheets.measured);
    std::printf("  floor (placed texts, bare writer): %.2f ms\n", sheets.floor);
    std::printf("  ratio                            : %.2fx\n", sheets.ratio());
    std::printf("  share of a 60 Hz frame           : %.1f %%\n", bench::frameShare(sheets.measured));
    std::printf("%d sheets into one PDF file       : %.0f ms, %s, %.1f MB file\n", kSheetsInOneFile, manyMs,
                reason.isEmpty() ? "written" : qPrintable(reason), QFile(many).size() / 1048576.0);
    if (reset)
        std::printf(
            "  peak memory of that run          : %.1f MB (resident before: %.1f MB, goal < 200 MB)\n", peak,
            start);
    else
        std::printf(
            "  peak memory of the process       : %.1f MB (before that run: %.1f MB, goal < 200 MB)\n", peak,
            before);
    return 0;
}
