// The record sheet preview windows: opened from a design window, cancelled, printed through the
// print layer into a PDF file whose text is read back, and kept open when printing fails.
#include "GuiTestSupport.h"
#include "PdfText.h"
#include "ScriptedUi.h"

#include "design/DesignSheet.h"
#include "design/ui/frmVHL.h"
#include "platform/PdfFilePrinter.h"
#include "platform/Printer.h"
#include "platform/Program.h"
#include "platform/ui/Twips.h"
#include "reports/ArmourPips.h"
#include "reports/PagePainter.h"
#include "reports/RecordSheetBuild.h"
#include "reports/RecordSheetPages.h"
#include "reports/ui/RecordSheetPreview.h"
#include "shell/ui/Application.h"
#include "shell/ui/frmTool.h"
#include "TestPrinter.h"

#include <QApplication>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>
#include <queue>

namespace {

// Adds the available item of that name as "&Add" does; locations and amounts are scripted.
void add(DesignSheet& s, const QString& name) {
    for (int i = 0; i < s.lvAvail().size(); ++i) {
        if (s.lvAvail().at(i).name() == name) {
            s.setLvAvailIndex(i);
            s.zAddWeapon();
            return;
        }
    }
    QFAIL(qPrintable(name));
}

// The room a text of a page takes: its advance and its line, from the top of the line.
QRectF textBox(const PageText& t) {
    const QFontMetricsF m = t.font.metrics();
    return QRectF(t.x, t.y, t.font.width(t.text), m.ascent() + m.descent());
}

bool crosses(const PageLine& line, const QRectF& box) {
    const double half = line.penWidth / 2.0;
    const QRectF r = box.adjusted(-half, -half, half, half);
    const QLineF l(line.from, line.to);
    if (r.contains(l.p1()) || r.contains(l.p2())) return true;
    const QLineF edges[] = {{r.topLeft(), r.topRight()},
                            {r.topRight(), r.bottomRight()},
                            {r.bottomRight(), r.bottomLeft()},
                            {r.bottomLeft(), r.topLeft()}};
    for (const QLineF& e : edges)
        if (l.intersects(e, nullptr) == QLineF::BoundedIntersection) return true;
    return false;
}

// Every text of the page that runs into another text or is crossed by a line.
QStringList clashes(const PrintPage& page) {
    QStringList found;
    const QList<PageText>& texts = page.texts();
    for (int i = 0; i < texts.size(); ++i) {
        const QRectF box = textBox(texts.at(i));
        for (int j = i + 1; j < texts.size(); ++j)
            if (box.intersects(textBox(texts.at(j))))
                found << QStringLiteral("'%1' runs into '%2'").arg(texts.at(i).text, texts.at(j).text);
        for (const PageLine& line : page.lines())
            if (crosses(line, box))
                found << QStringLiteral("'%1' is crossed by the line %2,%3 - %4,%5")
                             .arg(texts.at(i).text)
                             .arg(line.from.x())
                             .arg(line.from.y())
                             .arg(line.to.x())
                             .arg(line.to.y());
    }
    return found;
}

// A sheet with every armour pip row filled as far as its location's print limit lets it.
RecordSheet fullArmour(RecordSheet::Kind kind) {
    RecordSheet sheet = kind == RecordSheet::Kind::Vtol ? RecordSheet::vtol() : RecordSheet::ground();
    auto fill = [&sheet](const ArmourPips::Array& array, const QList<int>& runs) {
        for (int row = 0; row < runs.size(); ++row)
            sheet.label(array.name, row)->text = QString(runs.at(row), QLatin1Char('o'));
    };
    if (kind == RecordSheet::Kind::Vtol) {
        using V = ArmourPips::Vtol;
        for (V v : {V::Front, V::Sides, V::Rear})
            fill(ArmourPips::vtolArray(v), ArmourPips::vtolRows(v, ArmourPips::vtolLimit(v).points));
        fill(ArmourPips::vtolLeftArray(),
             ArmourPips::vtolRows(V::Sides, ArmourPips::vtolLimit(V::Sides).points));
        fill(ArmourPips::vtolArray(V::Rotor), ArmourPips::vtolRows(V::Rotor, 2));
    } else {
        using G = ArmourPips::Ground;
        for (G g : {G::Front, G::Right, G::Left, G::Rear, G::Turret})
            fill(ArmourPips::groundArray(g), ArmourPips::groundRows(g, ArmourPips::groundLimit(g).points));
    }
    return sheet;
}

// Where the pips of the armour diagram fall among its outlines. The diagram's lines are painted
// by the page painter at a tenth of a pixel per twip; every pip row (and, on the VTOL sheet,
// every internal structure run, which belongs to the location of its index) must be clear of
// ink, in an area closed all round, and share that area with the pips of its own location only.
QStringList misplacedPips(const RecordSheet& sheet) {
    QMap<QString, QString> location; // label name and index to the location it counts for
    for (const ArmourPips::Array& array :
         sheet.kind() == RecordSheet::Kind::Vtol ? ArmourPips::vtolArrays() : ArmourPips::groundArrays())
        location.insert(array.name, array.name);
    const QStringList structureOf = {"LVTOLFArm", "LVTOLRArm", "LVTOLLArm", "LVTOLRotorArm", "LVTOLRearArm"};

    PrintPage lines;
    for (const SheetLine& l : sheet.lines())
        if (l.visible) lines.addLine(QPoint(l.x1, l.y1), QPoint(l.x2, l.y2), RecordSheetPages::penTwips(l));
    const QImage ink = PagePainter::toImage(lines, QSize(492, 684), 144);
    QList<int> area(ink.width() * ink.height(), -1);
    QList<bool> open;
    QMap<int, QString> owner;
    QStringList found;
    for (const SheetLabel& label : sheet.labels()) {
        QString place = location.value(label.name);
        if (label.name == QLatin1String("LPVTOLInt")) place = structureOf.value(label.index);
        if (place.isEmpty() || label.text.isEmpty()) continue;
        const QString what = QStringLiteral("%1(%2)").arg(label.name).arg(label.index);
        PageText t;
        t.x = label.left;
        t.y = label.top;
        t.text = label.text;
        t.font = RecordSheetPages::font(label);
        const QRect box = textBox(t).toAlignedRect();
        const QRect pixels(QPoint(box.left() / 10, box.top() / 10),
                           QPoint(box.right() / 10, box.bottom() / 10));
        bool clear = true;
        for (int y = pixels.top(); y <= pixels.bottom() && clear; ++y)
            for (int x = pixels.left(); x <= pixels.right() && clear; ++x)
                clear = qGray(ink.pixel(x, y)) > 250;
        if (!clear) {
            found << what + QStringLiteral(" lies on a line");
            continue;
        }
        const QPoint seed = pixels.center();
        int id = area.at(seed.y() * ink.width() + seed.x());
        if (id < 0) {
            id = static_cast<int>(open.size());
            open.append(false);
            std::queue<QPoint> next;
            next.push(seed);
            area[seed.y() * ink.width() + seed.x()] = id;
            while (!next.empty()) {
                const QPoint p = next.front();
                next.pop();
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint q = p + d;
                    if (!ink.rect().contains(q)) {
                        open[id] = true;
                        continue;
                    }
                    int& a = area[q.y() * ink.width() + q.x()];
                    if (a >= 0 || qGray(ink.pixel(q)) <= 250) continue;
                    a = id;
                    next.push(q);
                }
            }
        }
        if (open.at(id)) found << what + QStringLiteral(" lies outside every outline");
        if (!owner.contains(id))
            owner.insert(id, place);
        else if (owner.value(id) != place)
            found << what + QStringLiteral(" shares the outline of ") + owner.value(id);
    }
    return found;
}

} // namespace

Q_DECLARE_METATYPE(RecordSheet::Kind)

class tst_frmPrev : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void pdfOfGroundAndVtolSheets();
    void longBlockGoesOnOverASecondPage();
    void previewOpensFromTheDesignWindowAndCancels_data();
    void previewOpensFromTheDesignWindowAndCancels();
    void printWritesTheSheetAndDiscardsTheWindow();
    void printFailureKeepsThePreview();
    void designWithoutNameGetsNoPreview();
    void pipsFallInsideTheOutlineOfTheirLocation_data();
    void pipsFallInsideTheOutlineOfTheirLocation();
    void everyTextStaysInsideItsBox_data();
    void everyTextStaysInsideItsBox();

private:
    // A design window on its design tab holding a named design of 20 tons of the type.
    frmVHL* designWindow(const QString& name, int type);
    // Clicks "&Print Preview" of the design window; whileShown runs once the preview is the
    // active modal window, and must close it. Returns whether a preview was shown.
    bool preview(frmVHL* w, const std::function<void(QDialog*)>& whileShown);

    QTemporaryDir m_dir;
    std::unique_ptr<ScriptedUi> m_ui = std::make_unique<ScriptedUi>();
    TestPrinter m_printer;
    Application m_app{m_printer, *m_ui, gui::folders(m_dir.path()), gui::settingsFile(m_dir.path())};
    std::unique_ptr<frmTool> m_tool;
};

void tst_frmPrev::initTestCase() {
    QVERIFY(gui::useProgramFolder(m_dir.path()));
    m_tool = std::make_unique<frmTool>(m_app);
    QVERIFY(m_tool->zStartUp());
}

void tst_frmPrev::init() {
    m_ui->startOver();
    m_printer.current = nullptr;
}

void tst_frmPrev::cleanup() {
    for (frmVHL* w : gui::designWindows(m_app))
        delete w;
    m_printer.current = nullptr;
    QCOMPARE(m_ui->unscripted, 0);
}

void tst_frmPrev::cleanupTestCase() {
    gui::discardWindows(m_app);
    m_tool.reset();
}

frmVHL* tst_frmPrev::designWindow(const QString& name, int type) {
    frmVHL* w = m_tool->zNewVehicle();
    if (type != DesignSheet::Tracked) gui::choose(w, "CmboType", type);
    gui::step(w, "scrlTons", true, 3);
    QTest::keyClicks(w->findChild<QLineEdit*>(QStringLiteral("TName")), name);
    w->findChild<QTabWidget*>(QStringLiteral("tabVhl"))->setCurrentIndex(DesignSheet::TabDesign);
    return w;
}

bool tst_frmPrev::preview(frmVHL* w, const std::function<void(QDialog*)>& whileShown) {
    auto* button = w->findChild<QPushButton*>(QStringLiteral("PButPrint"));
    if (!button || !button->isVisible()) return false;
    // The preview lets pending events run before it shows, so the check repeats until a modal
    // window is up; it stops when the click has returned.
    bool shown = false;
    QTimer poll;
    connect(&poll, &QTimer::timeout, this, [&] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (!dialog || !dialog->isVisible()) return;
        poll.stop();
        shown = true;
        QPointer<QDialog> open = dialog;
        whileShown(dialog);
        // A check that failed inside left the window up; it must not hold the test.
        if (open && open->isVisible()) open->reject();
    });
    poll.start(0);
    QTest::mouseClick(button, Qt::LeftButton);
    poll.stop();
    return shown;
}

// Both sheets through the same painting function into one PDF file each, read back as text.
void tst_frmPrev::pdfOfGroundAndVtolSheets() {
    struct Case {
        DesignSheet::VehicleType type;
        int tons;
        QStringList expected;
    };
    const QList<Case> cases = {
        {DesignSheet::Tracked,
         100,
         {"Hammer", "100 ton Tracked", "Inner Sphere - Level 1", "Armor", "Internal Structure",
          "Turret Locked", "Track Destroyed", "Critical Hit Table", "Fuel tank - vehicle explodes",
          "Weapons and Equipment", "Ammunition", "LRM 10               2  oooooooooooo oooooooooooo",
          "Medium Laser", "Cargo Space", "oooooooooo", "The Vehicle Kestrum", "Pilot Name:"}},
        {DesignSheet::VTOL,
         30,
         {"Hammer", "30 ton VTOL", "Rotor Destroyed", "Main weapon jammed", "Fuel tank - VTOL explodes",
          "Turn  Elev", "Weapons", "Medium Laser", "ooooooo"}},
    };
    for (const Case& c : cases) {
        auto s = std::make_unique<DesignSheet>(m_app.catalogue(), *m_ui);
        s->loadNewDesign();
        s->CmboType_Click(c.type);
        while (s->wTonnage() < c.tons)
            s->scrlTons(DesignSheet::Spin::Up);
        s->TName_Change(QStringLiteral("Hammer"));
        // Armour on every location, so the pips show on the diagram.
        auto click = [&s](void (DesignSheet::*arrow)(DesignSheet::Spin), int times) {
            for (int i = 0; i < times; ++i)
                (s.get()->*arrow)(DesignSheet::Spin::Up);
        };
        if (c.type == DesignSheet::VTOL) {
            click(&DesignSheet::scrlVTOLFront, 30);
            click(&DesignSheet::scrlVTOLSide, 10);
            click(&DesignSheet::scrlVTOLRear, 6);
            click(&DesignSheet::scrlVTOLRotor, 2);
        } else {
            s->CBoxTurret_Click(true);
            click(&DesignSheet::scrlFArm, 40);
            click(&DesignSheet::scrlLArm, 30);
            click(&DesignSheet::scrlRearArm, 20);
            click(&DesignSheet::scrlTArm, 50);
            m_ui->chooseLocation(QStringLiteral("Turret"));
            m_ui->typeAmount(QStringLiteral("2"));
            add(*s, QStringLiteral("LRM 10"));
            m_ui->typeAmount(QStringLiteral("2"));
            add(*s, QStringLiteral("Cargo Space"));
        }
        m_ui->chooseLocation(QStringLiteral("Front"));
        add(*s, QStringLiteral("Medium Laser"));

        const std::optional<RecordSheet> sheet = zBuildRecordSheet(*s);
        QVERIFY2(sheet, qPrintable(m_ui->messages.isEmpty() ? QString() : m_ui->messages.last().text));
        const QList<PrintPage> pages = RecordSheetPages::pages(*sheet);
        const QString grabDir = qEnvironmentVariable("KESTRUM_GRAB_DIR");
        if (!grabDir.isEmpty())
            PagePainter::toImage(pages.first(), QSize(1150, 1100), 144)
                .save(QDir(grabDir).filePath(sheet->formName() + QStringLiteral("-page.png")));
        const QString path = m_dir.filePath(sheet->formName() + QStringLiteral(".pdf"));
        QCOMPARE(PagePainter::writePdf(path, pages, QStringLiteral("Hammer")), QString());
        QString error;
        const QString text = PdfText::text(path, &error);
        QVERIFY2(!text.isEmpty(), qPrintable(error));
        QCOMPARE(text.count(QLatin1Char('\f')), 1);
        for (const QString& e : c.expected)
            // The extractor lays text out by position, so runs of blanks are compared as one.
            QVERIFY2(text.simplified().contains(e.simplified()),
                     qPrintable(sheet->formName() + ": " + e + "\n" + text));
        const QString fonts = PdfText::fonts(path, &error);
        QVERIFY2(fonts.contains(QStringLiteral("LiberationMono")), qPrintable(fonts));
        QVERIFY2(fonts.contains(QStringLiteral("LiberationSans-Bold")), qPrintable(fonts));
    }
}

// Eighty block rows do not fit under the sheet: the rows below the page go on over a second page
// with the design's name, and nothing is drawn below the printable area.
void tst_frmPrev::longBlockGoesOnOverASecondPage() {
    RecordSheet sheet = RecordSheet::ground();
    sheet.label(QStringLiteral("LPrevName"))->text = QStringLiteral("Long Train");
    QList<ListRow> rows;
    for (int i = 0; i < 80; ++i) {
        ListRow row(QStringLiteral("Gun %1").arg(i, 2, 10, QLatin1Char('0')));
        row.setSub(SelCol::Type, QStringLiteral("Ballistic"));
        row.setSub(SelCol::Location, QStringLiteral("Front"));
        rows.append(row);
    }
    fillWeaponsBlock(sheet, rows);
    const QList<PrintPage> pages = RecordSheetPages::pages(sheet);
    QCOMPARE(pages.size(), 2);
    QStringList texts;
    for (const PrintPage& page : pages) {
        QVERIFY2(page.bottom() <= RecordSheetPages::kPrintableHeight,
                 qPrintable(QString::number(page.bottom())));
        for (const PageText& t : page.texts())
            if (t.text.startsWith(QStringLiteral("Gun "))) texts.append(t.text.left(6));
    }
    // Every line once, in order, the last on the second page.
    QCOMPARE(texts.size(), 80);
    QCOMPARE(texts.first(), QStringLiteral("Gun 00"));
    QCOMPARE(texts.last(), QStringLiteral("Gun 79"));
    QCOMPARE(pages.at(1).texts().first().text, QStringLiteral("Long Train (continued)"));
    QVERIFY(pages.at(1).texts().last().text.startsWith(QStringLiteral("Gun 79")));
    // A sheet that fits keeps to one page.
    QCOMPARE(RecordSheetPages::pages(RecordSheet::ground()).size(), 1);
}

void tst_frmPrev::previewOpensFromTheDesignWindowAndCancels_data() {
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("window");
    QTest::newRow("tracked") << int(DesignSheet::Tracked) << "frmPrev";
    QTest::newRow("VTOL") << int(DesignSheet::VTOL) << "frmPVTOL";
}

void tst_frmPrev::previewOpensFromTheDesignWindowAndCancels() {
    QFETCH(int, type);
    QFETCH(QString, window);
    frmVHL* w = designWindow(QStringLiteral("Scout"), type);
    m_ui->chooseLocation(QStringLiteral("Front"));
    add(w->sheet(), QStringLiteral("Medium Laser"));

    QPointer<QDialog> seen;
    const bool shown = preview(w, [&](QDialog* dialog) {
        seen = dialog;
        QCOMPARE(dialog->objectName(), window);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Print Preview"));
        auto* canvas = dialog->findChild<QWidget*>(QStringLiteral("sheetCanvas"));
        QVERIFY(canvas);
        gui::grab(canvas, window);
        const auto* preview = static_cast<RecordSheetPreview*>(dialog);
        QCOMPARE(preview->sheet().label(QStringLiteral("LPrevName"))->text, QStringLiteral("Scout"));
        // The window follows the block: 1500 twips below the first ammunition line's design top.
        QCOMPARE(canvas->height(), Twips::toPixels(1500 + (type == DesignSheet::VTOL ? 10080 : 10680)));
        auto* test = dialog->findChild<QPushButton*>(QStringLiteral("PButTest"));
        QCOMPARE(test != nullptr, type == DesignSheet::VTOL);
        if (test) QVERIFY(!test->isVisibleTo(dialog) && !test->isEnabled());
        auto* cancel = dialog->findChild<QPushButton*>(QStringLiteral("PButCancel"));
        QVERIFY(cancel && cancel->isVisibleTo(dialog));
        QCOMPARE(cancel->text(), QStringLiteral("&Cancel"));
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    QVERIFY(shown);
    QVERIFY(seen.isNull()); // discarded
    QVERIFY(m_ui->messages.isEmpty());
}

void tst_frmPrev::printWritesTheSheetAndDiscardsTheWindow() {
    frmVHL* w = designWindow(QStringLiteral("Bulldog"), DesignSheet::Wheeled);
    for (const char* item : {"Small Laser", "Flamer"}) {
        m_ui->chooseLocation(QStringLiteral("Front"));
        add(w->sheet(), QLatin1String(item));
    }
    w->zRefresh();
    const QString path = m_dir.filePath(QStringLiteral("printed.pdf"));
    PdfFilePrinter printer(path);
    m_printer.current = &printer;

    QPointer<QDialog> seen;
    const bool shown = preview(w, [&](QDialog* dialog) {
        seen = dialog;
        QTest::mouseClick(dialog->findChild<QPushButton*>(QStringLiteral("PButPrint")), Qt::LeftButton);
    });
    QVERIFY(shown);
    QVERIFY(seen.isNull());
    const QString text = PdfText::text(path);
    for (const char* e :
         {"Bulldog", "20 ton Wheeled", "Wheel Damaged", "Axle Destroyed", "Flamer", "Small Laser"})
        QVERIFY2(text.contains(QLatin1String(e)), e);
    // The printout has no buttons on it.
    QVERIFY(!text.contains(QStringLiteral("Cancel")));
    // The design window shows its list sorted by name from now on.
    QCOMPARE(w->sheet().lvSelected().first().name(), QStringLiteral("Flamer"));
}

void tst_frmPrev::printFailureKeepsThePreview() {
    frmVHL* w = designWindow(QStringLiteral("Orphan"), DesignSheet::Hovercraft);
    bool stayed = false;
    const bool shown = preview(w, [&](QDialog* dialog) {
        auto* print = dialog->findChild<QPushButton*>(QStringLiteral("PButPrint"));
        QTest::mouseClick(print, Qt::LeftButton);
        stayed = dialog->isVisible() && print->isVisibleTo(dialog) &&
                 dialog->findChild<QPushButton*>(QStringLiteral("PButCancel"))->isVisibleTo(dialog);
        dialog->reject();
    });
    QVERIFY(shown);
    QVERIFY(stayed);
    QCOMPARE(m_ui->messages.size(), 1);
    QCOMPARE(m_ui->messages.first().text, QStringLiteral("Printing failed: no printer is available"));
}

void tst_frmPrev::designWithoutNameGetsNoPreview() {
    frmVHL* w = designWindow(QString(), DesignSheet::Tracked);
    const bool shown = preview(w, [](QDialog* dialog) { dialog->reject(); });
    QVERIFY(!shown);
    QCOMPARE(m_ui->messages.size(), 1);
    QCOMPARE(m_ui->messages.first().text, QStringLiteral("You need to enter a name for this vehicle."));
}

void tst_frmPrev::pipsFallInsideTheOutlineOfTheirLocation_data() {
    QTest::addColumn<RecordSheet::Kind>("kind");
    QTest::newRow("ground") << RecordSheet::Kind::Ground;
    QTest::newRow("VTOL") << RecordSheet::Kind::Vtol;
}

void tst_frmPrev::pipsFallInsideTheOutlineOfTheirLocation() {
    QFETCH(RecordSheet::Kind, kind);
    const RecordSheet sheet = fullArmour(kind);
    const QStringList misplaced = misplacedPips(sheet);
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join(QLatin1Char('\n'))));
    const QString grabDir = qEnvironmentVariable("KESTRUM_GRAB_DIR");
    if (!grabDir.isEmpty())
        PagePainter::toImage(RecordSheetPages::window(sheet), QSize(1150, 1100), 144)
            .save(QDir(grabDir).filePath(sheet.formName() + QStringLiteral("-full-armour.png")));
}

// A design's name as long as the name box takes, ammunition lines as long as the pip rule makes
// them: on screen and on paper nothing runs into another field or across a line.
void tst_frmPrev::everyTextStaysInsideItsBox_data() {
    QTest::addColumn<int>("type");
    QTest::newRow("tracked") << int(DesignSheet::Tracked);
    QTest::newRow("VTOL") << int(DesignSheet::VTOL);
}

void tst_frmPrev::everyTextStaysInsideItsBox() {
    QFETCH(int, type);
    const QString name = QStringLiteral("Wide Rolling Fortress of the Northern Marches MkII");
    QCOMPARE(name.size(), 50);
    frmVHL* w = designWindow(name, type);
    DesignSheet& s = w->sheet();
    if (type != DesignSheet::VTOL) {
        // Five tons of 12 shots each make one ammunition line of 89 characters beside the
        // critical hit table.
        gui::step(w, "scrlTons", true, 4);
        m_ui->chooseLocation(QStringLiteral("Front"));
        m_ui->typeAmount(QStringLiteral("5"));
        add(s, QStringLiteral("LRM 10"));
    }
    m_ui->chooseLocation(QStringLiteral("Front"));
    add(s, QStringLiteral("Medium Laser"));
    const std::optional<RecordSheet> sheet = zBuildRecordSheet(s);
    QVERIFY(sheet);

    QStringList found = clashes(RecordSheetPages::window(*sheet));
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("window:\n") + found.join(QLatin1Char('\n'))));
    const QList<PrintPage> pages = RecordSheetPages::pages(*sheet);
    for (const PrintPage& page : pages)
        found << clashes(page);
    QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("paper:\n") + found.join(QLatin1Char('\n'))));

    // Printed on A4, which is narrower than the sheet less its margins: every word stays a
    // quarter inch inside the paper, and the name, still there to read, ends before "Pilot".
    const QString path = m_dir.filePath(sheet->formName() + QStringLiteral("-long.pdf"));
    PdfFilePrinter printer(path, QPageSize(QPageSize::A4));
    m_printer.current = &printer;
    QVERIFY(PagePainter::print(printer, *m_ui, pages, name));
    QString error;
    const QList<PdfText::Word> words = PdfText::words(path, &error);
    QVERIFY2(!words.isEmpty(), qPrintable(error));
    QRectF wide, pilot;
    for (const PdfText::Word& word : words) {
        const QRectF inside = QRectF(QPointF(0, 0), word.pageSize).adjusted(17.99, 17.99, -17.99, -17.99);
        QVERIFY2(inside.contains(word.box), qPrintable(word.text));
        if (word.page == 0 && word.text == QLatin1String("Wide")) wide = word.box;
        if (word.page == 0 && word.text == QLatin1String("Pilot")) pilot = word.box;
    }
    QVERIFY(!wide.isEmpty() && !pilot.isEmpty());
    double nameEnd = wide.right();
    for (const PdfText::Word& word : words)
        if (word.page == 0 && word.box.top() < wide.bottom() && word.box.bottom() > wide.top() &&
            word.box.left() >= wide.left() && word.box.left() < pilot.left())
            nameEnd = std::max(nameEnd, word.box.right());
    QVERIFY2(nameEnd < pilot.left(), qPrintable(QStringLiteral("%1 %2").arg(nameEnd).arg(pilot.left())));

    const QString grabDir = qEnvironmentVariable("KESTRUM_GRAB_DIR");
    if (!grabDir.isEmpty())
        QFile::copy(path, QDir(grabDir).filePath(sheet->formName() + QStringLiteral("-long.pdf")));
}

QTEST_MAIN(tst_frmPrev)
#include "tst_frmprev.moc"
