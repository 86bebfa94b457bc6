/*
 * Fills a blank record sheet from a design. zBuildRecordSheet validates the design, picks the
 * ground or VTOL window and writes names, speeds, tech level and internal structure. It then
 * writes armour pip rows and the weapon, equipment and ammunition lines, sizes the sheet from the
 * lowest of those lines, and finally sets the ground critical-hit table. Texts go to labels found
 * by name and index; a name the window lacks is skipped without error.
 */
#include "reports/RecordSheetBuild.h"

#include "design/DesignSheet.h"
#include "library/Rounding.h"
#include "platform/Program.h"
#include "platform/Status.h"
#include "platform/UserInterface.h"
#include "reports/ArmourPips.h"
#include "reports/WeaponsBlock.h"

#include <algorithm>

namespace {

const QString kWeapLines = QStringLiteral("LPrevWeap");
const QString kAmmoLines = QStringLiteral("LPrevAmmo");

void setText(RecordSheet& sheet, const QString& name, const QString& text, int index = -1) {
    if (SheetLabel* l = sheet.label(name, index)) l->text = text;
}

void setVisible(RecordSheet& sheet, const QString& name, bool visible, int index = -1) {
    if (SheetLabel* l = sheet.label(name, index)) l->visible = visible;
}

void writeRuns(RecordSheet& sheet, const QString& array, const QList<int>& runs) {
    // Row r gets runs[r] pips written as "o": runs {3, 5} give "ooo" and "ooooo". Rows past the
    // list keep their text.
    for (int row = 0; row < runs.size(); ++row)
        setText(sheet, array, QString(runs.at(row), QLatin1Char('o')), row);
}

int heldToLimit(UserInterface& ui, int points, const ArmourPips::Limit& limit, const QString& title,
                MsgIcon icon) {
    // Points over the limit are cut to it after a message box showing the limit's message.
    if (points <= limit.points) return points;
    ui.messageBox(limit.message, title, icon, MsgButtons::Ok);
    return limit.points;
}

void printGroundArmour(const DesignSheet& design, RecordSheet& sheet) {
    using G = ArmourPips::Ground;
    struct Location {
        G location;
        const NumValue& points;
    };
    QList<Location> locations = {{G::Front, design.LFArm()},
                                 {G::Right, design.LRArm()},
                                 {G::Left, design.LLArm()},
                                 {G::Rear, design.LRearArm()}};
    // Turret armour is written only when the design has a turret, matching the turret labels shown
    // in zBuildRecordSheet.
    if (design.CBoxTurret()) locations.append({G::Turret, design.LTArm()});
    for (const Location& l : locations) {
        const int points = heldToLimit(design.ui(), l.points.toInt(), ArmourPips::groundLimit(l.location),
                                       Program::applicationTitle(), MsgIcon::None);
        writeRuns(sheet, ArmourPips::groundArray(l.location).name,
                  ArmourPips::groundRows(l.location, points));
    }
}

void printVtolArmour(const DesignSheet& design, RecordSheet& sheet) {
    using V = ArmourPips::Vtol;
    struct Location {
        V location;
        int label;
    };
    // LArmVTOL: 0 front, 1 sides (the sheet keeps both equal), 3 rotor, 4 rear.
    for (const Location& l : {Location{V::Front, 0}, Location{V::Sides, 1}, Location{V::Rear, 4}}) {
        const int points =
            heldToLimit(design.ui(), design.LArmVTOL(l.label).toInt(), ArmourPips::vtolLimit(l.location),
                        ArmourPips::vtolLimitTitle(), MsgIcon::Information);
        const QList<int> runs = ArmourPips::vtolRows(l.location, points);
        writeRuns(sheet, ArmourPips::vtolArray(l.location).name, runs);
        // The sides rows fill both the side array and the left array.
        if (l.location == V::Sides) writeRuns(sheet, ArmourPips::vtolLeftArray().name, runs);
    }
    // Rotor points go to the rows with no limit check or message.
    writeRuns(sheet, ArmourPips::vtolArray(V::Rotor).name,
              ArmourPips::vtolRows(V::Rotor, design.LArmVTOL(3).toInt()));
}

void placeLine(RecordSheet& sheet, const QString& array, int index, const QString& text, int row) {
    // A missing element is created hidden as a copy of element 0, so it must be shown here.
    SheetLabel& line = sheet.element(array, index);
    line.text = text;
    line.left = 120;
    line.top = blockRowTop(row);
    line.visible = true;
}

void setCriticalResults(const DesignSheet& design, RecordSheet& sheet) {
    struct Drive {
        QString damaged;
        QString destroyed;
    };
    static const Drive drives[] = {
        {QStringLiteral("Drive Damaged"), QStringLiteral("Track Destroyed")},
        {QStringLiteral("Wheel Damaged"), QStringLiteral("Axle Destroyed")},
        {QStringLiteral("Airskirt Damaged"), QStringLiteral("Lift Fan Destroyed")},
    };
    // The type index is clamped to 0..2 to pick one of the three drive pairs.
    const int type = std::clamp(design.CmboType().index(), 0, 2);
    QStringList results = {drives[type].damaged, drives[type].destroyed, QStringLiteral("Engine Hit")};
    if (design.CBoxTurret()) results.append(QStringLiteral("Turret Locked"));
    results += {QStringLiteral("Crew Stunned"), QStringLiteral("Crew Killed")};
    for (int i = 0; i < results.size(); ++i)
        setText(sheet, QStringLiteral("LPrevCritDesc"), results.at(i), i);
    // Without a turret only indices 0 to 4 are written, so element 5 keeps its designed text and
    // is hidden along with its check line. With a turret, "Turret Locked" takes index 3 and six
    // rows show.
    if (!design.CBoxTurret()) {
        setVisible(sheet, QStringLiteral("LPrevCritDesc"), false, 5);
        if (SheetLine* check = sheet.line(QStringLiteral("LinePrevCrit"), 5)) check->visible = false;
    }
}

} // namespace

void zPrintArmor(const DesignSheet& design, RecordSheet& sheet, const QString& form) {
    // Any form text other than "VTOL" takes the ground path.
    if (form == QLatin1String("VTOL"))
        printVtolArmour(design, sheet);
    else
        printGroundArmour(design, sheet);
}

void zPrintWeapons(DesignSheet& design, RecordSheet& sheet) {
    // Ascending every time: a header click would reverse a list already sorted by name.
    design.sortSelectedByName();
    fillWeaponsBlock(sheet, design.lvSelected());
}

void fillWeaponsBlock(RecordSheet& sheet, const QList<ListRow>& rows) {
    const WeaponsBlock block = WeaponsBlock::fromRows(rows);

    const int weapons = static_cast<int>(block.weaponLines().size());
    const int equipment = static_cast<int>(block.equipmentLines().size());
    // Equipment continues the weapon array's indices and rows; ammunition has its own array
    // indexed from 0.
    for (int k = 0; k < weapons; ++k)
        placeLine(sheet, kWeapLines, k, block.weaponLines().at(k), k);
    for (int j = 0; j < equipment; ++j)
        placeLine(sheet, kWeapLines, weapons + j, block.equipmentLines().at(j), weapons + j);
    setText(sheet, QStringLiteral("LPrevWeapDesc"), block.heading());

    if (block.ammoLines().isEmpty()) return;
    if (SheetLabel* heading = sheet.label(QStringLiteral("LPrevAmmoName"))) {
        heading->text = QStringLiteral("Ammunition");
        heading->left = 240;
        // One blank row separates equipment from the heading. With 3 weapons and 2 equipment lines
        // on rows 0 to 4, the heading goes on row 6 and ammunition starts at row 7.
        heading->top = blockRowTop(weapons + equipment + 1);
        heading->visible = true;
    }
    const int firstRow = weapons + equipment + 2;
    for (int i = 0; i < block.ammoLines().size(); ++i)
        placeLine(sheet, kAmmoLines, i, block.ammoLines().at(i), firstRow + i);
}

std::optional<RecordSheet> zBuildRecordSheet(DesignSheet& design) {
    // An invalid design gives no sheet, before the busy scope starts.
    if (!design.zValidateVhl()) return std::nullopt;
    const bool vtol = design.CmboType().index() == DesignSheet::VTOL;
    RecordSheet sheet = vtol ? RecordSheet::vtol() : RecordSheet::ground();
    const BusyScope busy(design.ui());

    // One "o" of internal structure for every ten tons or part of ten.
    const int structure = static_cast<int>(zRoundUp(static_cast<float>(design.wTonnage()) / 10.0f));
    // 35 tons gives 3.5, rounded up to 4, so each location shows "oooo". max keeps a negative
    // result from becoming a negative count.
    const QString run(std::max(0, structure), QLatin1Char('o'));

    setText(sheet, QStringLiteral("LPrevName"), design.TName());
    setText(sheet, QStringLiteral("LPrevTypeTons"),
            design.LTons().text() + QStringLiteral(" ton ") + design.CmboType().text());
    setText(sheet, QStringLiteral("LPrevCruise"), design.LCruise().text());
    setText(sheet, QStringLiteral("LPrevFlank"), design.LFlank().text());
    setText(sheet, QStringLiteral("LPrevTech"),
            design.CmboBase().text() + QStringLiteral(" - Level ") +
                QString::number(design.CmboLevel().index() + 1));

    if (vtol) {
        for (int i = 0; i < 5; ++i)
            setText(sheet, QStringLiteral("LPVTOLInt"), run, i);
    } else {
        const bool turret = design.CBoxTurret();
        setVisible(sheet, QStringLiteral("LPrevTIntDesc"), turret);
        setVisible(sheet, QStringLiteral("LPrevTInt"), turret);
        sheet.showLines(QStringLiteral("LineTurret"), turret);
        if (turret) setText(sheet, QStringLiteral("LPrevTInt"), run);
        for (const char* name : {"LPrevFInt", "LPrevRInt", "LPrevLInt", "LPrevRearInt"})
            setText(sheet, QLatin1String(name), run);
    }

    zPrintArmor(design, sheet, vtol ? QStringLiteral("VTOL") : QStringLiteral("GROUND"));
    // Weapons must be placed before the height is set, because the height is read from their
    // lines.
    zPrintWeapons(design, sheet);

    const SheetLabel* lastWeapon = sheet.label(kWeapLines, sheet.lastIndex(kWeapLines));
    const SheetLabel* lastAmmo = sheet.label(kAmmoLines, sheet.lastIndex(kAmmoLines));
    // A missing line counts as 0. With the last weapon at top 3400 and the last ammunition line at
    // 4000, the height is 5500.
    sheet.setHeight(1500 + std::max(lastWeapon ? lastWeapon->top : 0, lastAmmo ? lastAmmo->top : 0));

    if (!vtol) setCriticalResults(design, sheet);
    return sheet;
}
