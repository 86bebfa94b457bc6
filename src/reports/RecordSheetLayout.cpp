// The two record sheet windows as they are laid out before a design fills them.
#include "reports/RecordSheet.h"

#include "reports/ArmourPips.h"

namespace {

const QString kArmourHeading = QStringLiteral("Armor");
const QString kResultsHeading = QStringLiteral("Critical Hit Results");
const QString kTableHeading = QStringLiteral("Critical Hit Table");
const QString kTableColumns = QStringLiteral("(1d6)    Result");

QString programVersion() {
    return QStringLiteral("%1.%2.%3")
        .arg(KESTRUM_VERSION_MAJOR)
        .arg(KESTRUM_VERSION_MINOR)
        .arg(KESTRUM_VERSION_PATCH);
}

} // namespace

void RecordSheet::addCrew() {
    addLabel(QStringLiteral("Pilot Name:"), 8280, 120);
    addLine(9360, 360, 11280, 360);
    addLabel(QStringLiteral("Pilotting skill:"), 8520, 600);
    addLine(9720, 840, 11280, 840);
    addLabel(QStringLiteral("Gunnery skill:"), 8520, 960);
    addLine(9720, 1200, 11280, 1200);
}

void RecordSheet::addProgramBlock(int titleTop, int versionLeft, int versionTop, int authorLeft,
                                  int authorTop, int info1Left, int info1Top, int info2Left, int info2Top) {
    addLabel(QStringLiteral("The Vehicle Kestrum"), 5400, titleTop).bold = true;
    addLabel(QStringLiteral("LPrevInfo"), 0, programVersion(), versionLeft, versionTop);
    addLabel(QStringLiteral("Record sheet made with"), authorLeft, authorTop);
    addLabel(QStringLiteral("LPrevInfo"), 1, QStringLiteral("The Vehicle Kestrum design tool."), info1Left,
             info1Top);
    addLabel(QStringLiteral("LPrevInfo"), 2, QStringLiteral("Copy this sheet freely for play."), info2Left,
             info2Top);
}

void RecordSheet::addWeaponsBlock(int firstAmmoTop) {
    addHeading(QString(), 240, 7200).name = QStringLiteral("LPrevWeapDesc");
    addLabel(QStringLiteral("LPrevWeap"), 0, QString(), 120, 7560).fixedPitch = true;
    SheetLabel& ammoHeading = addHeading(QString(), 240, firstAmmoTop - 240);
    ammoHeading.name = QStringLiteral("LPrevAmmoName");
    SheetLabel& firstAmmo = addLabel(QStringLiteral("LPrevAmmo"), 0, QString(), 120, firstAmmoTop);
    firstAmmo.fixedPitch = true;
    firstAmmo.visible = false;
}

// A tank seen from above, nose up: hull with bevelled corners, the track lines down both sides
// from the nose to the engine deck, a glacis line under the front armour, the engine deck line
// over the rear armour and, drawn only for a vehicle with a turret (named so it can be hidden),
// the turret with a sponson over each track for its two short rows. Every pip row lies inside
// the outline of its own location, clear of the lines.
void RecordSheet::addGroundOutline() {
    addOutline(
        {960, 480, 3960, 480, 4680, 960, 4680, 6120, 4200, 6600, 720, 6600, 240, 6120, 240, 960, 960, 480},
        2);
    addLine(1600, 480, 1600, 5100, 2);
    addLine(3200, 480, 3200, 5100, 2);
    addLine(1600, 2880, 3200, 2880, 2);
    addLine(240, 5100, 4680, 5100, 2);
    const QString turret = QStringLiteral("LineTurret");
    addOutline({1800, 2960, 2920, 2960, 3120, 3160, 3120, 4840, 2920, 5040, 1800, 5040, 1680, 4920, 1680,
                3080, 1800, 2960},
               2, turret);
    addOutline({620, 4740, 1280, 4740, 1280, 5040, 620, 5040, 620, 4740}, 2, turret);
    addOutline({3380, 4740, 4040, 4740, 4040, 5040, 3380, 5040, 3380, 4740}, 2, turret);
}

// A VTOL seen from above, nose up. The fuselage and tail boom are in the heaviest pen; the main
// rotor bar lies across the fuselage, its two ends holding the rotor pips. Fine lines divide the
// fuselage into its locations: the nose (front) down to the rotor, a side on each hand, and the
// tail, which runs up between the sides from the end of the boom to the rotor. Every pip row and
// internal structure run lies inside its own location, clear of the lines.
void RecordSheet::addVtolOutline() {
    addOutline({840, 2490, 840, 1560, 1920, 480, 2880, 480, 3960, 1560, 3960, 2490}, 3);
    addOutline({3960, 2760, 3960, 4320, 3360, 4680, 2690, 4680, 2690, 6360,
                2070, 6360, 2070, 4680, 1440, 4680, 840,  4320, 840,  2760},
               3);
    addOutline({240, 2490, 4560, 2490, 4560, 2760, 240, 2760, 240, 2490}, 2);
    addOutline({840, 1650, 1850, 1650, 1850, 1950, 2070, 1950, 2070, 2490}, 1);
    addOutline({3960, 1650, 3025, 1650, 3025, 1950, 2690, 1950, 2690, 2490}, 1);
    addLine(2070, 2760, 2070, 4680, 1);
    addLine(2690, 2760, 2690, 4680, 1);
    addLine(1680, 6480, 3120, 6480, 1);
    addLine(2400, 6360, 2400, 6480, 1);
}

RecordSheet RecordSheet::ground() {
    RecordSheet s(Kind::Ground, 11400, 11055);

    // Armour diagram.
    s.addHeading(kArmourHeading, 2160, 120);
    s.addGroundOutline();
    for (const ArmourPips::Array& array : ArmourPips::groundArrays())
        for (int row = 0; row < array.rows.size(); ++row)
            s.addLabel(array.name, row, QString(), array.rows.at(row).left, array.rows.at(row).top);

    // Vehicle data.
    s.addLabel(QStringLiteral("LPrevName"), -1, QString(), 5040, 120).bold = true;
    s.addLabel(QStringLiteral("Type/Tons"), 5040, 840);
    s.addLabel(QStringLiteral("LPrevTypeTons"), -1, QString(), 6120, 840);
    s.addLabel(QStringLiteral("Cruising Speed:"), 5280, 1320);
    s.addLabel(QStringLiteral("LPrevCruise"), -1, QString(), 6840, 1320);
    s.addLabel(QStringLiteral("Flank Speed:"), 5280, 1560);
    s.addLabel(QStringLiteral("LPrevFlank"), -1, QString(), 6840, 1560);
    s.addLabel(QStringLiteral("Tech Base:"), 5280, 2040);
    s.addLabel(QStringLiteral("LPrevTech"), -1, QString(), 6360, 2040);

    s.addProgramBlock(2880, 6240, 3240, 6120, 3600, 5520, 3960, 5160, 4320);
    s.addCrew();

    // Internal structure.
    const QString pip = QStringLiteral("o");
    s.addHeading(QStringLiteral("Internal Structure"), 8880, 1560);
    s.addLabel(QStringLiteral("Front"), 9120, 1920);
    s.addLabel(QStringLiteral("LPrevFInt"), -1, pip, 9120, 2160);
    s.addLabel(QStringLiteral("Right"), 8280, 2400);
    s.addLabel(QStringLiteral("LPrevRInt"), -1, pip, 8280, 2640);
    s.addLabel(QStringLiteral("Left"), 10200, 2400);
    s.addLabel(QStringLiteral("LPrevLInt"), -1, pip, 10200, 2640);
    s.addLabel(QStringLiteral("LPrevTIntDesc"), -1, QStringLiteral("Turret"), 9120, 2880);
    s.addLabel(QStringLiteral("LPrevTInt"), -1, pip, 9120, 3120);
    s.addLabel(QStringLiteral("Rear"), 9120, 3480);
    s.addLabel(QStringLiteral("LPrevRearInt"), -1, pip, 9120, 3720);

    // Critical hit results: three to a row, each with its check line.
    s.addBox(5040, 11280, 5280, 6840);
    s.addHeading(kResultsHeading, 7320, 5400);
    const int resultLefts[] = {5520, 7680, 9720};
    for (int i = 0; i < 6; ++i) {
        const int left = resultLefts[i % 3];
        const int top = i < 3 ? 5880 : 6360;
        s.addLabel(QStringLiteral("LPrevCritDesc"), i, QString(), left, top);
        s.addCheckLine(left, top, QStringLiteral("LinePrevCrit"), i);
    }

    // Critical hit table.
    s.addBox(8640, 11280, 6960, 9480);
    s.addHeading(kTableHeading, 9360, 7080);
    s.addLabel(kTableColumns, 8760, 7440).bold = true;
    const QString results[] = {
        QStringLiteral("Crew stunned - 2 turns"),       QStringLiteral("Main weapon jams - 1 turn"),
        QStringLiteral("Engine hit - no movement"),     QStringLiteral("Crew killed"),
        QStringLiteral("Fuel tank - vehicle explodes"), QStringLiteral("Ammo/power plant hit")};
    for (int i = 0; i < 6; ++i) {
        s.addLabel(QString::number(i + 1), 8760, 7920 + 240 * i);
        s.addLabel(results[i], 9120, 7920 + 240 * i);
    }

    s.addWeaponsBlock(10680);

    // Dividing lines.
    s.addLine(4920, 0, 4920, 6840);
    s.addLine(8160, 0, 8160, 4080);
    s.addLine(0, 6840, 4920, 6840);
    s.addLine(4920, 2760, 8160, 2760);
    s.addLine(8160, 1440, 11280, 1440);
    s.addLine(8160, 4080, 11400, 4080);
    s.addLine(4920, 5160, 11400, 5160);
    return s;
}

RecordSheet RecordSheet::vtol() {
    RecordSheet s(Kind::Vtol, 11415, 11055);

    s.addHeading(kArmourHeading, 2160, 120);
    s.addVtolOutline();
    for (const ArmourPips::Array& array : ArmourPips::vtolArrays())
        for (int row = 0; row < array.rows.size(); ++row)
            s.addLabel(array.name, row, QString(), array.rows.at(row).left, array.rows.at(row).top);
    const int intLefts[] = {2280, 1200, 3240, 2280, 2280};
    const int intTops[] = {2040, 1680, 1680, 2520, 3120};
    for (int i = 0; i < 5; ++i)
        s.addLabel(QStringLiteral("LPVTOLInt"), i, QStringLiteral("ooo"), intLefts[i], intTops[i]);

    s.addLabel(QStringLiteral("LPrevName"), -1, QString(), 5040, 120).bold = true;
    s.addLabel(QStringLiteral("Type/Tons"), 5040, 480);
    s.addLabel(QStringLiteral("LPrevTypeTons"), -1, QString(), 6000, 480);
    s.addLabel(QStringLiteral("Cruising Speed:"), 5160, 840);
    s.addLabel(QStringLiteral("LPrevCruise"), -1, QString(), 6480, 840);
    s.addLabel(QStringLiteral("Flank Speed:"), 5160, 1080);
    s.addLabel(QStringLiteral("LPrevFlank"), -1, QString(), 6480, 1080);
    s.addLabel(QStringLiteral("Tech Base:"), 5160, 1440);
    s.addLabel(QStringLiteral("LPrevTech"), -1, QString(), 6240, 1440);

    s.addProgramBlock(1920, 6000, 2280, 5880, 2640, 5400, 3000, 5040, 3360);
    s.addCrew();

    s.addBox(5040, 7440, 3960, 6360);
    s.addHeading(kResultsHeading, 5280, 4080);
    const QString results[] = {QStringLiteral("Rotor Destroyed"), QStringLiteral("Engine Hit"),
                               QStringLiteral("Cockpit Hit"), QStringLiteral("Main weapon jammed")};
    for (int i = 0; i < 4; ++i) {
        s.addLabel(results[i], 5520, 4560 + 480 * i);
        s.addCheckLine(5520, 4560 + 480 * i);
    }

    s.addBox(7560, 10200, 3960, 6360);
    s.addHeading(kTableHeading, 8040, 4080);
    s.addLabel(kTableColumns, 7680, 4440).bold = true;
    const QString table[] = {QStringLiteral("Cockpit hit - crew killed"),
                             QStringLiteral("Main weapon jams - 1 turn"),
                             QStringLiteral("Engine hit"),
                             QStringLiteral("Cockpit hit - crew killed"),
                             QStringLiteral("Fuel tank - VTOL explodes"),
                             QStringLiteral("Ammo/power plant hit")};
    for (int i = 0; i < 6; ++i) {
        s.addLabel(QString::number(i + 1), 7680, 4800 + 240 * i);
        s.addLabel(table[i], 8040, 4800 + 240 * i);
    }

    // Turn and elevation log: ten rows of 480 under the heading, the elevation column empty.
    s.addBox(10320, 11280, 3960, 9240);
    // The heading sits just inside the box, clear of its left border.
    s.addHeading(QStringLiteral("Turn  Elev"), 10380, 4080);
    s.addLine(10320, 4440, 11280, 4440);
    for (int row = 0; row < 10; ++row) {
        s.addLabel(QString::number(row + 1), 10440, 4560 + 480 * row);
        s.addLine(10320, 4920 + 480 * row, 11280, 4920 + 480 * row);
    }
    s.addLine(10800, 4440, 10800, 9240);

    s.addWeaponsBlock(10080);

    s.addLine(4920, 0, 4920, 6840);
    s.addLine(8160, 0, 8160, 1800);
    s.addLine(0, 6840, 4920, 6840);
    s.addLine(4920, 1800, 8160, 1800);
    s.addLine(8160, 1440, 11280, 1440);
    s.addLine(4920, 3840, 11400, 3840);
    return s;
}
