// The print layer: a page as data drawn by one painting function onto an image, a PDF file and
// the printer behind its dialog, and the message when printing fails.

#include "PdfText.h"
#include "platform/PdfFilePrinter.h"
#include "platform/Printer.h"
#include "platform/Program.h"
#include "platform/ui/QtPrinter.h"
#include "reports/PagePainter.h"
#include "ScriptedUi.h"
#include "TestPrinter.h"

#include <QApplication>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#ifdef __SANITIZE_ADDRESS__
// The printer dialog asks the print system for its printers, which sets the C library's locale
// once more; under a locale from LOCPATH the C library keeps that path list until the end.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:__argz_add_sep";
}
#endif

namespace {

// A printer that answers as told and records what it was asked to print.
class FakePrinter final : public Printer {
public:
    Result answer{Outcome::Printed, QString()};
    int pages = -1;
    QString documentName;
    Result print(const QString& name, int pageCount, const PaintPage&) override {
        documentName = name;
        pages = pageCount;
        return answer;
    }
};

PrintPage samplePage() {
    PrintPage page;
    page.addText(1440, 1440, QStringLiteral("Heading in Arial"),
                 PageFont{QStringLiteral("Arial"), 14, true, false, true});
    page.addText(1440, 2160, QStringLiteral("   1250000"), PageFont{QStringLiteral("Courier"), 8});
    page.addLine(QPoint(1440, 2880), QPoint(4320, 2880), 30);
    page.addRectangle(QRect(1440, 3600, 720, 720), 15, true);
    page.addEllipse(QRect(2880, 3600, 720, 720), 15);
    page.addPolygon(QPolygon({QPoint(4320, 3600), QPoint(5040, 4320), QPoint(3600, 4320)}), 15, true);
    return page;
}

// Rows of the image in which some pixel is dark, within the columns given.
QPair<int, int> inkRows(const QImage& image, int left, int right) {
    int first = -1, last = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = left; x < right; ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                if (first < 0) first = y;
                last = y;
                break;
            }
        }
    }
    return {first, last};
}

} // namespace

class tst_PagePainter : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void imageShowsItemsAtTheirTwips() {
        // At 144 dots per inch a twip is a tenth of a pixel.
        const QImage image = PagePainter::toImage(samplePage(), QSize(900, 800), 144);
        // The filled square covers 144 .. 216 in both directions.
        QCOMPARE(qGray(image.pixel(180, 396)), 0);
        QCOMPARE(qGray(image.pixel(140, 396)), 255);
        // The ellipse is an outline: its middle stays white, its left edge is black.
        QCOMPARE(qGray(image.pixel(324, 396)), 255);
        QVERIFY(qGray(image.pixel(288, 396)) < 128);
        // A text is placed by the top of its line: the heading's ink starts just below 144 and
        // ends within the line of a 14 point font (about 32 pixels at this resolution).
        const auto [first, last] = inkRows(image, 144, 400);
        QVERIFY2(first >= 144 && first < 152, qPrintable(QString::number(first)));
        QVERIFY2(last > 160, qPrintable(QString::number(last)));
    }

    void pdfHoldsTheTextsInMappedFonts() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("page.pdf"));
        QList<PrintPage> pages{samplePage(), samplePage()};
        PageText second;
        second.x = 0;
        second.y = 0;
        second.text = QStringLiteral("Second page");
        pages[1].addText(second);
        QCOMPARE(PagePainter::writePdf(path, pages, QStringLiteral("Sample")), QString());
        QString error;
        const QString text = PdfText::text(path, &error);
        QVERIFY2(!text.isEmpty(), qPrintable(error));
        QVERIFY(text.contains(QStringLiteral("Heading in Arial")));
        QVERIFY(text.contains(QStringLiteral("1250000")));
        QCOMPARE(text.count(QLatin1Char('\f')), 2);
        QVERIFY(text.section(QLatin1Char('\f'), 1, 1).contains(QStringLiteral("Second page")));
        // Arial and Courier come out as the sans-serif and the fixed-pitch face of this machine.
        const QString fonts = PdfText::fonts(path, &error);
        QVERIFY2(fonts.contains(QStringLiteral("LiberationSans-Bold")), qPrintable(fonts));
        QVERIFY2(fonts.contains(QStringLiteral("LiberationMono")), qPrintable(fonts));
    }

    void pdfIntoAFolderThatIsMissingFails() {
        QTemporaryDir dir;
        const QString reason = PagePainter::writePdf(dir.filePath(QStringLiteral("no/such/page.pdf")),
                                                     {samplePage()}, QString());
        QVERIFY2(reason.contains(QStringLiteral("cannot be written")), qPrintable(reason));
    }

    void printOutcomes_data() {
        QTest::addColumn<bool>("installed");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("printed");
        QTest::addColumn<QString>("message");
        // clang-format off
        QTest::newRow("printed")    << true  << int(Printer::Outcome::Printed)   << QString()              << true  << QString();
        QTest::newRow("cancelled")  << true  << int(Printer::Outcome::Cancelled) << QString()              << false << QString();
        QTest::newRow("failed")     << true  << int(Printer::Outcome::Failed)    << QStringLiteral("jam")  << false << QStringLiteral("Printing failed: jam");
        QTest::newRow("no printer") << false << int(Printer::Outcome::Printed)   << QString()              << false << QStringLiteral("Printing failed: no printer is available");
        // clang-format on
    }
    void printOutcomes() {
        QFETCH(bool, installed);
        QFETCH(int, outcome);
        QFETCH(QString, reason);
        QFETCH(bool, printed);
        QFETCH(QString, message);
        ScriptedUi ui;
        FakePrinter printer;
        printer.answer = {static_cast<Printer::Outcome>(outcome), reason};
        // A test printer pointed at none fails as a machine without a printer.
        TestPrinter machine;
        if (installed) machine.current = &printer;
        QCOMPARE(PagePainter::print(machine, ui, {samplePage(), samplePage()}, QStringLiteral("Bill")),
                 printed);
        if (installed) {
            QCOMPARE(printer.pages, 2);
            QCOMPARE(printer.documentName, QStringLiteral("Bill"));
        }
        if (message.isEmpty()) {
            QVERIFY(ui.messages.isEmpty());
        } else {
            QCOMPARE(ui.messages.size(), 1);
            QCOMPARE(ui.messages.at(0).text, message);
            QCOMPARE(ui.messages.at(0).title, Program::applicationTitle());
            QCOMPARE(ui.messages.at(0).icon, MsgIcon::Stop);
            QCOMPARE(ui.messages.at(0).buttons, MsgButtons::Ok);
        }
    }

    // A page wider than the paper's printable area (a sheet laid out for Letter, printed on A4)
    // is drawn smaller as a whole: its right edge is on the paper, a quarter inch in.
    // A font measures as it is now: shrunk, made bold or renamed after it was measured, it
    // measures as a new font of those fields would; a copy made before keeps its own measure.
    void fontMeasuresAsItIsNow() {
        const QString text = QStringLiteral("Medium Laser 1250000");
        const auto fresh = [&](const PageFont& f) {
            return PageFont{f.name, f.points, f.bold, f.italic, f.underline}.width(text);
        };
        PageFont font{QStringLiteral("Arial"), 12};
        const double wide = font.width(text);
        const PageFont before = font;
        font.points -= 2;
        QVERIFY(font.width(text) < wide);
        QCOMPARE(font.width(text), fresh(font));
        font.bold = true;
        QCOMPARE(font.width(text), fresh(font));
        font.name = QStringLiteral("Courier New");
        QCOMPARE(font.width(text), fresh(font));
        QCOMPARE(font.metrics().height(), QFontMetricsF(font.toQFont()).height());
        QCOMPARE(before.width(text), wide);
        QVERIFY((before == PageFont{QStringLiteral("Arial"), 12}));
    }

    void aPageWiderThanThePaperIsScaledToFit() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("wide.pdf"));
        PrintPage page;
        page.addRectangle(QRect(0, 0, 11400, 2880), 15);
        PdfFilePrinter printer(path, QPageSize(QPageSize::A4));
        ScriptedUi ui;
        QVERIFY(PagePainter::print(printer, ui, {page}, QStringLiteral("Wide")));
        QString error;
        const QImage image = PdfText::firstPage(path, 72, &error);
        QVERIFY2(!image.isNull(), qPrintable(error));
        // At 72 dots per inch a dot is a point: the paper is 595 wide, its margin 18.
        int rightEdge = -1;
        for (int x = 0; x < image.width(); ++x) {
            int dark = 0;
            for (int y = 0; y < image.height(); ++y)
                if (qGray(image.pixel(x, y)) < 128) ++dark;
            if (dark > 100) rightEdge = x;
        }
        QVERIFY2(rightEdge >= 560 && rightEdge <= image.width() - 18, qPrintable(QString::number(rightEdge)));
    }

    // The real printer dialog, answered once it shows: its file output gets the page as PDF,
    // and Cancel prints nothing.
    void printerDialogToAFile_data() {
        QTest::addColumn<bool>("accept");
        QTest::newRow("print") << true;
        QTest::newRow("cancel") << false;
    }
    void printerDialogToAFile() {
        QFETCH(bool, accept);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("dialog.pdf"));
        QtPrinter printer;
        printer.printer().setOutputFormat(QPrinter::PdfFormat);
        printer.printer().setOutputFileName(path);
        bool shown = false;
        QTimer::singleShot(0, this, [&] {
            auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            shown = dialog != nullptr;
            if (!dialog) return;
            if (accept)
                dialog->accept();
            else
                dialog->reject();
        });
        const Printer::Result result = printer.print(QStringLiteral("Dialog"), 1, [](QPainter& painter, int) {
            PagePainter::paint(painter, samplePage());
        });
        QVERIFY(shown);
        QCOMPARE(result.outcome, accept ? Printer::Outcome::Printed : Printer::Outcome::Cancelled);
        QCOMPARE(QFile::exists(path), accept);
        if (accept) QVERIFY(PdfText::text(path).contains(QStringLiteral("Heading in Arial")));
    }
};

QTEST_MAIN(tst_PagePainter)
#include "tst_pagepainter.moc"
