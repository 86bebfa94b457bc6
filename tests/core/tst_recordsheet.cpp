// The record sheet as data: armour pips and their print limits, the weapons block lines and
// rows, the vehicle data, internal structure and critical hit results of a built sheet.
#include "catalogue/WeaponData.h"
#include "library/KError.h"
#include "platform/Program.h"
#include "reports/ArmourPips.h"
#include "reports/RecordSheet.h"
#include "reports/RecordSheetBuild.h"
#include "reports/WeaponsBlock.h"
#include "ScriptedUi.h"
#include "tst_designsheet_fixture.h"
#include "vehicledb/StoredDesignCodec.h"

#include <QtTest>

using Spin = DesignSheet::Spin;

namespace {

// The VTOL places are declared after the ground places, and isVtol relies on that order.
enum class Place { Front, Side, Rear, Turret, VtolFront, VtolSides, VtolRear, Rotor };

// Clicks the armour arrows of a place until it holds points.
void setArmour(DesignSheet& s, Place place, int points) {
    // Points at the arrow handler of the chosen place. The loop clicks it Spin::Up once per point,
    // starting from a fresh design.
    void (DesignSheet::*step)(Spin) = nullptr;
    switch (place) {
    case Place::Front:
        step = &DesignSheet::scrlFArm;
        break;
    case Place::Side:
        step = &DesignSheet::scrlLArm;
        break;
    case Place::Rear:
        step = &DesignSheet::scrlRearArm;
        break;
    case Place::Turret:
        step = &DesignSheet::scrlTArm;
        break;
    case Place::VtolFront:
        step = &DesignSheet::scrlVTOLFront;
        break;
    case Place::VtolSides:
        step = &DesignSheet::scrlVTOLSide;
        break;
    case Place::VtolRear:
        step = &DesignSheet::scrlVTOLRear;
        break;
    case Place::Rotor:
        step = &DesignSheet::scrlVTOLRotor;
        break;
    }
    for (int i = 0; i < points; ++i)
        (s.*step)(Spin::Up);
}

// Compares by declaration order: VtolFront and every place after it belong to a VTOL.
bool isVtol(Place place) {
    return place >= Place::VtolFront;
}

// Turns the texts of a pip array into the lengths of its non-empty rows, so {"ooooo","oooo",""}
// gives "5 4". Any text that is not all 'o' is reported whole, so the comparison fails with the
// odd text visible.
QString runs(const QStringList& texts) {
    QStringList sizes;
    for (const QString& t : texts) {
        if (t.count(QLatin1Char('o')) != t.size()) return QStringLiteral("<not pips: %1>").arg(t);
        if (!t.isEmpty()) sizes.append(QString::number(t.size()));
    }
    return sizes.join(QLatin1Char(' '));
}

QString pips(int n) {
    return QString(n, QLatin1Char('o'));
}

// Builds a row as the design's weapon list holds it. Tonnage is a NumValue. Shots become a
// NumValue when the text parses as a number, and text such as "-" stays as it is.
ListRow listRow(const QString& name, const QString& type, const QString& min, const QString& shortRange,
                const QString& medium, const QString& longRange, double tons, const QString& shots,
                const QString& location) {
    ListRow row(name);
    row.setSub(SelCol::Type, type);
    row.setSub(SelCol::Minimum, min);
    row.setSub(SelCol::Short, shortRange);
    row.setSub(SelCol::Medium, medium);
    row.setSub(SelCol::Long, longRange);
    row.setSub(SelCol::Tonnage, NumValue(tons));
    if (const std::optional<NumValue> n = NumValue::parse(shots))
        row.setSub(SelCol::Shots, *n);
    else
        row.setSub(SelCol::Shots, shots);
    row.setSub(SelCol::Location, location);
    return row;
}

// Ammunition rows have type "Ammo", no ranges and location "Body"; only the name, tonnage and
// shots vary.
ListRow ammoRow(const QString& name, double tons, const QString& shots) {
    return listRow(name, QStringLiteral("Ammo"), "-", "-", "-", "-", tons, shots, QStringLiteral("Body"));
}

// Only four Inner Sphere items are available. The Clan and custom lists are emptied so that add
// finds nothing else.
void loadCatalogue(Catalogue& catalogue) {
    catalogue.astrISWpns = {
        catalogueItem("1", "Medium Laser", "Energy", "3", "1", "-", "8"),
        catalogueItem("1", "Searchlight", "Equipment", "-", "0.5", "-", "0"),
        catalogueItem("1", "LRM 10", "Missile", "4", "5", "12", "10"),
        catalogueItem("1", "AC/20", "Ballistic", "7", "14", "5", "20"),
    };
    catalogue.astrClanWpns.clear();
    catalogue.astrCustomWpns.clear();
}

// A named design that validates: tonnage, type and turret as given, nothing else.
std::unique_ptr<DesignSheet> design(const Catalogue& catalogue, ScriptedUi& ui, int tons,
                                    DesignSheet::VehicleType type, bool turret) {
    // Sets type, tonnage, turret and name, then clears the messages those steps raised. The test
    // then sees only messages from what it does next.
    auto s = newDesign(catalogue, ui);
    s->CmboType_Click(type);
    stepToTons(*s, tons);
    if (turret) s->CBoxTurret_Click(true);
    s->TName_Change(QStringLiteral("Test Carrier"));
    ui.messages.clear();
    return s;
}

} // namespace

// Registers Place so it can serve as a column type in the data-driven rows.
Q_DECLARE_METATYPE(Place)

class tst_RecordSheet : public QObject {
    Q_OBJECT
    Catalogue m_catalogue;
private Q_SLOTS:
    void init();
    void armourRows_data();
    void armourRows();
    void armourLimitsFillTheArraysExactly();
    void blockLines_data();
    void blockLines();
    void blockRowsAndHeadings_data();
    void blockRowsAndHeadings();
    void previewSortsTheDesignListAndPlacesTheBlock();
    void everyPreviewListsByNameAscending();
    void vehicleDataAndStructure_data();
    void vehicleDataAndStructure();
    void criticalResults_data();
    void criticalResults();
    void invalidDesignGetsNoSheet();
    void newArrayElementTakesTheLookOfTheFirst();

private:
    std::unique_ptr<ScriptedUi> m_ui;
};

// m_catalogue lives as long as the test object and is loaded again each time. The ScriptedUi is
// new, so no answers or messages carry over from one test to the next.
void tst_RecordSheet::init() {
    m_ui = std::make_unique<ScriptedUi>();
    loadCatalogue(m_catalogue);
}

// array names the label array checked, rows the expected pip runs, and message the expected texts
// joined by "|". For example, front 17 fills a row of 10 and a row of 7, while front 95 stops at
// 90 in nine rows of 10 and shows one message.
void tst_RecordSheet::armourRows_data() {
    QTest::addColumn<Place>("place");
    QTest::addColumn<int>("points");
    QTest::addColumn<QString>("array");
    QTest::addColumn<QString>("rows");
    QTest::addColumn<QString>("message");

    const QString ground = QStringLiteral("The 'Kestrum can only print out %1 points of armor for the %2.");
    const QString vtol =
        QStringLiteral("The 'kestrum can only print out %1 points of armor for the %2 of a VTOL.");
    // clang-format off
    QTest::newRow("front 0")      << Place::Front     << 0  << "LPrevFArm"     << ""                               << "";
    QTest::newRow("front 17")     << Place::Front     << 17 << "LPrevFArm"     << "10 7"                           << "";
    QTest::newRow("front 95")     << Place::Front     << 95 << "LPrevFArm"     << "10 10 10 10 10 10 10 10 10"     << ground.arg(90).arg("front side");
    // Both "sides" rows click the one side arrow. One checks the right array and the other the
    // left, because that arrow fills both.
    QTest::newRow("sides 12")     << Place::Side      << 12 << "LPrevRArm"     << "5 5 2"                          << "";
    QTest::newRow("left 12")      << Place::Side      << 12 << "LPrevLArm"     << "5 5 2"                          << "";
    // 86 points go past the 85 that fit on each side: 17 rows of 5. One message is shown for the
    // right side, then one for the left.
    QTest::newRow("sides 86")     << Place::Side      << 86 << "LPrevRArm"     << "5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5" << ground.arg(85).arg("right side") + "|" + ground.arg(85).arg("left side");
    QTest::newRow("rear 9")       << Place::Rear      << 9  << "LPrevRearArm"  << "5 4"                            << "";
    QTest::newRow("rear 86")      << Place::Rear      << 86 << "LPrevRearArm"  << "5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5 5" << ground.arg(85).arg("rear side");
    // Up to 88 points, eight rows of 10 and a ninth row of 8. At 90 the last 10 points are split
    // into two rows of 5, and at 91 the same rows print along with the message for the limit of
    // 90.
    QTest::newRow("turret 88")    << Place::Turret    << 88 << "LPrevTArm"     << "10 10 10 10 10 10 10 10 8"      << "";
    QTest::newRow("turret 90")    << Place::Turret    << 90 << "LPrevTArm"     << "10 10 10 10 10 10 10 10 5 5"    << "";
    QTest::newRow("turret 91")    << Place::Turret    << 91 << "LPrevTArm"     << "10 10 10 10 10 10 10 10 5 5"    << ground.arg(90).arg("turret");
    QTest::newRow("VTOL front 30") << Place::VtolFront << 30 << "LVTOLFArm"    << "7 15 8"                         << "";
    // 66 points go past the front limit of 65, which the five rows 7, 15, 18, 15 and 10 fill
    // exactly.
    QTest::newRow("VTOL front 66") << Place::VtolFront << 66 << "LVTOLFArm"    << "7 15 18 15 10"                  << vtol.arg(65).arg("front side");
    QTest::newRow("VTOL sides 20") << Place::VtolSides << 20 << "LVTOLLArm"    << "10 10"                          << "";
    // The sides stop at 62, the total of the eight rows 10, 10, 8, 8, 7, 3, 6 and 10.
    QTest::newRow("VTOL sides 63") << Place::VtolSides << 63 << "LVTOLRArm"    << "10 10 8 8 7 3 6 10"             << vtol.arg(62).arg("sides");
    QTest::newRow("VTOL rear 56")  << Place::VtolRear  << 56 << "LVTOLRearArm" << "5 5 5 5 5 5 5 5 5 5 5"          << vtol.arg(55).arg("rear side");
    QTest::newRow("rotor 1")      << Place::Rotor     << 1  << "LVTOLRotorArm" << "1"                              << "";
    QTest::newRow("rotor 2")      << Place::Rotor     << 2  << "LVTOLRotorArm" << "1 1"                            << "";
    // clang-format on
}

// Through zPrintArmor on a design whose armour was set with its arrows, as a user sets it.
void tst_RecordSheet::armourRows() {
    QFETCH(Place, place);
    QFETCH(int, points);
    QFETCH(QString, array);
    QFETCH(QString, rows);
    QFETCH(QString, message);

    // VTOL cases use a 5 t VTOL and ground cases a 50 t tracked design. Only the turret case gets
    // a turret, so that turret armour can be set.
    auto s = design(m_catalogue, *m_ui, isVtol(place) ? 5 : 50,
                    isVtol(place) ? DesignSheet::VTOL : DesignSheet::Tracked, place == Place::Turret);
    setArmour(*s, place, points);
    // The arrow clicks may raise messages of their own. Clearing them leaves only the messages
    // from zPrintArmor to compare.
    m_ui->messages.clear();
    RecordSheet sheet = isVtol(place) ? RecordSheet::vtol() : RecordSheet::ground();
    zPrintArmor(*s, sheet, isVtol(place) ? QStringLiteral("VTOL") : QStringLiteral("GROUND"));

    QCOMPARE(runs(sheet.texts(array)), rows);
    QStringList shown;
    for (const ScriptedUi::Message& m : m_ui->messages) {
        shown.append(m.text);
        QCOMPARE(m.buttons, MsgButtons::Ok);
        // Ground and VTOL messages differ in title and icon: the program title with no icon,
        // against "Not enough room" with an information icon.
        QCOMPARE(m.title, isVtol(place) ? QStringLiteral("Not enough room") : Program::applicationTitle());
        QCOMPARE(m.icon, isVtol(place) ? MsgIcon::Information : MsgIcon::None);
    }
    QCOMPARE(shown.join(QLatin1Char('|')), message);
    // The design keeps its points: the preview never changes it.
    if (place == Place::Front) QCOMPARE(s->LFArm().toInt(), points);
}

// Every point a limit lets through has a row to go to, and the printed rows sit where the
// window has them.
void tst_RecordSheet::armourLimitsFillTheArraysExactly() {
    using G = ArmourPips::Ground;
    // For each ground place, the limit's points need exactly as many rows as the array has. None
    // is short and none is left over.
    for (G g : {G::Front, G::Right, G::Left, G::Rear, G::Turret}) {
        const QList<int> rows = ArmourPips::groundRows(g, ArmourPips::groundLimit(g).points);
        QCOMPARE(rows.size(), ArmourPips::groundArray(g).rows.size());
    }
    using V = ArmourPips::Vtol;
    for (V v : {V::Front, V::Sides, V::Rear}) {
        int capacity = 0;
        for (const ArmourPips::Row& r : ArmourPips::vtolArray(v).rows)
            capacity += r.capacity;
        // The VTOL rear holds 5 more points than its limit, and the limit fills 11 rows. The front
        // and sides have limits equal to their capacity and fill every row.
        const int usedRows = v == V::Rear ? 11 : static_cast<int>(ArmourPips::vtolArray(v).rows.size());
        QCOMPARE(ArmourPips::vtolLimit(v).points, v == V::Rear ? capacity - 5 : capacity);
        QCOMPARE(ArmourPips::vtolRows(v, ArmourPips::vtolLimit(v).points).size(), usedRows);
    }
    const RecordSheet ground = RecordSheet::ground();
    // Positions are in twips, as the window has them: row 16 of the right side starts at 1080 from
    // the left and 3240 from the top.
    QCOMPARE(ground.label("LPrevRArm", 16)->left, 1080);
    QCOMPARE(ground.label("LPrevRArm", 16)->top, 3240);
    QCOMPARE(ground.label("LPrevTArm", 9)->left, 3480);
    const RecordSheet vtol = RecordSheet::vtol();
    // Rows of the VTOL rear are 240 apart from 3600, so row 11 sits at 3600 + 2640 = 6240.
    QCOMPARE(vtol.label("LVTOLRearArm", 11)->top, 3600 + 240 * 11);
    QCOMPARE(vtol.label("LVTOLRotorArm", 1)->left, 4200);
}

// The name column is 20 characters and a blank. Longer names are cut, as "Extended Range Large"
// shows. Ammunition drops " ammo" from its name and prints its tons, followed by a run of pips per
// ton.
void tst_RecordSheet::blockLines_data() {
    QTest::addColumn<ListRow>("row");
    QTest::addColumn<QStringList>("lines");

    // clang-format off
    QTest::newRow("weapon")          << listRow("Medium Laser", "Energy", "-", "3", "6", "9", 1, "-", "Front")
                                     << QStringList{"Medium Laser         -   3    6    9      Front       "};
    QTest::newRow("long name cut")   << listRow("Extended Range Large Laser", "Energy", "-", "7", "14", "19", 5, "-", "Turret")
                                     << QStringList{"Extended Range Large -   7    14   19     Turret      "};
    QTest::newRow("equipment")       << listRow("Searchlight", "Equipment", "-", "-", "-", "-", 0.5, "-", "Body")
                                     << QStringList{"Searchlight          Body          "};
    // 12 shots over 2 t make 6 a ton: one line with the tonnage 2 and two runs of 6.
    QTest::newRow("2 t, 6 a ton")    << ammoRow("LRM 20 ammo", 2, "12")
                                     << QStringList{"LRM 20               2  " + pips(6) + " " + pips(6) + " "};
    // 125 shots over 5 t make 25 a ton. The tons go two to a line, 2, 2 and 1, each ton with its
    // run of 25.
    QTest::newRow("5 t, 25 a ton")   << ammoRow("SRM 2 ammo", 5, "125")
                                     << QStringList{"SRM 2                2  " + pips(25) + " " + pips(25) + " ",
                                                    "SRM 2                2  " + pips(25) + " " + pips(25) + " ",
                                                    "SRM 2                1  " + pips(25) + " "};
    // 100 shots in half a ton make 200 a ton, and no pips are printed. The same happens at 61 a
    // ton, while 60 a ton still prints, one ton to a line.
    QTest::newRow("machine gun")     << ammoRow("Machine Gun ammo", 0.5, "100")
                                     << QStringList{"Machine Gun          0.5"};
    QTest::newRow("60 a ton")        << ammoRow("Flare ammo", 2, "120")
                                     << QStringList{"Flare                1  " + pips(60) + " ", "Flare                1  " + pips(60) + " "};
    QTest::newRow("61 a ton")        << ammoRow("Flare ammo", 2, "122")
                                     << QStringList{"Flare                2"};
    // Half a ton prints "0.5" and all 12 shots as one run.
    QTest::newRow("half a ton")      << ammoRow("Mortar ammo", 0.5, "12")
                                     << QStringList{"Mortar               0.5  " + pips(12) + " "};
    // A shot count of "-" does not parse as a number, so only the tonnage is printed.
    QTest::newRow("no shot count")   << ammoRow("Odd ammo", 1, "-")
                                     << QStringList{"Odd                  1"};
    // clang-format on
}

void tst_RecordSheet::blockLines() {
    QFETCH(ListRow, row);
    QFETCH(QStringList, lines);
    // The block is built from a single row, and its three groups are joined to cover whichever
    // group the row falls in.
    const WeaponsBlock block = WeaponsBlock::fromRows({row});
    QCOMPARE(block.weaponLines() + block.equipmentLines() + block.ammoLines(), lines);
    if (row.sub(SelCol::Type) == QLatin1String("Energy")) QCOMPARE(lines.first().size(), 54);
    if (row.sub(SelCol::Type) == QLatin1String("Equipment")) QCOMPARE(lines.first().size(), 35);
}

void tst_RecordSheet::blockRowsAndHeadings_data() {
    QTest::addColumn<QList<ListRow>>("rows");
    QTest::addColumn<QString>("heading");
    QTest::addColumn<QList<int>>("weaponTops");
    QTest::addColumn<int>("ammoHeadingTop");
    QTest::addColumn<QList<int>>("ammoTops");

    const ListRow laser = listRow("Medium Laser", "Energy", "-", "3", "6", "9", 1, "-", "Front");
    const ListRow light = listRow("Searchlight", "Equipment", "-", "-", "-", "-", 0.5, "-", "Body");
    const ListRow ammo = ammoRow("LRM 10 ammo", 1, "12");
    const ListRow twoLines = ammoRow("SRM 2 ammo", 3, "75");
    // clang-format off
    QTest::newRow("two lasers, light, ammo") << QList<ListRow>{laser, laser, light, ammo} << "Weapons and Equipment"
                                             << QList<int>{7560, 7800, 8040} << 8520 << QList<int>{8760};
    // With only equipment, the heading reads "Equipment" and no ammunition heading is shown. An
    // empty block keeps the heading "Weapons".
    QTest::newRow("equipment only")          << QList<ListRow>{light}                     << "Equipment"
                                             << QList<int>{7560}             << -1   << QList<int>{};
    QTest::newRow("nothing")                 << QList<ListRow>{}                          << "Weapons"
                                             << QList<int>{}                 << -1   << QList<int>{};
    // With ammunition only, the heading stays "Weapons" and row 0 is left empty. The ammunition
    // heading takes row 1 at 7800, and the two lines for 3 t (2 + 1) follow.
    QTest::newRow("ammo only, two lines")    << QList<ListRow>{twoLines}                  << "Weapons"
                                             << QList<int>{}                 << 7800 << QList<int>{8040, 8280};
    // clang-format on
}

// Row r of the block has its top at 7560 + 240 r; one row stays empty before the ammunition
// heading; the window is 1500 twips taller than the last line.
void tst_RecordSheet::blockRowsAndHeadings() {
    QFETCH(QList<ListRow>, rows);
    QFETCH(QString, heading);
    QFETCH(QList<int>, weaponTops);
    QFETCH(int, ammoHeadingTop);
    QFETCH(QList<int>, ammoTops);

    RecordSheet sheet = RecordSheet::ground();
    fillWeaponsBlock(sheet, rows);

    QCOMPARE(sheet.label("LPrevWeapDesc")->text, heading);
    QList<int> tops;
    // Only visible labels with text count, since the array also holds hidden or blank elements.
    for (const SheetLabel& l : sheet.labels())
        if (l.name == QLatin1String("LPrevWeap") && l.visible && !l.text.isEmpty()) tops.append(l.top);
    QCOMPARE(tops, weaponTops);
    const SheetLabel* ammoHeading = sheet.label("LPrevAmmoName");
    // -1 stands for an ammunition heading that is hidden or blank, so the rows without ammunition
    // compare equal.
    QCOMPARE(ammoHeading->visible && !ammoHeading->text.isEmpty() ? ammoHeading->top : -1, ammoHeadingTop);
    if (ammoHeadingTop >= 0) QCOMPARE(ammoHeading->text, QStringLiteral("Ammunition"));
    tops.clear();
    for (const SheetLabel& l : sheet.labels())
        if (l.name == QLatin1String("LPrevAmmo") && l.visible) tops.append(l.top);
    QCOMPARE(tops, ammoTops);
}

// The preview sorts the design's own list by name and fills the block in that order; the window
// grows to 1500 below the lower of the last weapon and the last ammunition line.
void tst_RecordSheet::previewSortsTheDesignListAndPlacesTheBlock() {
    auto s = design(m_catalogue, *m_ui, 50, DesignSheet::Tracked, false);
    // The scripted answers stay until changed: LRM 10 goes to the front with 2 t of ammunition, as
    // its ammunition line shows. The laser and the searchlight are then placed with "Left".
    m_ui->chooseLocation(QStringLiteral("Front"));
    m_ui->typeAmount(QStringLiteral("2"));
    add(*s, QStringLiteral("LRM 10"));
    m_ui->chooseLocation(QStringLiteral("Left"));
    add(*s, QStringLiteral("Medium Laser"));
    add(*s, QStringLiteral("Searchlight"));
    QCOMPARE(s->lvSelected().first().name(), QStringLiteral("LRM 10"));

    const std::optional<RecordSheet> sheet = zBuildRecordSheet(*s);
    QVERIFY(sheet);
    QStringList order;
    for (const ListRow& r : s->lvSelected())
        order.append(r.name());
    QCOMPARE(order, (QStringList{"LRM 10", "LRM 10 ammo", "Medium Laser", "Searchlight"}));
    // The weapon lines follow the sorted list with the ammunition row left out. That row goes to
    // the ammunition block instead.
    QCOMPARE(sheet->texts("LPrevWeap"), (QStringList{"LRM 10               -   3    6    9      Front       ",
                                                     "Medium Laser         -   3    6    9      Left        ",
                                                     "Searchlight          Body          "}));
    QCOMPARE(sheet->texts("LPrevAmmo"),
             QStringList{"LRM 10               2  " + pips(12) + " " + pips(12) + " "});
    // Three weapon rows take rows 0 to 2. Row 3 stays empty and the heading takes row 4, so the
    // ammunition line is at 7560 + 1200 = 8760, and the sheet is 1500 taller: 10260.
    QCOMPARE(sheet->label("LPrevAmmo", 0)->top, 7560 + 240 * 5);
    QCOMPARE(sheet->height(), 1500 + 7560 + 240 * 5);

    // Without ammunition the first ammunition line keeps its design top.
    s->setLvSelectedIndex(1);
    s->zDeleteWeapon();
    const std::optional<RecordSheet> plain = zBuildRecordSheet(*s);
    QVERIFY(plain);
    // Without ammunition, the first ammunition line stays at 10680, below the last weapon line.
    // The height is taken from it: 12180.
    QCOMPARE(plain->height(), 1500 + 10680);
    const std::optional<RecordSheet> vtolSheet = [&] {
        auto v = design(m_catalogue, *m_ui, 10, DesignSheet::VTOL, false);
        return zBuildRecordSheet(*v);
    }();
    QVERIFY(vtolSheet);
    // A VTOL sheet with nothing in its block is 1500 below 10080.
    QCOMPARE(vtolSheet->height(), 1500 + 10080);
}

void tst_RecordSheet::everyPreviewListsByNameAscending() {
    auto s = design(m_catalogue, *m_ui, 50, DesignSheet::Tracked, false);
    add(*s, QStringLiteral("Searchlight"));
    m_ui->chooseLocation(QStringLiteral("Front"));
    add(*s, QStringLiteral("Medium Laser"));
    m_ui->chooseLocation(QStringLiteral("Rear"));
    m_ui->typeAmount(QStringLiteral("1"));
    add(*s, QStringLiteral("LRM 10"));
    m_ui->chooseLocation(QStringLiteral("Left"));
    m_ui->typeAmount(QString());
    add(*s, QStringLiteral("AC/20"));
    const QStringList ascending{"AC/20", "LRM 10", "LRM 10 ammo", "Medium Laser", "Searchlight"};
    const QStringList block{"AC/20", "LRM 10", "Medium Laser", "Searchlight"};

    // The user sorts the list by name, so that another click on the header would reverse it;
    // then previews, one more click (descending) and a last preview: every preview lists by
    // name ascending and leaves the list so.
    QString stored;
    for (const char* when : {"after a click on the header", "again", "once more", "after a second click"}) {
        // Only the first and last passes click the name header. The first click sorts ascending.
        // The last click would sort descending, yet the preview after it must still list by name
        // ascending.
        if (QLatin1String(when).startsWith(QLatin1String("after"))) s->lvSelected_ColumnClick(0);
        const std::optional<RecordSheet> sheet = zBuildRecordSheet(*s);
        QVERIFY2(sheet, when);
        QStringList lines;
        for (const QString& line : sheet->texts("LPrevWeap"))
            lines.append(line.left(20).trimmed());
        QVERIFY2(lines == block, qPrintable(QStringLiteral("%1: %2").arg(when, lines.join(", "))));
        QStringList order;
        for (const ListRow& r : s->lvSelected())
            order.append(r.name());
        QVERIFY2(order == ascending, qPrintable(QStringLiteral("%1: %2").arg(when, order.join(", "))));
        QCOMPARE(s->lvSelectedSortColumn(), 0);
        QCOMPARE(s->lvSelectedSortDirection(), ListOrder::Direction::Ascending);
        // What a save would store stays in one order too.
        if (stored.isEmpty()) stored = StoredDesignCodec::weaponsText(s->zGetWeaponNames());
        QCOMPARE(StoredDesignCodec::weaponsText(s->zGetWeaponNames()), stored);
    }
}

void tst_RecordSheet::vehicleDataAndStructure_data() {
    QTest::addColumn<DesignSheet::VehicleType>("type");
    QTest::addColumn<int>("tons");
    QTest::addColumn<bool>("turret");
    QTest::addColumn<QString>("typeTons");
    QTest::addColumn<QString>("structure");

    // clang-format off
    QTest::newRow("5 t tracked")         << DesignSheet::Tracked    << 5  << false << "5 ton Tracked"    << "o";
    QTest::newRow("15 t wheeled turret") << DesignSheet::Wheeled    << 15 << true  << "15 ton Wheeled"   << "oo";
    QTest::newRow("50 t hover")          << DesignSheet::Hovercraft << 50 << false << "50 ton Hovercraft" << "ooooo";
    QTest::newRow("95 t tracked turret") << DesignSheet::Tracked    << 95 << true  << "95 ton Tracked"   << "oooooooooo";
    QTest::newRow("25 t VTOL")           << DesignSheet::VTOL       << 25 << false << "25 ton VTOL"      << "ooo";
    // clang-format on
}

void tst_RecordSheet::vehicleDataAndStructure() {
    QFETCH(DesignSheet::VehicleType, type);
    QFETCH(int, tons);
    QFETCH(bool, turret);
    QFETCH(QString, typeTons);
    QFETCH(QString, structure);

    auto s = design(m_catalogue, *m_ui, tons, type, turret);
    const std::optional<RecordSheet> sheet = zBuildRecordSheet(*s);
    QVERIFY(sheet);
    // A valid design raises no message while its sheet is built.
    QCOMPARE(m_ui->messages.size(), 0);
    QCOMPARE(sheet->formName(),
             type == DesignSheet::VTOL ? QStringLiteral("frmPVTOL") : QStringLiteral("frmPrev"));
    QCOMPARE(sheet->label("LPrevName")->text, QStringLiteral("Test Carrier"));
    QCOMPARE(sheet->label("LPrevTypeTons")->text, typeTons);
    QCOMPARE(sheet->label("LPrevCruise")->text, s->LCruise().text());
    QCOMPARE(sheet->label("LPrevFlank")->text, s->LFlank().text());
    QCOMPARE(sheet->label("LPrevTech")->text, QStringLiteral("Inner Sphere - Level 1"));
    // The first info label shows the version from the build's major, minor and patch macros,
    // joined by dots.
    QCOMPARE(sheet->label("LPrevInfo", 0)->text, QStringLiteral("%1.%2.%3")
                                                     .arg(KESTRUM_VERSION_MAJOR)
                                                     .arg(KESTRUM_VERSION_MINOR)
                                                     .arg(KESTRUM_VERSION_PATCH));
    if (type == DesignSheet::VTOL) {
        // The VTOL sheet has five structure labels in its own array, all with the same pips. The
        // ground checks that follow do not apply.
        QCOMPARE(sheet->texts("LPVTOLInt"), QStringList(5, structure));
        return;
    }
    for (const char* name : {"LPrevFInt", "LPrevRInt", "LPrevLInt", "LPrevRearInt"})
        QCOMPARE(sheet->label(name)->text, structure);
    // The turret's structure label, its description and the turret line show only when the design
    // has a turret.
    QCOMPARE(sheet->label("LPrevTInt")->visible, turret);
    QCOMPARE(sheet->label("LPrevTIntDesc")->visible, turret);
    if (turret) QCOMPARE(sheet->label("LPrevTInt")->text, structure);
    for (const SheetLine& line : sheet->lines())
        if (line.name == QLatin1String("LineTurret")) QCOMPARE(line.visible, turret);
}

void tst_RecordSheet::criticalResults_data() {
    QTest::addColumn<DesignSheet::VehicleType>("type");
    QTest::addColumn<bool>("turret");
    QTest::addColumn<QStringList>("shown");

    // clang-format off
    QTest::newRow("tracked, turret")  << DesignSheet::Tracked    << true
        << QStringList{"Drive Damaged", "Track Destroyed", "Engine Hit", "Turret Locked", "Crew Stunned", "Crew Killed"};
    // Tracked, wheeled and hovercraft differ in the first two results. "Turret Locked" appears
    // only with a turret, so a design has five or six results.
    QTest::newRow("tracked")          << DesignSheet::Tracked    << false
        << QStringList{"Drive Damaged", "Track Destroyed", "Engine Hit", "Crew Stunned", "Crew Killed"};
    QTest::newRow("wheeled")          << DesignSheet::Wheeled    << false
        << QStringList{"Wheel Damaged", "Axle Destroyed", "Engine Hit", "Crew Stunned", "Crew Killed"};
    QTest::newRow("hovercraft, turret") << DesignSheet::Hovercraft << true
        << QStringList{"Airskirt Damaged", "Lift Fan Destroyed", "Engine Hit", "Turret Locked", "Crew Stunned", "Crew Killed"};
    // clang-format on
}

void tst_RecordSheet::criticalResults() {
    QFETCH(DesignSheet::VehicleType, type);
    QFETCH(bool, turret);
    QFETCH(QStringList, shown);

    auto s = design(m_catalogue, *m_ui, 20, type, turret);
    const std::optional<RecordSheet> sheet = zBuildRecordSheet(*s);
    QVERIFY(sheet);
    QStringList visible;
    int checkLines = 0;
    // All six slots are checked whether shown or not. Each check line ends 120 left of its label
    // and starts 120 below the label's top, and only lines of visible results count.
    for (int i = 0; i < 6; ++i) {
        const SheetLabel* l = sheet->label("LPrevCritDesc", i);
        if (l->visible) visible.append(l->text);
        const SheetLine* check = sheet->line("LinePrevCrit", i);
        if (check->visible) ++checkLines;
        QCOMPARE(check->x2, l->left - 120);
        QCOMPARE(check->y1, l->top + 120);
    }
    QCOMPARE(visible, shown);
    QCOMPARE(checkLines, shown.size());
}

void tst_RecordSheet::invalidDesignGetsNoSheet() {
    // Clearing the name makes the design fail validation. No sheet is built, and the single
    // message names what is missing.
    auto s = design(m_catalogue, *m_ui, 20, DesignSheet::Tracked, false);
    s->TName_Change(QString());
    QVERIFY(!zBuildRecordSheet(*s));
    QCOMPARE(m_ui->messages.size(), 1);
    QCOMPARE(m_ui->messages.first().text, QStringLiteral("You need to enter a name for this vehicle."));
}

void tst_RecordSheet::newArrayElementTakesTheLookOfTheFirst() {
    RecordSheet sheet = RecordSheet::ground();
    // Asking for element 3 of LPrevAmmo gives a label that takes the first element's fixed pitch.
    // It starts hidden and empty, and the array's last index becomes 3.
    SheetLabel& made = sheet.element(QStringLiteral("LPrevAmmo"), 3);
    QVERIFY(made.fixedPitch);
    QVERIFY(!made.visible);
    QVERIFY(made.text.isEmpty());
    QCOMPARE(sheet.lastIndex(QStringLiteral("LPrevAmmo")), 3);
    // An array name the sheet does not have throws KError.
    QVERIFY_THROWS_EXCEPTION(KError, sheet.element(QStringLiteral("NoSuchArray"), 1));
}

// Runs the record sheet tests without a GUI application object.
QTEST_GUILESS_MAIN(tst_RecordSheet)
#include "tst_recordsheet.moc"
