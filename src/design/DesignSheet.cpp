#include "design/DesignSheet.h"

#include "design/EngineWeight.h"
#include "library/KError.h"
#include "library/NumText.h"
#include "library/Rounding.h"
#include "platform/Program.h"
#include "platform/UserInterface.h"

namespace {

bool g_loading = false;

// The value of a label text. Labels hold only number texts written by the rules, unless a
// stored design put something else there; that is a failure its loader reports.
double valueOf(const QString& text) {
    bool ok = false;
    const double v = zParseNum(text, &ok);
    if (!ok) throw KError(KError::TypeMismatch, QStringLiteral("Type mismatch"));
    return v;
}

int intValueOf(const QString& text) {
    return zRoundEven(valueOf(text));
}

// The cruising speed is a 16-bit integer: a loop that would push it beyond that range (a stored
// tonnage of 0 or less never reaches a rating of 5) fails as the integer would.
constexpr int kIntMin = -32768;
constexpr int kIntMax = 32767;

const KError overflow() {
    return KError(KError::Overflow, QStringLiteral("Overflow"));
}

} // namespace

DesignSheet::DesignSheet() = default;

bool DesignSheet::loading() {
    return g_loading;
}

void DesignSheet::setLoading(bool on) {
    g_loading = on;
}

void DesignSheet::showArmourDiagram(bool vtol) {
    m_groundVisible = !vtol;
    m_vtolVisible = vtol;
}

bool DesignSheet::takeNameFocusRequest() {
    const bool requested = m_nameFocusRequested;
    m_nameFocusRequested = false;
    return requested;
}

// ---- Sheet set-up ------------------------------------------------------------------------------

void DesignSheet::loadNewDesign() {
    setLoading(true);
    zLoadUpBasics();
    zFillWeaponsAvail(0, QStringLiteral("IS"));
    setLoading(false);
    wSaved = true;
    showArmourDiagram(false);
}

void DesignSheet::zLoadUpBasics() {
    wTonnage = intValueOf(LTons);
    wMaxItems = 6;
    wMaxTons = 100;
    zSetUpBaseCombos();
    zSetupLevelSettings(0);
}

void DesignSheet::zLoadUpSavedBasics(int wTons, int wItms, int wLevel) {
    wTonnage = wTons;
    wMaxItems = wItms;
    zSetUpBaseCombos();
    zSetupLevelSettings(wLevel);
}

void DesignSheet::zSetUpBaseCombos() {
    m_base.clear();
    m_level.clear();
    m_type.clear();
    m_base.add(QStringLiteral("Inner Sphere"));
    CmboBase_Click(0);
    m_level.add(QStringLiteral("Level 1"));
    m_level.add(QStringLiteral("Level 2"));
    m_level.add(QStringLiteral("Level 3"));
    CmboLevel_Click(0);
    m_type.add(QStringLiteral("Tracked"));
    m_type.add(QStringLiteral("Wheeled"));
    m_type.add(QStringLiteral("Hovercraft"));
    m_type.add(QStringLiteral("VTOL"));
    CmboType_Click(0);
}

void DesignSheet::zSetupLevelSettings(int wLevel) {
    const int noted = m_eng.index();
    m_eng.clear();
    m_arm.clear();
    m_eng.add(QStringLiteral("ICE/Turbine Engine"));
    m_eng.add(QStringLiteral("Fusion Engine"));
    if (wLevel > 0) m_eng.add(QStringLiteral("XL Fusion Engine"));
    m_rebuildingLists = true;
    try {
        CmboEng_Click(noted == Fusion ? Fusion : IceTurbine);
        m_arm.add(QStringLiteral("Normal"));
        if (wLevel > 0) m_arm.add(QStringLiteral("Ferro-Fiberous"));
        CmboArm_Click(NormalArmour);
    } catch (...) {
        m_rebuildingLists = false;
        throw;
    }
    m_rebuildingLists = false;
    m_selected.clear();
    m_selectedIndex = -1;
    zReCalcWeapons(true);
    zReCalcGlobalTonnages();
}

void DesignSheet::zSetTypeMaxes(int wVhlType) {
    switch (wVhlType) {
    case Tracked:
        wMaxTons = 100;
        LCruise = QStringLiteral("1");
        break;
    case Wheeled:
        wMaxTons = 80;
        LCruise = QStringLiteral("5");
        break;
    case Hovercraft:
        wMaxTons = 50;
        LCruise = QStringLiteral("9");
        break;
    case VTOL:
        wMaxTons = 30;
        LCruise = QStringLiteral("11");
        break;
    default:
        break;
    }
    if (wVhlType == VTOL) {
        CBoxTurret_Click(false);
        m_turretVisible = false;
        showArmourDiagram(true);
        m_addATonVisible = false;
    } else {
        m_addATonVisible = true;
        m_turretVisible = true;
        showArmourDiagram(false);
    }
    wTonnage = 5;
    LTons = QStringLiteral("5");
}

// ---- Selector handlers -------------------------------------------------------------------------

void DesignSheet::chooseSelector(Selector& selector, int index) {
    if (index < 0 || index >= selector.count())
        throw KError(KError::InvalidPropertyValue, QStringLiteral("Invalid property value"));
    selector.show(index);
}

void DesignSheet::CmboType_Click(int index) {
    chooseSelector(m_type, index);
    if (g_loading) {
        m_type.accept();
        return;
    }
    if (index == m_type.current()) return;
    zSetTypeMaxes(index);
    wMaxItems = 6;
    // The type starts over at level 1: the selector shows it too, not only the lists.
    m_level.show(0);
    m_level.accept();
    // The level settings may run the engine rule; it must see the new type's offset at 5 tons,
    // not the old type's, or the cruising speed would depend on the engine chosen before.
    setRatingOffset();
    zSetupLevelSettings(0);
    zFillWeaponsAvail(0, QStringLiteral("Inner Sphere"));
    zReCalcArmor();
    zReCalcGlobalTonnages();
    m_type.accept();
}

void DesignSheet::CmboBase_Click(int index) {
    chooseSelector(m_base, index);
    if (g_loading) {
        m_base.accept();
        return;
    }
    if (index == m_base.current()) return;
    zFillWeaponsAvail(0, m_base.text());
    m_base.accept();
}

void DesignSheet::CmboLevel_Click(int index) {
    chooseSelector(m_level, index);
    if (g_loading) {
        m_level.accept();
        return;
    }
    if (index == m_level.current()) return;
    zSetupLevelSettings(index);
    zFillWeaponsAvail(index, m_base.text());
    m_level.accept();
}

void DesignSheet::CmboEng_Click(int index) {
    chooseSelector(m_eng, index);
    if (g_loading) {
        m_eng.accept();
        return;
    }
    if (index == m_eng.current()) return;
    const int n = zGetItemCount();
    // The level settings choose the engine themselves and empty the list right after: an XL
    // engine becomes ICE/Turbine whatever the count, with no question about items.
    if (!m_rebuildingLists && !passesItemTest(n, LimitWording::ItemOrSelection)) {
        m_eng.revert();
        return;
    }
    wItemCount = n;
    zCalcEngineSize();
    zReCalcPowerAmps();
    zReCalcHS();
    zReCalcTonnage();
    m_eng.accept();
}

void DesignSheet::CmboArm_Click(int index) {
    chooseSelector(m_arm, index);
    if (g_loading) {
        m_arm.accept();
        return;
    }
    if (index == m_arm.current()) return;
    const int n = zGetItemCount();
    if (!m_rebuildingLists && !passesItemTest(n, LimitWording::ItemOrSelection)) {
        m_arm.revert();
        return;
    }
    wItemCount = n;
    zReCalcArmor();
    zReCalcTonnage();
    m_arm.accept();
}

void DesignSheet::CBoxTurret_Click(bool ticked) {
    if (ticked == m_turret) return;
    m_turret = ticked;
    if (!ticked) LTurTons = QStringLiteral("0");
    if (g_loading) return;
    zClearWeapons();
    // Emptying leaves the heat sinks and power amplifiers of the removed weapons in the totals.
    zReCalcWeapons(true);
    zReCalcInternal();
    zReCalcArmor();
    zReCalcTonnage();
}

// ---- Reset, name, tabs, closing ----------------------------------------------------------------

void DesignSheet::PButReset_Click() {
    for (QString& label : LArmVTOL)
        label = QStringLiteral("0");
    if (!m_name.isEmpty()) TName_Change(QString());
    wTonnage = 5;
    LTons = QStringLiteral("5");
    wMaxItems = 6;
    LFArm = QStringLiteral("0");
    LRArm = QStringLiteral("0");
    LLArm = QStringLiteral("0");
    LTArm = QStringLiteral("0");
    LRearArm = QStringLiteral("0");
    m_selected.clear();
    m_selectedIndex = -1;
    CBoxTurret_Click(false);
    zSetupLevelSettings(0);
    zSetUpBaseCombos();
    CmboEng_Click(IceTurbine);
    zReCalcHS();
    zReCalcArmor();
    zReCalcGlobalTonnages();
}

void DesignSheet::TName_Change(const QString& text) {
    m_name = text;
    wSaved = false;
}

void DesignSheet::tabVhl_Click(int tab) {
    if (tab == m_tab || (tab != TabDesign && tab != TabEquipment)) return;
    m_tab = tab;
    if (tab == TabEquipment) {
        zReCalcWeapons(true);
        m_belowTabButtonsVisible = false;
    } else {
        m_belowTabButtonsVisible = true;
    }
}

bool DesignSheet::Form_Unload() {
    wNoUnload = false;
    if (wSaved) return true;
    const MsgAnswer answer =
        Program::ui().messageBox(QStringLiteral("This vehicle is not saved, would you like to save it?"),
                                 QStringLiteral("Save me?"), MsgIcon::Question, MsgButtons::YesNo);
    // A box put away with Escape or its close button chose neither: closing is cancelled and
    // the design stays as it is, since discarding it would lose work on a habit.
    if (answer == MsgAnswer::Dismissed) {
        wNoUnload = true;
        return false;
    }
    if (answer != MsgAnswer::Yes) return true;
    if (!zDoSave()) {
        wNoUnload = true;
        return false;
    }
    return true;
}

bool DesignSheet::zDoSave() {
    if (!zValidateVhl()) return false;
    // Writing the row needs the open vehicle database, which the sheet does not reach yet.
    return false;
}

// ---- Chassis and engine ------------------------------------------------------------------------

void DesignSheet::setRatingOffset() {
    struct Band {
        int upTo;
        int offset;
    };
    static constexpr Band hover[] = {{10, 40}, {20, 85}, {30, 130}, {40, 175}, {50, 235}};
    static constexpr Band vtol[] = {{10, 50}, {20, 95}, {30, 140}};
    auto fromBands = [this](const auto& bands) {
        if (wTonnage < 1) return;
        for (const Band& b : bands) {
            if (wTonnage <= b.upTo) {
                wRatingOffset = b.offset;
                return;
            }
        }
    };
    switch (m_type.index()) {
    case Tracked:
        wRatingOffset = 0;
        break;
    case Wheeled:
        wRatingOffset = 20;
        break;
    case Hovercraft:
        fromBands(hover);
        break;
    case VTOL:
        fromBands(vtol);
        break;
    default:
        break;
    }
}

void DesignSheet::zReCalcGlobalTonnages() {
    double lift = 0.0;
    setRatingOffset();
    if (m_type.index() == Hovercraft || m_type.index() == VTOL) lift = wTonnage / 10.0;
    LLiftEQ = zNumText(lift);
    LControls = zNumText(zRoundUpHalf(wTonnage / 20.0));
    zReCalcInternal();
    zCalcEngineSize();
    zReCalcTonnage();
}

void DesignSheet::zReCalcInternal() {
    const QString p = zNumText(static_cast<int>(zRoundUp(wTonnage / 10.0)));
    if (m_type.index() == VTOL) {
        for (QString& label : LIntVTOL)
            label = p;
    } else {
        LTInt = m_turret ? p : QStringLiteral("0");
        LFInt = p;
        LRInt = p;
        LLint = p;
        LRearInt = p;
    }
    LInternal = zNumText(wTonnage / 10.0);
}

void DesignSheet::zCalcEngineSize() {
    int c = intValueOf(LCruise);
    const int t = intValueOf(LTons);
    int rating = c * t - wRatingOffset;
    if (rating < 5) {
        while (rating < 5) {
            if (++c > kIntMax) throw overflow();
            rating = c * t - wRatingOffset;
        }
        LCruise = zNumText(c);
    }
    if (rating > 400) {
        while (rating > 400) {
            if (--c < kIntMin) throw overflow();
            rating = c * t - wRatingOffset;
        }
        LCruise = zNumText(c);
    }
    LFlank = zNumText(c + static_cast<int>(zRoundUp(c / 2.0)));
    double w = zGetEngineWeight(rating);
    switch (m_eng.index()) {
    case IceTurbine:
        w = w * 2;
        break;
    case Fusion:
        w = zRoundUpQuarter(w + w / 2);
        break;
    case XLFusion:
        w = w / 2;
        w = zRoundUpQuarter(w + w / 2);
        break;
    default:
        break;
    }
    LEngTons = zNumText(w);
}

void DesignSheet::zReCalcPowerAmps() {
    if (m_eng.index() == IceTurbine)
        LPowerAmp = zNumText(zRoundUpTenth(dblEnergyTons / 10));
    else
        LPowerAmp = QStringLiteral("0");
}

void DesignSheet::zReCalcTonnage() {
    double total = valueOf(LArmTons);
    total += valueOf(LEngTons);
    total += valueOf(LLiftEQ);
    total += valueOf(LControls);
    total += valueOf(LInternal);
    total += dblItemTons;
    total += valueOf(LHSTons);
    total += valueOf(LTurTons);
    total += valueOf(LPowerAmp);
    LActualTons = zNumText(total);
    LFreeTons = zNumText(zRoundUpQuarter(valueOf(LTons) - total));
    wSaved = false;
}

void DesignSheet::scrlTons(Spin step) {
    const int t = intValueOf(LTons);
    if (step == Spin::Up && t < wMaxTons)
        LTons = zNumText(t + 5);
    else if (step == Spin::Down && t > 9)
        LTons = zNumText(t - 5);
    wTonnage = intValueOf(LTons);
    wMaxItems = static_cast<int>(zWholePart(wTonnage / 5.0)) + 5;
    zReCalcWeapons();
    zReCalcGlobalTonnages();
}

void DesignSheet::scrlSpeed(Spin step) {
    int c = intValueOf(LCruise);
    const int t = intValueOf(LTons);
    if (step == Spin::Up) {
        if ((c + 1) * t - wRatingOffset > 400) return;
        LCruise = zNumText(++c);
    } else if (c > 1) {
        LCruise = zNumText(--c);
    }
    LFlank = zNumText(zRoundUp(c * 1.5));
    zReCalcGlobalTonnages();
}

// ---- Armour, heat sinks, turret ----------------------------------------------------------------

double DesignSheet::armourPointsPerTon() const {
    if (m_arm.index() != FerroFiberous) return 16.0;
    return m_base.index() == 1 ? 16 * 1.2 : 16 * 1.12;
}

void DesignSheet::zReCalcArmor() {
    double total = 0.0;
    if (m_type.index() == VTOL) {
        for (const QString& label : LArmVTOL)
            total += valueOf(label);
    } else {
        if (!m_turret) LTArm = QStringLiteral("0");
        total = valueOf(LFArm) + valueOf(LRArm) + valueOf(LLArm) + valueOf(LTArm) + valueOf(LRearArm);
    }
    LArm = zNumText(total);
    LArmTons = zNumText(zRoundUpHalf(total / armourPointsPerTon()));
    zReCalcTonnage();
}

void DesignSheet::zReCalcHS() {
    const bool ice = m_eng.index() == IceTurbine;
    const int n = ice || wEnergyHeat > 10 ? wEnergyHeat : 10;
    LHS = zNumText(n);
    LHSTons = ice ? LHS : zNumText(valueOf(LHS) - 10);
}

void DesignSheet::stepArmour(QString& label, Spin step, int upperLimit) {
    int v = intValueOf(label);
    if (step == Spin::Up && (upperLimit < 0 || v < upperLimit))
        ++v;
    else if (step == Spin::Down && v > 0)
        --v;
    label = zNumText(v);
}

void DesignSheet::scrlFArm(Spin step) {
    stepArmour(LFArm, step, -1);
    zReCalcArmor();
}

void DesignSheet::scrlLArm(Spin step) {
    stepArmour(LLArm, step, -1);
    LRArm = LLArm;
    zReCalcArmor();
}

void DesignSheet::scrlTArm(Spin step) {
    if (!m_turret) return;
    stepArmour(LTArm, step, -1);
    zReCalcArmor();
}

void DesignSheet::scrlRearArm(Spin step) {
    stepArmour(LRearArm, step, -1);
    zReCalcArmor();
}

void DesignSheet::scrlVTOLFront(Spin step) {
    stepArmour(LArmVTOL[0], step, -1);
    zReCalcArmor();
}

void DesignSheet::scrlVTOLSide(Spin step) {
    QString side = LArmVTOL[1];
    stepArmour(side, step, -1);
    LArmVTOL[1] = side;
    LArmVTOL[2] = side;
    zReCalcArmor();
}

void DesignSheet::scrlVTOLRotor(Spin step) {
    stepArmour(LArmVTOL[3], step, 2);
    zReCalcArmor();
}

void DesignSheet::scrlVTOLRear(Spin step) {
    stepArmour(LArmVTOL[4], step, -1);
    zReCalcArmor();
}

void DesignSheet::PButAddATon_Click() {
    // The button exists for ground vehicles only.
    if (m_type.index() == VTOL) return;
    auto add = [](QString& label, int points) { label = zNumText(intValueOf(label) + points); };
    if (m_turret) {
        add(LFArm, 4);
        add(LTArm, 3);
        add(LRArm, 3);
        add(LLArm, 3);
        add(LRearArm, 3);
    } else {
        add(LFArm, 4);
        add(LRArm, 4);
        add(LLArm, 4);
        add(LRearArm, 4);
    }
    zReCalcArmor();
}

// ---- Items and validation ----------------------------------------------------------------------

int DesignSheet::zGetItemCount() const {
    int n = static_cast<int>(m_selected.size());
    if (m_eng.index() == XLFusion) n += 2;
    if (m_arm.index() == FerroFiberous) n += 2;
    return n;
}

QString DesignSheet::cannotAddText(int wMaxItems, LimitWording wording) {
    const QString crlf = QStringLiteral("\r\n");
    return QStringLiteral("You cannot add this item because you have gone over the limit for max items on "
                          "this vehicle.") +
           crlf + QStringLiteral("The maximum it can carry is ") + zNumText(wMaxItems) + QStringLiteral(".") +
           crlf + crlf +
           QStringLiteral(
               "Remember, each weapon or equipment item counts as one item towards your total item "
               "count, all ammo of the same type (ie all LRM20 ammo) counts as one item.") +
           crlf +
           (wording == LimitWording::ItemOrSelection
                ? QStringLiteral("XL Engines and Ferror Fibrous armour each count as two items.")
                : QStringLiteral("XL Engines and Ferro Fibrous armour each count as two items."));
}

bool DesignSheet::passesItemTest(int count, LimitWording wording) {
    if (wMaxItems >= count) return true;
    Program::ui().messageBox(cannotAddText(wMaxItems, wording), QStringLiteral("Cannot add"),
                             MsgIcon::Information, MsgButtons::Ok);
    return false;
}

bool DesignSheet::zValidateVhl() {
    auto inform = [](const QString& text, const QString& title) {
        Program::ui().messageBox(text, title, MsgIcon::Information, MsgButtons::Ok);
    };
    if (m_name.trimmed().isEmpty()) {
        inform(QStringLiteral("You need to enter a name for this vehicle."), QStringLiteral("Need a name"));
        m_nameFocusRequested = true;
        return false;
    }
    const double f = valueOf(LFreeTons);
    if (f >= 0) return true;
    const QString over = QStringLiteral("This vehicle is overweight by ") + zNumText(-f);
    if (-f <= 1) {
        inform(over + QStringLiteral(
                          " tons, but falls under the one ton 'Vehicle Kestrum Tonnage Gift'. The vehicle "
                          "is valid. The gift is created for poorly templated stock vehicles made by "
                          "people who can't add."),
               QStringLiteral("Within 'Gift' Range"));
        return true;
    }
    inform(over + QStringLiteral(" tons."), QStringLiteral("Overweight"));
    return false;
}

// ---- Weapon totals -----------------------------------------------------------------------------

void DesignSheet::zReCalcWeapons([[maybe_unused]] bool optvarNoCVReCalc) {
    double items = 0.0;
    double energy = 0.0;
    double turret = 0.0;
    int heat = 0;
    for (const ListRow& row : m_selected) {
        const double t = zParseNum(row.sub(ListCol::Tonnage));
        items += t;
        if (row.sub(ListCol::Type) == QLatin1String("Energy")) {
            energy += t;
            bool ok = false;
            const double h = zParseNum(row.sub(ListCol::Heat), &ok);
            if (ok) heat += zRoundEven(h);
        }
        if (row.sub(ListCol::Location) == QLatin1String("Turret")) turret += t;
    }
    dblItemTons = items;
    dblEnergyTons = energy;
    dblTurretTons = turret;
    wEnergyHeat = heat;
    zReCalcPowerAmps();
    if (m_turret) LTurTons = zNumText(zRoundUpHalf(dblTurretTons / 10));
    zReCalcHS();
    zReCalcTonnage();
}
