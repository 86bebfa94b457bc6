/*
 * Implements the construction rules of one vehicle design: selector handlers, spin controls and
 * the recalculation chains that derive engine, armour, heat sink and free-tonnage read-outs. A
 * user action reaches its handler, which returns early while the loading flag is set or when the
 * choice is unchanged, may put the new item count to the item test, then runs a chain that
 * normally ends in zReCalcTonnage. The chains share m_tonnage, m_ratingOffset, m_turret and the
 * shown selector indexes, so their order matters: the rating offset must be set before the engine
 * size is computed, and weapon totals before power amplifiers and heat sinks.
 */
#include "design/DesignSheet.h"

#include "design/DesignServices.h"
#include "design/EngineWeight.h"
#include "design/LoadingScope.h"
#include "library/KError.h"
#include "library/NumText.h"
#include "library/Rounding.h"
#include "platform/Program.h"
#include "platform/Status.h"
#include "platform/UserInterface.h"

#include <QFileInfo>

#include <stdexcept>

namespace {

// The cruising speed is a 16-bit integer: a loop that would push it beyond that range (a stored
// tonnage of 0 or less never reaches a rating of 5) fails as the integer would.
constexpr int kIntMin = -32768;
constexpr int kIntMax = 32767;

// Thrown by zCalcEngineSize when the cruise search leaves the 16-bit range, as happens for a
// tonnage of 0 or less.
const KError overflow() {
    return KError(KError::Overflow, QStringLiteral("Overflow"));
}

} // namespace

// m_services stays null here, so services() throws and caption() never adds a database file name.
DesignSheet::DesignSheet(const Catalogue& catalogue, UserInterface& ui)
    : m_catalogue(&catalogue), m_ui(&ui) {}

DesignSheet::DesignSheet(DesignServices& services)
    : m_catalogue(&services.catalogue()), m_ui(&services.ui()), m_services(&services) {}

DesignServices& DesignSheet::services() const {
    if (!m_services) throw std::logic_error("a design without a window has no services to ask");
    return *m_services;
}

void DesignSheet::showArmourDiagram(bool vtol) {
    // Both flags come from one bool, so exactly one armour diagram is visible afterwards.
    m_groundVisible = !vtol;
    m_vtolVisible = vtol;
}

QString DesignSheet::caption() const {
    // Only the test trims; a non-blank name is shown with its own spaces.
    const QString name = m_name.trimmed().isEmpty() ? QStringLiteral("Untitled") : m_name;
    // A design from another file must say so: its save would otherwise seem to go back where it
    // came from.
    if (m_storedPlace.database.isEmpty() || !m_services || m_services->isOpenDatabase(m_storedPlace.database))
        return name;
    // QFileInfo::fileName drops the directory part, so only the database's file name follows the
    // dash.
    return name + QStringLiteral(" - ") + QFileInfo(m_storedPlace.database).fileName();
}

bool DesignSheet::takeNameFocusRequest() {
    // Read-and-clear: a second call without a new refusal returns false.
    const bool requested = m_nameFocusRequested;
    m_nameFocusRequested = false;
    return requested;
}

// ---- Sheet set-up ------------------------------------------------------------------------------

void DesignSheet::loadNewDesign() {
    {
        // The inner braces end the loading scope before m_saved is set, because the recalculations
        // it wraps end in zReCalcTonnage, which clears the saved flag.
        LoadingScope loading(*this);
        zLoadUpBasics();
        zFillWeaponsAvail(0, TechBase::InnerSphere);
    }
    m_saved = true;
    showArmourDiagram(false);
}

void DesignSheet::zLoadUpBasics() {
    // The tons read-out starts at 5, and 6 items matches scrlTons' formula for 5 tons: whole part
    // of 5 / 5 plus 5.
    m_tonnage = m_tons.toInt();
    m_maxItems = 6;
    m_maxTons = 100;
    zSetUpBaseCombos();
    zSetupLevelSettings(0);
}

void DesignSheet::zLoadUpSavedBasics(int tons, int maxItems, int level) {
    // Unlike zLoadUpBasics, m_maxTons is left as it was.
    m_tonnage = tons;
    m_maxItems = maxItems;
    zSetUpBaseCombos();
    zSetupLevelSettings(level);
}

void DesignSheet::zSetUpBaseCombos() {
    m_base.clear();
    m_level.clear();
    m_type.clear();
    m_base.add(techBaseName(TechBase::InnerSphere));
    // Each handler gets index 0 right after its entries exist, so chooseSelector finds a valid
    // index; only Inner Sphere is offered as a base here.
    CmboBase_Click(0);
    m_level.add(QStringLiteral("Level 1"));
    m_level.add(QStringLiteral("Level 2"));
    m_level.add(QStringLiteral("Level 3"));
    CmboLevel_Click(0);
    for (int type = 0; type < Vehicle::TypeCount; ++type)
        m_type.add(Vehicle::typeName(static_cast<VehicleType>(type)));
    CmboType_Click(0);
}

void DesignSheet::zSetupLevelSettings(int level) {
    // Read before the clear: Fusion is chosen again, while ICE/Turbine or XL falls back to
    // ICE/Turbine, which also works at level index 0 where XL is not listed.
    const int noted = m_eng.index();
    m_eng.clear();
    m_arm.clear();
    m_eng.add(QStringLiteral("ICE/Turbine Engine"));
    m_eng.add(QStringLiteral("Fusion Engine"));
    // Index 0 is "Level 1", so XL and Ferro-Fiberous appear only for level indexes 1 and 2.
    if (level > 0) m_eng.add(QStringLiteral("XL Fusion Engine"));
    m_rebuildingLists = true;
    try {
        CmboEng_Click(noted == Fusion ? Fusion : IceTurbine);
        m_arm.add(QStringLiteral("Normal"));
        if (level > 0) m_arm.add(QStringLiteral("Ferro-Fiberous"));
        CmboArm_Click(NormalArmour);
    } catch (...) {
        m_rebuildingLists = false;
        throw;
    }
    m_rebuildingLists = false;
    m_equipment.clear();
    // The selected list was just emptied, so weapon totals, power amplifiers, turret tons and heat
    // sinks drop to their empty-list values before the global tonnages are summed.
    zReCalcWeapons(true);
    zReCalcGlobalTonnages();
}

void DesignSheet::zSetTypeMaxes(int vehicleType) {
    // Cases follow the type selector's positions; an unknown type keeps the previous maximum and
    // cruise but still resets to 5 tons below.
    switch (vehicleType) {
    case Tracked:
        m_maxTons = 100;
        m_cruise = NumValue(1);
        break;
    case Wheeled:
        m_maxTons = 80;
        m_cruise = NumValue(5);
        break;
    case Hovercraft:
        m_maxTons = 50;
        m_cruise = NumValue(9);
        break;
    case VTOL:
        m_maxTons = 30;
        m_cruise = NumValue(11);
        break;
    default:
        break;
    }
    if (vehicleType == VTOL) {
        // The turret is unticked through its handler before the check box is hidden, so its
        // weapons and armour leave the totals.
        CBoxTurret_Click(false);
        m_turretVisible = false;
        showArmourDiagram(true);
        m_addATonVisible = false;
    } else {
        m_addATonVisible = true;
        m_turretVisible = true;
        showArmourDiagram(false);
    }
    // Tonnage and read-out restart together at 5, which the following rating offset and engine
    // rules rely on.
    m_tonnage = 5;
    m_tons = NumValue(5);
}

// ---- Selector handlers -------------------------------------------------------------------------

void DesignSheet::chooseSelector(Selector& selector, int index) {
    // The check comes before show, so an invalid index leaves the selector's shown entry
    // unchanged.
    if (index < 0 || index >= selector.count())
        throw KError(KError::InvalidPropertyValue, QStringLiteral("Invalid property value"));
    selector.show(index);
}

void DesignSheet::CmboType_Click(int index) {
    chooseSelector(m_type, index);
    if (loading()) {
        m_type.accept();
        return;
    }
    // Choosing the accepted entry again runs no rule.
    if (index == m_type.current()) return;
    // Type positions and Vehicle::Type values coincide, so the index is passed on as the type.
    zSetTypeMaxes(index);
    // 6 items is the allowance at the 5 tons zSetTypeMaxes just set.
    m_maxItems = 6;
    // The type starts over at level 1: the selector shows it too, not only the lists.
    m_level.show(0);
    m_level.accept();
    // The level settings may run the engine rule; it must see the new type's offset at 5 tons,
    // not the old type's, or the cruising speed would depend on the engine chosen before.
    setRatingOffset();
    zSetupLevelSettings(0);
    zFillWeaponsAvail(0, TechBase::InnerSphere);
    zReCalcArmor();
    zReCalcGlobalTonnages();
    // Accepted only after every rule ran; if one throws, the selector shows the new type while
    // current keeps the old one.
    m_type.accept();
}

void DesignSheet::CmboBase_Click(int index) {
    chooseSelector(m_base, index);
    if (loading()) {
        m_base.accept();
        return;
    }
    if (index == m_base.current()) return;
    // The list is refilled from the base's text at level index 0, whatever level is shown.
    zFillWeaponsAvail(0, m_base.text());
    m_base.accept();
}

void DesignSheet::CmboLevel_Click(int index) {
    chooseSelector(m_level, index);
    if (loading()) {
        m_level.accept();
        return;
    }
    if (index == m_level.current()) return;
    // The level rules run first: they empty the selected list and rebuild the engine and armour
    // choices before the available list is refilled for that level.
    zSetupLevelSettings(index);
    zFillWeaponsAvail(index, m_base.text());
    m_level.accept();
}

void DesignSheet::CmboEng_Click(int index) {
    chooseSelector(m_eng, index);
    if (loading()) {
        m_eng.accept();
        return;
    }
    if (index == m_eng.current()) return;
    // Counted with the new engine shown: with 5 items and a limit of 6, choosing XL gives 7, fails
    // the test and is reverted.
    const int n = zGetItemCount();
    // The level settings choose the engine themselves and empty the list right after: an XL
    // engine becomes ICE/Turbine whatever the count, with no question about items.
    if (!m_rebuildingLists && !passesItemTest(n, LimitWording::ItemOrSelection)) {
        // revert puts the shown entry back to current and no rule runs.
        m_eng.revert();
        return;
    }
    m_itemCount = n;
    // Engine size first; power amplifiers and heat sinks depend on the engine type, and the
    // tonnage sum reads them all.
    zCalcEngineSize();
    zReCalcPowerAmps();
    zReCalcHS();
    zReCalcTonnage();
    m_eng.accept();
}

void DesignSheet::CmboArm_Click(int index) {
    chooseSelector(m_arm, index);
    if (loading()) {
        m_arm.accept();
        return;
    }
    if (index == m_arm.current()) return;
    const int n = zGetItemCount();
    // Ferro-Fiberous counts as two items, so the same test as the engine applies.
    if (!m_rebuildingLists && !passesItemTest(n, LimitWording::ItemOrSelection)) {
        m_arm.revert();
        return;
    }
    m_itemCount = n;
    // The armour tons change with the points per ton of the new armour type.
    zReCalcArmor();
    zReCalcTonnage();
    m_arm.accept();
}

void DesignSheet::CBoxTurret_Click(bool ticked) {
    if (ticked == m_turret) return;
    m_turret = ticked;
    // Turret tons are zeroed even while loading, so an unticked turret never leaves weight behind.
    if (!ticked) m_turretTons = NumValue(0);
    if (loading()) return;
    // Any change of turret empties the selected list.
    zClearWeapons();
    // Emptying leaves the heat sinks and power amplifiers of the removed weapons in the totals.
    zReCalcWeapons(true);
    // Internal structure adds or drops the turret location, and armour zeroes turret points when
    // there is no turret.
    zReCalcInternal();
    zReCalcArmor();
    zReCalcTonnage();
}

// ---- Reset, name, tabs, closing ----------------------------------------------------------------

void DesignSheet::PButReset_Click() {
    m_vtolArmour.fill(NumValue(0));
    // Going through the handler also clears the saved flag; an empty name is left alone.
    if (!m_name.isEmpty()) TName_Change(QString());
    m_tonnage = 5;
    m_tons = NumValue(5);
    m_maxItems = 6;
    m_frontArmour = NumValue(0);
    m_rightArmour = NumValue(0);
    m_leftArmour = NumValue(0);
    m_turretArmour = NumValue(0);
    m_rearArmour = NumValue(0);
    m_equipment.clear();
    // The turret is unticked before the level settings, so its armour is gone when the armour is
    // recalculated.
    CBoxTurret_Click(false);
    zSetupLevelSettings(0);
    zSetUpBaseCombos();
    CmboEng_Click(IceTurbine);
    zReCalcHS();
    zReCalcArmor();
    zReCalcGlobalTonnages();
}

void DesignSheet::TName_Change(const QString& text) {
    // A longer text is cut to its first 50 characters; any call marks the design unsaved, even
    // with the same text.
    m_name = text.left(kMaxNameLength);
    m_saved = false;
}

void DesignSheet::tabVhl_Click(int tab) {
    // Reselecting the shown tab, or a tab number other than the two known, changes nothing.
    if (tab == m_tab || (tab != TabDesign && tab != TabEquipment)) return;
    m_tab = tab;
    if (tab == TabEquipment) {
        // Weapon totals are refreshed on entering the equipment tab, while the Reset, Print
        // Preview and Save buttons are hidden there.
        zReCalcWeapons(true);
        m_belowTabButtonsVisible = false;
    } else {
        m_belowTabButtonsVisible = true;
    }
}

bool DesignSheet::Form_Unload() {
    // Cleared first, so a refusal from an earlier close attempt does not outlast this one.
    m_noUnload = false;
    if (m_saved) return true;
    const MsgAnswer answer =
        ui().messageBox(QStringLiteral("This vehicle is not saved, would you like to save it?"),
                        QStringLiteral("Save me?"), MsgIcon::Question, MsgButtons::YesNo);
    // A box put away with Escape or its close button chose neither: closing is cancelled and
    // the design stays as it is, since discarding it would lose work on a habit.
    if (answer == MsgAnswer::Dismissed) {
        m_noUnload = true;
        return false;
    }
    // "No" closes without saving; only "Yes" goes on to save.
    if (answer != MsgAnswer::Yes) return true;
    if (!zDoSave()) {
        m_noUnload = true;
        return false;
    }
    return true;
}

bool DesignSheet::zDoSave() {
    if (!zValidateVhl()) return false;
    // services() throws for a design without services; a failed save shows no status.
    if (!services().saveDesign(*this)) return false;
    // The design window's title loses its marker; the main window says where the design went,
    // which matters when it came from another database.
    zSetStatus(ui(), QStringLiteral("Saved %1 into %2")
                         .arg(m_storedPlace.name, QFileInfo(m_storedPlace.database).fileName()));
    return true;
}

// ---- Chassis and engine ------------------------------------------------------------------------

void DesignSheet::setRatingOffset() {
    struct Band {
        int upTo;
        int offset;
    };
    // Each band applies up to its upTo tons: a 35-ton hovercraft takes the 40-ton band, offset
    // 175.
    static constexpr Band hover[] = {{10, 40}, {20, 85}, {30, 130}, {40, 175}, {50, 235}};
    static constexpr Band vtol[] = {{10, 50}, {20, 95}, {30, 140}};
    auto fromBands = [this](const auto& bands) {
        // A tonnage below 1, or above the last band (55-ton hovercraft, 35-ton VTOL), leaves the
        // previous offset in place.
        if (m_tonnage < 1) return;
        for (const Band& b : bands) {
            if (m_tonnage <= b.upTo) {
                m_ratingOffset = b.offset;
                return;
            }
        }
    };
    switch (m_type.index()) {
    case Tracked:
        m_ratingOffset = 0;
        break;
    case Wheeled:
        m_ratingOffset = 20;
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
    // The offset must be current before zCalcEngineSize reads it below.
    setRatingOffset();
    // Only hovercraft and VTOL carry lift equipment, a tenth of the tonnage: 30 tons give 3 tons
    // of lift.
    if (m_type.index() == Hovercraft || m_type.index() == VTOL) lift = m_tonnage / 10.0;
    m_lift = NumValue(lift);
    // Controls are a twentieth of the tonnage before rounding, 1.25 for 25 tons.
    m_controls = NumValue(zRoundUpHalf(m_tonnage / 20.0));
    zReCalcInternal();
    zCalcEngineSize();
    zReCalcTonnage();
}

void DesignSheet::zReCalcInternal() {
    // Location points are rounded by zRoundUp, while the internal tons on the last line keep the
    // exact tenth: 25 tons give 2.5 tons.
    const NumValue points(static_cast<int>(zRoundUp(m_tonnage / 10.0)));
    if (m_type.index() == VTOL) {
        m_vtolInternal.fill(points);
    } else {
        m_turretInternal = m_turret ? points : NumValue(0);
        m_frontInternal = points;
        m_rightInternal = points;
        m_leftInternal = points;
        m_rearInternal = points;
    }
    m_internal = NumValue(m_tonnage / 10.0);
}

void DesignSheet::zCalcEngineSize() {
    int c = m_cruise.toInt();
    const int t = m_tons.toInt();
    // The rating is kept between 5 and 400 by moving the cruise speed: a 30-ton hovercraft with
    // offset 130 at cruise 1 rates -100, so cruise climbs to 5 (150 - 130 = 20); a 100-ton tracked
    // vehicle at cruise 5 rates 500 and drops to cruise 4 (400).
    int rating = c * t - m_ratingOffset;
    if (rating < 5) {
        while (rating < 5) {
            if (++c > kIntMax) throw overflow();
            rating = c * t - m_ratingOffset;
        }
        // The cruise read-out is written only when the search moved it.
        m_cruise = NumValue(c);
    }
    if (rating > 400) {
        while (rating > 400) {
            if (--c < kIntMin) throw overflow();
            rating = c * t - m_ratingOffset;
        }
        m_cruise = NumValue(c);
    }
    // Flank adds half the cruise rounded by zRoundUp: cruise 4 gives 4 + 2 = 6.
    m_flank = NumValue(c + static_cast<int>(zRoundUp(c / 2.0)));
    double w = zGetEngineWeight(rating);
    // From a base weight of 4: ICE/Turbine doubles it to 8, Fusion takes one and a half times it,
    // 6, and XL three quarters, 3, the last two rounded by zRoundUpQuarter.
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
    m_engineTons = NumValue(w);
}

void DesignSheet::zReCalcPowerAmps() {
    // Only ICE/Turbine engines need power amplifiers, a tenth of the energy weapon tons: 25 tons
    // give 2.5 before zRoundUpTenth.
    if (m_eng.index() == IceTurbine)
        m_powerAmps = NumValue(zRoundUpTenth(dblEnergyTons() / 10));
    else
        m_powerAmps = NumValue(0);
}

void DesignSheet::zReCalcTonnage() {
    double total = m_armourTons.value();
    total += m_engineTons.value();
    total += m_lift.value();
    total += m_controls.value();
    total += m_internal.value();
    total += dblItemTons();
    total += m_heatSinkTons.value();
    total += m_turretTons.value();
    total += m_powerAmps.value();
    m_allocatedTons = NumValue(total);
    // Free tons may go negative; validation() then judges the overweight. Every sum marks the
    // design unsaved.
    m_freeTons = NumValue(zRoundUpQuarter(m_tons.value() - total));
    m_saved = false;
}

void DesignSheet::scrlTons(Spin step) {
    const int t = m_tons.toInt();
    // Steps of 5 tons, up only below the type's maximum and down only above 9, so 5 tons is the
    // floor; at a limit the recalculation still runs.
    if (step == Spin::Up && t < m_maxTons)
        m_tons = NumValue(t + 5);
    else if (step == Spin::Down && t > 9)
        m_tons = NumValue(t - 5);
    m_tonnage = m_tons.toInt();
    // 40 tons give 8 + 5 = 13 items; a lower allowance does not remove items already carried.
    m_maxItems = static_cast<int>(zWholePart(m_tonnage / 5.0)) + 5;
    raiseCombatValues();
    zReCalcWeapons();
    zReCalcGlobalTonnages();
}

void DesignSheet::scrlSpeed(Spin step) {
    int c = m_cruise.toInt();
    const int t = m_tons.toInt();
    if (step == Spin::Up) {
        // Up is refused if the new rating would pass 400: 80 tons at cruise 5 would rate 6 × 80 =
        // 480. Down stops at 1.
        if ((c + 1) * t - m_ratingOffset > 400) return;
        m_cruise = NumValue(++c);
    } else if (c > 1) {
        m_cruise = NumValue(--c);
    }
    m_flank = NumValue(zRoundUp(c * 1.5));
    // The global chain may still raise cruise again if the rating falls below 5.
    zReCalcGlobalTonnages();
}

// ---- Armour, heat sinks, turret ----------------------------------------------------------------

double DesignSheet::armourPointsPerTon() const {
    if (m_arm.index() != FerroFiberous) return 16.0;
    // Ferro-Fiberous gives 19.2 points per ton for base index 1 and 17.92 otherwise; normal armour
    // 16.
    return m_base.index() == 1 ? 16 * 1.2 : 16 * 1.12;
}

void DesignSheet::zReCalcArmor() {
    double total = 0.0;
    if (m_type.index() == VTOL) {
        for (const NumValue& points : m_vtolArmour)
            total += points.value();
    } else {
        // A turret's armour points do not survive losing the turret.
        if (!m_turret) m_turretArmour = NumValue(0);
        total = m_frontArmour.value() + m_rightArmour.value() + m_leftArmour.value() +
                m_turretArmour.value() + m_rearArmour.value();
    }
    m_armour = NumValue(total);
    // 40 points of normal armour give 2.5 tons before zRoundUpHalf.
    m_armourTons = NumValue(zRoundUpHalf(total / armourPointsPerTon()));
    zReCalcTonnage();
}

void DesignSheet::zReCalcHS() {
    const bool ice = m_eng.index() == IceTurbine;
    const int heat = wEnergyHeat();
    // ICE/Turbine carries exactly its energy heat in sinks, each weighing a ton; Fusion and XL
    // carry at least 10 with the first 10 free: heat 14 gives 14 sinks and 4 tons, heat 6 gives 10
    // sinks and 0 tons.
    const int n = ice || heat > 10 ? heat : 10;
    m_heatSinks = NumValue(n);
    m_heatSinkTons = ice ? m_heatSinks : NumValue(m_heatSinks.value() - 10);
}

void DesignSheet::stepArmour(NumValue& readout, Spin step, int upperLimit) {
    int v = readout.toInt();
    // A negative upper limit means no cap; values never go below 0.
    if (step == Spin::Up && (upperLimit < 0 || v < upperLimit))
        ++v;
    else if (step == Spin::Down && v > 0)
        --v;
    readout = NumValue(v);
}

void DesignSheet::scrlFArm(Spin step) {
    stepArmour(m_frontArmour, step, -1);
    zReCalcArmor();
}

void DesignSheet::scrlLArm(Spin step) {
    stepArmour(m_leftArmour, step, -1);
    // Only the left side steps; the right side mirrors it.
    m_rightArmour = m_leftArmour;
    zReCalcArmor();
}

void DesignSheet::scrlTArm(Spin step) {
    if (!m_turret) return;
    stepArmour(m_turretArmour, step, -1);
    zReCalcArmor();
}

void DesignSheet::scrlRearArm(Spin step) {
    stepArmour(m_rearArmour, step, -1);
    zReCalcArmor();
}

void DesignSheet::scrlVTOLFront(Spin step) {
    stepArmour(m_vtolArmour[0], step, -1);
    zReCalcArmor();
}

void DesignSheet::scrlVTOLSide(Spin step) {
    NumValue side = m_vtolArmour[1];
    stepArmour(side, step, -1);
    m_vtolArmour[1] = side;
    // Right (1) and left (2) VTOL sides both take the stepped right value.
    m_vtolArmour[2] = side;
    zReCalcArmor();
}

void DesignSheet::scrlVTOLRotor(Spin step) {
    // The rotor takes at most 2 points.
    stepArmour(m_vtolArmour[3], step, 2);
    zReCalcArmor();
}

void DesignSheet::scrlVTOLRear(Spin step) {
    stepArmour(m_vtolArmour[4], step, -1);
    zReCalcArmor();
}

void DesignSheet::PButAddATon_Click() {
    // The button exists for ground vehicles only.
    if (m_type.index() == VTOL) return;
    auto add = [](NumValue& readout, int points) { readout = NumValue(readout.toInt() + points); };
    // Both splits add 16 points, one ton of normal armour.
    if (m_turret) {
        add(m_frontArmour, 4);
        add(m_turretArmour, 3);
        add(m_rightArmour, 3);
        add(m_leftArmour, 3);
        add(m_rearArmour, 3);
    } else {
        add(m_frontArmour, 4);
        add(m_rightArmour, 4);
        add(m_leftArmour, 4);
        add(m_rearArmour, 4);
    }
    zReCalcArmor();
}

// ---- Items and validation ----------------------------------------------------------------------

int DesignSheet::zGetItemCount() const {
    int n = m_equipment.itemCount();
    // XL engines and Ferro-Fiberous armour each add two items to the selected list's count.
    if (m_eng.index() == XLFusion) n += 2;
    if (m_arm.index() == FerroFiberous) n += 2;
    return n;
}

QString DesignSheet::cannotAddText(int maxItems, LimitWording wording) {
    const QString crlf = QStringLiteral("\r\n");
    // The two wordings differ only in how the armour is spelled on the last line; lines are
    // separated by CR LF.
    return QStringLiteral("You cannot add this item because you have gone over the limit for max items on "
                          "this vehicle.") +
           crlf + QStringLiteral("The maximum it can carry is ") + zNumText(maxItems) + QStringLiteral(".") +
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
    // A count equal to the limit passes: 6 of 6 is allowed.
    if (m_maxItems >= count) return true;
    ui().messageBox(cannotAddText(m_maxItems, wording), QStringLiteral("Cannot add"), MsgIcon::Information,
                    MsgButtons::Ok);
    return false;
}

DesignSheet::Verdict DesignSheet::validation() const {
    // A missing name is reported before any weight check.
    if (m_name.trimmed().isEmpty())
        return {false, QStringLiteral("You need to enter a name for this vehicle."),
                QStringLiteral("Need a name"), true};
    const double f = m_freeTons.value();
    if (f >= 0) return {};
    const QString over = QStringLiteral("This vehicle is overweight by ") + NumValue(-f).text();
    // Up to one ton over passes with a message: -0.75 free tons passes, -1.25 fails as overweight.
    if (-f <= 1)
        return {true,
                over + QStringLiteral(
                           " tons, but falls under the one ton 'Vehicle Kestrum Tonnage Gift'. The vehicle "
                           "is valid. The gift is created for poorly templated stock vehicles made by "
                           "people who can't add."),
                QStringLiteral("Within 'Gift' Range")};
    return {false, over + QStringLiteral(" tons."), QStringLiteral("Overweight")};
}

bool DesignSheet::zValidateVhl() {
    const Verdict verdict = validation();
    // A gift pass still shows its message, though the save goes on.
    if (!verdict.text.isEmpty())
        ui().messageBox(verdict.text, verdict.title, MsgIcon::Information, MsgButtons::Ok);
    if (verdict.nameMissing) m_nameFocusRequested = true;
    return verdict.passes;
}

// ---- Weapon totals -----------------------------------------------------------------------------

void DesignSheet::zReCalcWeapons([[maybe_unused]] bool noCombatValueRecalc) {
    // The totals come first because power amplifiers, turret tons and heat sinks all read them;
    // the flag is ignored.
    m_equipment.recalcTotals();
    zReCalcPowerAmps();
    // Turret tons are a tenth of the turret-mounted weapon tons, 15 tons giving 1.5 before
    // zRoundUpHalf; without a turret this leaves m_turretTons untouched.
    if (m_turret) m_turretTons = NumValue(zRoundUpHalf(dblTurretTons() / 10));
    zReCalcHS();
    zReCalcTonnage();
}
