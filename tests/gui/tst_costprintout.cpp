// The printed construction bill: the page as data (texts, positions, fonts) and the PDF written
// through the same painting function, read back with a PDF text extractor.
#include "../core/tst_reports_fixture.h"
#include "PdfText.h"
#include "platform/PdfFilePrinter.h"
#include "platform/ui/QtPrinter.h"
#include "reports/CostPrintout.h"
#include "reports/PagePainter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {

// A match returned by find. A page of -1 means the text is on no page, and text is then a default
// PageText.
struct Found {
    int page = -1;
    PageText text;
};

// Scans the pages in order and each page's texts in order, returning the first text equal to the
// given one; a partial match does not count.
Found find(const QList<PrintPage>& pages, const QString& text) {
    for (int p = 0; p < pages.size(); ++p) {
        for (const PageText& t : pages.at(p).texts()) {
            if (t.text == text) return {p, t};
        }
    }
    return {};
}

// Flattens every page's texts in page order, so a bill split over many pages can be compared line
// by line with one printed on a single page.
QStringList allTexts(const QList<PrintPage>& pages) {
    QStringList list;
    for (const PrintPage& page : pages) {
        for (const PageText& t : page.texts())
            list << t.text;
    }
    return list;
}

// A 25-ton VTOL named Hornet carrying two Medium Lasers, which the bill prints as one counted
// line, and a Searchlight.
CostSheet vtolBill(const Catalogue& catalogue) {
    ScriptedUi ui;
    auto s = reports::design(catalogue, ui, DesignSheet::VTOL, 25, DesignSheet::Fusion);
    s->TName_Change(QStringLiteral("Hornet"));
    reports::addItems(ui, *s, {"Medium Laser", "Medium Laser", "Searchlight"});
    return CostSheet::zGenVhlCost(*s);
}

// A 100-ton tracked design carrying 25 items named "Gadget 01" to "Gadget 25", zero-padded to two
// digits just as the lookups below rebuild the names.
CostSheet bigBill(const Catalogue& catalogue) {
    ScriptedUi ui;
    auto s = reports::design(catalogue, ui, DesignSheet::Tracked, 100, DesignSheet::Fusion);
    QStringList gadgets;
    for (int i = 1; i <= 25; ++i)
        gadgets << QStringLiteral("Gadget %1").arg(i, 2, 10, QLatin1Char('0'));
    reports::addItems(ui, *s, gadgets);
    return CostSheet::zGenVhlCost(*s);
}

// A bill whose caption is as long as a design's name can make it.
CostSheet longNameBill(const Catalogue& catalogue) {
    ScriptedUi ui;
    auto s = reports::design(catalogue, ui, DesignSheet::Tracked, 60, DesignSheet::Fusion);
    s->TName_Change(QStringLiteral("Wide Rolling Fortress of the Northern Marches MkII"));
    reports::addItems(ui, *s, {"Medium Laser", "Searchlight"});
    return CostSheet::zGenVhlCost(*s);
}

} // namespace

// Tests the page data that CostPrintout builds from a CostSheet, its figure field, and the PDF
// written from those pages, both directly and through the printer dialog.
class TestCostPrintout : public QObject {
    Q_OBJECT
    Catalogue m_catalogue;
private Q_SLOTS:
    // Qt Test runs init before every test function, so each test builds its bills from a freshly
    // loaded catalogue.
    void init() { reports::loadCatalogue(m_catalogue); }

    void vtolPage() {
        const CostSheet bill = vtolBill(m_catalogue);
        const QList<PrintPage> pages = CostPrintout::pages(bill);
        QCOMPARE(pages.size(), 1);

        // The title carries the name set in vtolBill and sits at the top of the page.
        const Found title = find(pages, QStringLiteral("Construction bill for Hornet"));
        QCOMPARE(title.text.x, CostPrintout::kTitleLeft);
        QCOMPARE(title.text.y, 0);
        QCOMPARE(title.text.font, (PageFont{QStringLiteral("Arial"), 14, true, false, true}));
        QCOMPARE(find(pages, QStringLiteral("Standard Parts Costs")).text.font,
                 (PageFont{QStringLiteral("Arial"), 12, true, false, true}));

        // Each figure line: words at the left edge in the text font, the figure on the same line
        // in Courier, right-aligned in nine characters at the figure column.
        const Found rotors = find(pages, QStringLiteral("Rotors"));
        QCOMPARE(rotors.text.x, 0);
        QCOMPARE(rotors.text.font, (PageFont{QStringLiteral("Arial"), 8}));
        // Index 7 of the standard cost figures is the one paired here with the Rotors line.
        const Found rotorCost = find(pages, CostPrintout::figureField(bill.LCostStd[7].text()));
        QCOMPARE(rotorCost.text.y, rotors.text.y);
        QCOMPARE(rotorCost.text.x, CostPrintout::kFigureColumn);
        QCOMPARE(rotorCost.text.font, (PageFont{QStringLiteral("Courier"), 8}));
        // A part the VTOL has no cost line for is not printed, so find reports page -1.
        QCOMPARE(find(pages, QStringLiteral("Lift Equipment")).page, -1);

        // The multiplier as shown, in the same column; worded lines start at the second zone.
        const Found multiplier = find(pages, QStringLiteral(" 1.833333"));
        QCOMPARE(multiplier.text.x, CostPrintout::kFigureColumn);
        const Found caption = find(pages, QStringLiteral("Vehicle type cost multiplier : "));
        QCOMPARE(caption.text.y, multiplier.text.y);
        const PageFont small{QStringLiteral("Arial"), 8};
        // The caption starts 14 average character widths of the 8-point text font in from the
        // edge, which must lie past the five-blank indent of the item lines.
        QCOMPARE(caption.text.x, qRound(14 * small.metrics().averageCharWidth()));
        QVERIFY(caption.text.x > small.width(QStringLiteral("     ")));

        const Found subtotal = find(pages, QStringLiteral("Standard parts subtotal : "));
        QVERIFY(subtotal.text.font.bold);
        const Found subtotalFigure =
            find(pages, CostPrintout::figureField(bill.LCostStdSubtotal.text()) + QStringLiteral(" C-Bills"));
        QCOMPARE(subtotalFigure.text.y, subtotal.text.y);
        QVERIFY(!subtotalFigure.text.font.bold);

        // A line with a count keeps its label; the lines follow the group order.
        const Found lasers = find(pages, QStringLiteral("     Medium Laser (2)"));
        const Found light = find(pages, QStringLiteral("     Searchlight"));
        QVERIFY(lasers.page == 0 && light.text.y > lasers.text.y);
        // The laser line's figure, 80000 in its nine-character field, shares the line of its
        // words.
        QCOMPARE(find(pages, QStringLiteral("    80000")).text.y, lasers.text.y);

        const QString total = QStringLiteral("Total Vehicle Construction Cost : ") +
                              CostPrintout::figureField(bill.LCostTotal.text()) + QStringLiteral(" C-Bills");
        const Found totalLine = find(pages, total);
        QCOMPARE(totalLine.text.font, (PageFont{QStringLiteral("Arial"), 12, true, false, false}));
        QCOMPARE(totalLine.text.x, 0);
        // The grand total closes the bill: it is the last text of the last page.
        QCOMPARE(allTexts(pages).last(), total);

        // Lines go down the page in printing order, figures sharing the line of their words.
        int lastY = -1;
        for (const PageText& t : pages.first().texts()) {
            if (t.x == CostPrintout::kFigureColumn) continue;
            QVERIFY2(t.y > lastY, qPrintable(t.text));
            lastY = t.y;
        }
    }

    void everyLineOfABigBillPrints() {
        const CostSheet bill = bigBill(m_catalogue);
        const QList<PrintPage> pages = CostPrintout::pages(bill);
        QCOMPARE(pages.size(), 1);
        // All 25 items still fit on one page within the printable height, its lowest text
        // included.
        QVERIFY(pages.first().bottom() <= CostPrintout::kPrintableHeight);
        for (int i = 1; i <= 25; ++i) {
            const Found line = find(pages, QStringLiteral("     Gadget %1").arg(i, 2, 10, QLatin1Char('0')));
            QVERIFY2(line.page == 0, qPrintable(QString::number(i)));
            // The test expects Gadget i's figure to be 1000 times i, printed on the line of its
            // name.
            QCOMPARE(find(pages, CostPrintout::figureField(QString::number(1000 * i))).text.y, line.text.y);
        }
        // On a short page the bill runs on to further pages and loses nothing.
        const QList<PrintPage> short_ = CostPrintout::pages(bill, 3000);
        QVERIFY(short_.size() > 2);
        QCOMPARE(allTexts(short_), allTexts(pages));
        for (const PrintPage& page : short_)
            QVERIFY(page.bottom() <= 3000);
    }

    // Figures shorter than nine characters are right-aligned with leading blanks; longer ones come
    // back whole, not cut.
    void figureField_data() {
        QTest::addColumn<QString>("figure");
        QTest::addColumn<QString>("field");
        // clang-format off
        QTest::newRow("short")      << "0"          << "        0";
        QTest::newRow("multiplier") << "1.833333"   << " 1.833333";
        QTest::newRow("nine")       << "123456789"  << "123456789";
        QTest::newRow("longer")     << "1234567890" << "1234567890";
        // clang-format on
    }
    void figureField() {
        QFETCH(QString, figure);
        QFETCH(QString, field);
        QCOMPARE(CostPrintout::figureField(figure), field);
    }

    void pdfHoldsTheBill() {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bill.pdf"));
        const CostSheet bill = bigBill(m_catalogue);
        // writePdf returns an empty text on success and its error otherwise.
        QCOMPARE(PagePainter::writePdf(path, CostPrintout::pages(bill), bill.caption), QString());
        const QString grabDir = qEnvironmentVariable("KESTRUM_GRAB_DIR");
        // The PDF is kept for a look by eye only when KESTRUM_GRAB_DIR names a folder.
        if (!grabDir.isEmpty()) QFile::copy(path, QDir(grabDir).filePath(QStringLiteral("cost-sheet.pdf")));
        QString error;
        // If extraction fails, the text comes back empty and error is set, and the check below
        // then shows that error.
        const QString text = PdfText::text(path, &error);
        QVERIFY2(!text.isEmpty(), qPrintable(error));
        QVERIFY(text.contains(bill.caption));
        QVERIFY(text.contains(QStringLiteral("Gadget 25")));
        QVERIFY(text.contains(QStringLiteral("Weapons and Equipment subtotal :")));
        QVERIFY(text.contains(QStringLiteral("Total Vehicle Construction Cost :")));
        // The figures of the four first parts end in one column.
        QList<qsizetype> ends;
        for (int i = 0; i < 4; ++i) {
            // Takes the first extracted line that holds the ith part description. If there is
            // none, value(0) gives an empty line and the check below fails on it.
            const QString line = text.section(QLatin1Char('\n'), 0, -1)
                                     .split(QLatin1Char('\n'))
                                     .filter(bill.LCostStdDesc[i])
                                     .value(0);
            QVERIFY2(line.trimmed().endsWith(bill.LCostStd[i].text()), qPrintable(line));
            // Where the figure ends: the offset of the trimmed line within the line plus its
            // length. Right-aligned figures give the same end on all four lines.
            ends << line.trimmed().size() + line.indexOf(line.trimmed());
        }
        // A list of four copies of the first end, so all four ends must equal it.
        QCOMPARE(ends, QList<qsizetype>(4, ends.first()));
    }

    // Printed through the printer dialog into a file, or written as PDF directly, on either
    // common paper: every word stays a quarter inch (18 points) inside every edge of the page.
    void everyWordKeepsOffThePaperEdge_data() {
        QTest::addColumn<bool>("throughDialog");
        QTest::addColumn<int>("paper");
        // clang-format off
        QTest::newRow("dialog, Letter") << true  << int(QPageSize::Letter);
        QTest::newRow("dialog, A4")     << true  << int(QPageSize::A4);
        QTest::newRow("file, Letter")   << false << int(QPageSize::Letter);
        QTest::newRow("file, A4")       << false << int(QPageSize::A4);
        // clang-format on
    }
    void everyWordKeepsOffThePaperEdge() {
        QFETCH(bool, throughDialog);
        QFETCH(int, paper);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("bill.pdf"));
        const CostSheet bill = longNameBill(m_catalogue);
        // The paper id travels through the data table as an int and is cast back here.
        const QPageSize size(static_cast<QPageSize::PageSizeId>(paper));
        ScriptedUi ui;
        // Both printers are built, but only the one chosen below prints; the file printer writes
        // straight to path in the chosen size.
        QtPrinter dialogPrinter;
        PdfFilePrinter filePrinter(path, size);
        if (throughDialog) {
            dialogPrinter.printer().setOutputFormat(QPrinter::PdfFormat);
            dialogPrinter.printer().setOutputFileName(path);
            dialogPrinter.printer().setPageSize(size);
            // The dialog runs modally inside print. This zero-delay timer fires from the dialog's
            // event loop and accepts whatever print dialog is active, keeping the file output set
            // above.
            QTimer::singleShot(0, this, [] {
                if (auto* dialog = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget()))
                    dialog->accept();
            });
        }
        Printer& printer = throughDialog ? static_cast<Printer&>(dialogPrinter) : filePrinter;
        const bool printed = PagePainter::print(printer, ui, CostPrintout::pages(bill), bill.caption);
        // On failure, the check shows the first message that printing reported through ui.
        QVERIFY2(printed, qPrintable(ui.messages.isEmpty() ? QString() : ui.messages.first().text));
        const QString grabDir = qEnvironmentVariable("KESTRUM_GRAB_DIR");
        if (!grabDir.isEmpty())
            QFile::copy(path,
                        QDir(grabDir).filePath(
                            QStringLiteral("cost-sheet %1.pdf").arg(QLatin1String(QTest::currentDataTag()))));

        QString error;
        const QList<PdfText::Word> words = PdfText::words(path, &error);
        QVERIFY2(words.size() > 20, qPrintable(error));
        // The first word's page must have the chosen paper's size in points, for example 612 by
        // 792 for Letter.
        QCOMPARE(words.first().pageSize.toSize(), size.size(QPageSize::Point));
        QStringList all;
        // The extractor's figures carry a rounding of a few thousandths of a point.
        const double margin = 18 - 0.01;
        for (const PdfText::Word& w : words) {
            all << w.text;
            // The page shrunk by the margin on each side. On Letter, every word must lie within x
            // 17.99 to 594.01 and y 17.99 to 774.01.
            const QRectF inside =
                QRectF(QPointF(0, 0), w.pageSize).adjusted(margin, margin, -margin, -margin);
            QVERIFY2(inside.contains(w.box), qPrintable(QStringLiteral("%1 at %2, %3 - %4, %5")
                                                            .arg(w.text)
                                                            .arg(w.box.left())
                                                            .arg(w.box.top())
                                                            .arg(w.box.right())
                                                            .arg(w.box.bottom())));
        }
        // The whole caption is there, the long name included.
        QVERIFY2(all.join(QLatin1Char(' ')).contains(bill.caption), qPrintable(all.join(QLatin1Char(' '))));
    }
};

// QTEST_MAIN builds a full widget application, which the printer dialog used here needs.
QTEST_MAIN(TestCostPrintout)
#include "tst_costprintout.moc"
