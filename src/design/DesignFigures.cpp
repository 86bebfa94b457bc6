/*
 * Builds the one table of a design's figures and answers questions through it. Each row joins a
 * JSON key, a window control and a caption to a reader that turns one of the sheet's getters into
 * a FigureValue, with optional arrow and choose handlers. text and number read that variant for
 * display and arithmetic, shownOnCommandLine filters rows by vehicle type and turret, and
 * byControl and differences search the table. The table is made on the first call of all() and
 * kept for the run, so pointers into it stay valid.
 */
#include "design/DesignFigures.h"

#include "library/NumText.h"

#include <QStringList>

namespace {

using Place = DesignFigure::Place;
using For = DesignFigure::For;
using S = DesignSheet;

// Turns a pointer to a sheet getter without arguments into a plain function of the type read
// expects. The variant's converting constructor picks the alternative from the getter's return
// type, so one template serves read-outs, flags, selectors and the carried rows.
template <auto member> FigureValue get(const DesignSheet& sheet) {
    return FigureValue((sheet.*member)());
}
// The index names a VTOL location: the table asks for armour at 0 to 4 (front, right, left, rotor,
// rear) and for internal structure at 0 to 3.
template <int index> FigureValue vtolArmour(const DesignSheet& sheet) {
    return sheet.LArmVTOL(index);
}
template <int index> FigureValue vtolInternal(const DesignSheet& sheet) {
    return sheet.LIntVTOL(index);
}

// A VTOL answers "no" whatever the turret box holds. The command line thus agrees with the rows it
// shows, since armorTurret and internalTurret appear only for a ground vehicle with the box
// checked.
QString turretAnswer(const DesignSheet& sheet) {
    return sheet.CmboType().index() != DesignSheet::VTOL && sheet.CBoxTurret() ? QStringLiteral("yes")
                                                                               : QStringLiteral("no");
}

// Key and caption become QStrings read as Latin-1, so the literals given here must be Latin-1.
// control stays a pointer to its literal, which lasts the whole run. The defaults leave a row
// without arrows, without a list to choose from, and with the window's text on the command line.
DesignFigure row(const char* key, const char* control, const char* caption, const QString& unit, Place place,
                 For shownFor, FigureValue (*read)(const DesignSheet&), DesignFigure::Arrows arrows = {},
                 void (DesignSheet::*choose)(int) = nullptr,
                 QString (*commandLineText)(const DesignSheet&) = nullptr) {
    return {QLatin1String(key), control, QLatin1String(caption), unit, place, shownFor, read, arrows, choose,
            commandLineText};
}

// Keys repeat between the two diagrams (armorFront for a ground vehicle and for a VTOL), which
// keeps the JSON names the same across types. shownOnCommandLine never shows both: Ground rows
// need a type other than VTOL, and Vtol rows need a VTOL. Control names stay unique, as byControl
// needs. Rows of Place::State have no caption and For::None, so neither the window nor the command
// line shows them, yet differences still compares them.
QList<DesignFigure> makeTable() {
    const QString tons = QStringLiteral("tons");
    const QString points = QStringLiteral("points");
    const QString mp = QStringLiteral("MP");
    // clang-format off
    return {
        row("name",               "TName",       "Name",                 {},     Place::General, For::Every, get<&S::TName>),
        row("tons",               "LTons",       "Tonnage",              tons,   Place::General, For::Every, get<&S::LTons>, {"scrlTons", &S::scrlTons}),
        row("internalStructure",  "LInternal",   "Internal Structure",   tons,   Place::General, For::Every, get<&S::LInternal>),
        row("base",               "CmboBase",    "Tech Base",            {},     Place::General, For::Every, get<&S::CmboBase>, {}, &S::CmboBase_Click),
        row("level",              "CmboLevel",   "Tech Level",           {},     Place::General, For::Every, get<&S::CmboLevel>, {}, &S::CmboLevel_Click),
        row("type",               "CmboType",    "Vehicle Type",         {},     Place::General, For::Every, get<&S::CmboType>, {}, &S::CmboType_Click),
        row("cruisingSpeed",      "LCruise",     "Cruising Speed",       mp,     Place::Speed,   For::Every, get<&S::LCruise>, {"scrlSpeed", &S::scrlSpeed}),
        row("flankSpeed",         "LFlank",      "Flank Speed",          mp,     Place::Speed,   For::Every, get<&S::LFlank>),
        row("engine",             "CmboEng",     "Engine",               {},     Place::Speed,   For::Every, get<&S::CmboEng>, {}, &S::CmboEng_Click),
        row("engineTons",         "LEngTons",    "Engine Tons",          {},     Place::Speed,   For::Every, get<&S::LEngTons>),
        row("powerAmplifierTons", "LPowerAmp",   "Power Amplifier Tons", {},     Place::Speed,   For::Every, get<&S::LPowerAmp>),
        row("armorType",          "CmboArm",     "Armor Type",           {},     Place::Armour,  For::Every, get<&S::CmboArm>, {}, &S::CmboArm_Click),
        row("armorPoints",        "LArm",        "Armor Points",         {},     Place::Armour,  For::Every, get<&S::LArm>),
        row("armorTons",          "LArmTons",    "Armor Tons",           {},     Place::Armour,  For::Every, get<&S::LArmTons>),
        row("heatSinks",          "LHS",         "Heat Sinks",           {},     Place::Armour,  For::Every, get<&S::LHS>),
        row("heatSinkTons",       "LHSTons",     "Heat Sink Tons",       {},     Place::Armour,  For::Every, get<&S::LHSTons>),
        row("turret",             "CBoxTurret",  "Has Turret",           {},     Place::Armour,  For::Every, get<&S::CBoxTurret>, {}, nullptr, turretAnswer),
        row("turretTons",         "LTurTons",    "Turret Tons",          {},     Place::Armour,  For::Every, get<&S::LTurTons>),
        row("controls",           "LControls",   "Controls",             tons,   Place::Tonnage, For::Every, get<&S::LControls>),
        row("liftEquipment",      "LLiftEQ",     "Lift Equipment",       tons,   Place::Tonnage, For::Every, get<&S::LLiftEQ>),
        row("allocatedTons",      "LActualTons", "Allocated Tons",       {},     Place::Tonnage, For::Every, get<&S::LActualTons>),
        row("freeTons",           "LFreeTons",   "Free Tons",            {},     Place::Tonnage, For::Every, get<&S::LFreeTons>),

        row("armorFront",         "LFArm",       "Armor Front",          points, Place::GroundDiagram, For::Ground,           get<&S::LFArm>, {"scrlFArm", &S::scrlFArm}),
        row("internalFront",      "LFInt",       "Internal Structure Front", points, Place::GroundDiagram, For::Ground,       get<&S::LFInt>),
        row("armorLeft",          "LLArm",       "Armor Left",           points, Place::GroundDiagram, For::Ground,           get<&S::LLArm>, {"scrlLArm", &S::scrlLArm}),
        row("internalLeft",       "LLint",       "Internal Structure Left", points, Place::GroundDiagram, For::Ground,        get<&S::LLint>),
        row("armorTurret",        "LTArm",       "Armor Turret",         points, Place::GroundDiagram, For::GroundWithTurret, get<&S::LTArm>, {"scrlTArm", &S::scrlTArm}),
        row("internalTurret",     "LTInt",       "Internal Structure Turret", points, Place::GroundDiagram, For::GroundWithTurret, get<&S::LTInt>),
        row("armorRight",         "LRArm",       "Armor Right",          points, Place::GroundDiagram, For::Ground,           get<&S::LRArm>),
        row("internalRight",      "LRInt",       "Internal Structure Right", points, Place::GroundDiagram, For::Ground,       get<&S::LRInt>),
        row("armorRear",          "LRearArm",    "Armor Rear",           points, Place::GroundDiagram, For::Ground,           get<&S::LRearArm>, {"scrlRearArm", &S::scrlRearArm}),
        row("internalRear",       "LRearInt",    "Internal Structure Rear", points, Place::GroundDiagram, For::Ground,        get<&S::LRearInt>),

        row("armorFront",         "LArmVTOL0",   "Armor Front",          points, Place::VtolDiagram, For::Vtol, vtolArmour<0>, {"scrlVTOLFront", &S::scrlVTOLFront}),
        row("armorRight",         "LArmVTOL1",   "Armor Right",          points, Place::VtolDiagram, For::Vtol, vtolArmour<1>),
        row("armorLeft",          "LArmVTOL2",   "Armor Left",           points, Place::VtolDiagram, For::Vtol, vtolArmour<2>, {"scrlVTOLSide", &S::scrlVTOLSide}),
        row("armorRotor",         "LArmVTOL3",   "Armor Rotor",          points, Place::VtolDiagram, For::Vtol, vtolArmour<3>, {"scrlVTOLRotor", &S::scrlVTOLRotor}),
        row("armorRear",          "LArmVTOL4",   "Armor Rear",           points, Place::VtolDiagram, For::Vtol, vtolArmour<4>, {"scrlVTOLRear", &S::scrlVTOLRear}),
        row("internalFront",      "LIntVTOL0",   "Internal Structure Front", points, Place::VtolDiagram, For::Vtol, vtolInternal<0>),
        row("internalRight",      "LIntVTOL1",   "Internal Structure Right", points, Place::VtolDiagram, For::Vtol, vtolInternal<1>),
        row("internalLeft",       "LIntVTOL2",   "Internal Structure Left",  points, Place::VtolDiagram, For::Vtol, vtolInternal<2>),
        row("internalRear",       "LIntVTOL3",   "Internal Structure Rear",  points, Place::VtolDiagram, For::Vtol, vtolInternal<3>),

        // What the rules keep beside the read-outs: an action that changes only one of these
        // still changes the design. wItemCount is not one: it is the count the last item test
        // saw, which a refused addition brings up to date without changing the design.
        row("tonnage",            "wTonnage",           "", {}, Place::State, For::None, get<&S::wTonnage>),
        row("ratingOffset",       "wRatingOffset",      "", {}, Place::State, For::None, get<&S::wRatingOffset>),
        row("maxTons",            "wMaxTons",           "", {}, Place::State, For::None, get<&S::wMaxTons>),
        row("maxItems",           "wMaxItems",          "", {}, Place::State, For::None, get<&S::wMaxItems>),
        row("itemTons",           "dblItemTons",        "", {}, Place::State, For::None, get<&S::dblItemTons>),
        row("energyTons",         "dblEnergyTons",      "", {}, Place::State, For::None, get<&S::dblEnergyTons>),
        row("turretItemTons",     "dblTurretTons",      "", {}, Place::State, For::None, get<&S::dblTurretTons>),
        row("energyHeat",         "wEnergyHeat",        "", {}, Place::State, For::None, get<&S::wEnergyHeat>),
        row("turretVisible",      "CBoxTurretVisible",  "", {}, Place::State, For::None, get<&S::CBoxTurretVisible>),
        row("groundVisible",      "pnlGroundVisible",   "", {}, Place::State, For::None, get<&S::pnlGroundVisible>),
        row("vtolVisible",        "pnlVTOLVisible",     "", {}, Place::State, For::None, get<&S::pnlVTOLVisible>),
        row("addATonVisible",     "PButAddATonVisible", "", {}, Place::State, For::None, get<&S::PButAddATonVisible>),
        row("items",              "lvSelected",         "", {}, Place::State, For::None, get<&S::lvSelected>),
    };
    // clang-format on
}

} // namespace

// Tries the alternatives one by one. Numbers that are not read-outs go through zNumText, so an int
// 5 gives zNumText(5), and a flag becomes "yes" or "no". The carried rows have no single text and
// fall through to an empty string.
QString DesignFigure::text(const DesignSheet& sheet) const {
    const FigureValue value = read(sheet);
    if (const auto* n = std::get_if<NumValue>(&value)) return n->text();
    if (const auto* t = std::get_if<QString>(&value)) return *t;
    if (const auto* flag = std::get_if<bool>(&value))
        return *flag ? QStringLiteral("yes") : QStringLiteral("no");
    if (const auto* i = std::get_if<int>(&value)) return zNumText(*i);
    if (const auto* d = std::get_if<double>(&value)) return zNumText(*d);
    if (const auto* selector = std::get_if<Selector>(&value)) return selector->text();
    return QString();
}

// Only read-outs, ints and doubles have a number; an int 12 comes back as 12.0. A flag gives none
// rather than 0 or 1, and so do texts, selectors and the carried rows.
std::optional<double> DesignFigure::number(const DesignSheet& sheet) const {
    const FigureValue value = read(sheet);
    if (const auto* n = std::get_if<NumValue>(&value)) return n->value();
    if (const auto* i = std::get_if<int>(&value)) return *i;
    if (const auto* d = std::get_if<double>(&value)) return *d;
    return std::nullopt;
}

// The type selector's entry decides VTOL or ground once, for all cases. Example: a ground vehicle
// without a turret shows the Every and Ground rows, but not armorTurret (GroundWithTurret), and
// none of the Vtol or None rows. The return after the switch is reached only for a value outside
// the enumerators.
bool DesignFigure::shownOnCommandLine(const DesignSheet& sheet) const {
    const bool vtol = sheet.CmboType().index() == DesignSheet::VTOL;
    switch (shownFor) {
    case For::Every:
        return true;
    case For::Ground:
        return !vtol;
    case For::GroundWithTurret:
        return !vtol && sheet.CBoxTurret();
    case For::Vtol:
        return vtol;
    case For::None:
        return false;
    }
    return false;
}

// A function-local static is built on the first call, and the language guards its initialisation
// against concurrent first calls. It is kept until the program ends, so the pointers byControl
// returns never dangle.
const QList<DesignFigure>& DesignFigures::all() {
    static const QList<DesignFigure> table = makeTable();
    return table;
}

// A linear pass in table order. Since each control appears once in the table, the first match is
// the only one.
const DesignFigure* DesignFigures::byControl(const QString& control) {
    for (const DesignFigure& figure : all())
        if (QLatin1String(figure.control) == control) return &figure;
    return nullptr;
}

// Compares every row, State rows included, through the variant's ==. That operator first compares
// which alternative is held, then the values, and asks only operator== of the alternatives.
// Example: two sheets that differ only in dblItemTons give {"dblItemTons"}.
QStringList DesignFigures::differences(const DesignSheet& a, const DesignSheet& b) {
    QStringList controls;
    for (const DesignFigure& figure : all())
        if (!(figure.read(a) == figure.read(b))) controls.append(QLatin1String(figure.control));
    return controls;
}
