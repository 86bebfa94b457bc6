#pragma once

#include "catalogue/ListRow.h"
#include "catalogue/TechBase.h"
#include "design/EquipmentList.h"
#include "design/RowList.h"
#include "design/Selector.h"
#include "design/StoredItems.h"
#include "design/VehicleType.h"
#include "library/NumValue.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>
#include <optional>

struct Catalogue;
class DesignServices;
class DesignSnapshot;
class UserInterface;

// The complete state of one design window (frmVHL) and the construction rules that recompute
// it. The window is a thin view: it forwards each user action to the handler of the same name
// below, then reads everything back. Nothing here touches a widget; every question to the user
// goes through the user interface the design was made with.
//
// Conventions:
// - Every read-out is a NumValue under the label's name (LTons, LFreeTons, ...): the number the
//   rules compute on, with the text the label shows. Rules never read a text back; the order
//   of the recalculation chains still matters and is kept.
// - Selectors (CmboType, CmboBase, CmboLevel, CmboEng, CmboArm) keep their entries, the entry
//   shown and the entry last accepted by their handler (Selector::current).
// - The window variables keep their names (wTonnage, wSaved, ...) as accessors; other windows
//   read some of them and write wTonnage, wSaved and wNoUnload (saving, retrieval, shutdown).
// - While its loading flag is set (LoadingScope: the design is being filled, as a new or a stored
//   design), the selector and turret handlers only take the new value as current and run no
//   rule.
class DesignSheet {
public:
    enum Tab { TabDesign = 0, TabEquipment = 1 };
    enum class Spin { Up, Down };
    // The type selector's positions, as DesignSheet::VTOL and the like.
    using VehicleType = Vehicle::Type;
    using enum Vehicle::Type;
    enum EngineType { IceTurbine = 0, Fusion = 1, XLFusion = 2 };
    enum ArmourType { NormalArmour = 0, FerroFiberous = 1 };

    // A design without a window: it computes, stores and prints through its caller, fills its
    // available list from catalogue, asks and tells the user through ui, and has no services to
    // ask.
    DesignSheet(const Catalogue& catalogue, UserInterface& ui);
    // The design of a window, which takes the catalogue and the user interface from services and
    // saves and shows its reports through them.
    explicit DesignSheet(DesignServices& services);

    // What this design asks of the layers above; throws std::logic_error for a design made
    // without services, as asking one is a programming error.
    DesignServices& services() const;
    // Where the design's questions, messages and failure reports go.
    UserInterface& ui() const { return *m_ui; }

    // The design's loading flag, set by LoadingScope.
    bool loading() const { return m_loading; }

    // ---- Read-outs ------------------------------------------------------------------------------
    const NumValue& LTons() const { return m_tons; }
    const NumValue& LInternal() const { return m_internal; }
    const NumValue& LCruise() const { return m_cruise; }
    const NumValue& LFlank() const { return m_flank; }
    const NumValue& LEngTons() const { return m_engineTons; }
    const NumValue& LHS() const { return m_heatSinks; }
    const NumValue& LHSTons() const { return m_heatSinkTons; }
    const NumValue& LTurTons() const { return m_turretTons; }
    const NumValue& LArm() const { return m_armour; }
    const NumValue& LArmTons() const { return m_armourTons; }
    const NumValue& LControls() const { return m_controls; }
    const NumValue& LPowerAmp() const { return m_powerAmps; }
    const NumValue& LLiftEQ() const { return m_lift; }
    const NumValue& LActualTons() const { return m_allocatedTons; }
    const NumValue& LFreeTons() const { return m_freeTons; }
    // Ground armour diagram (pnlGround).
    const NumValue& LFArm() const { return m_frontArmour; }
    const NumValue& LLArm() const { return m_leftArmour; }
    const NumValue& LRArm() const { return m_rightArmour; }
    const NumValue& LTArm() const { return m_turretArmour; }
    const NumValue& LRearArm() const { return m_rearArmour; }
    const NumValue& LFInt() const { return m_frontInternal; }
    const NumValue& LRInt() const { return m_rightInternal; }
    const NumValue& LLint() const { return m_leftInternal; }
    const NumValue& LRearInt() const { return m_rearInternal; }
    const NumValue& LTInt() const { return m_turretInternal; }
    // VTOL armour diagram (pnlVTOL): 0 front, 1 right, 2 left, 3 rotor, 4 rear; the internal
    // structure 0 to 3.
    static constexpr int kVtolArmourLabels = 5;
    static constexpr int kVtolInternalLabels = 4;
    const NumValue& LArmVTOL(int index) const { return m_vtolArmour.at(index); }
    const NumValue& LIntVTOL(int index) const { return m_vtolInternal.at(index); }

    // Read-outs a stored design sets before its sheet is recalculated.
    void setLTons(const NumValue& tons) { m_tons = tons; }
    void setLCruise(const NumValue& cruise) { m_cruise = cruise; }
    void setLFArm(const NumValue& points) { m_frontArmour = points; }
    void setLRArm(const NumValue& points) { m_rightArmour = points; }
    void setLLArm(const NumValue& points) { m_leftArmour = points; }
    void setLRearArm(const NumValue& points) { m_rearArmour = points; }
    void setLTArm(const NumValue& points) { m_turretArmour = points; }
    void setLArmVTOL(int index, const NumValue& points) { m_vtolArmour.at(index) = points; }

    // ---- Window variables -----------------------------------------------------------------------
    // The tonnage as a number; equals LTons once a change of tonnage is complete.
    int wTonnage() const { return m_tonnage; }
    void setWTonnage(int tons) { m_tonnage = tons; }
    // The design has not changed since it was made, loaded or saved.
    bool wSaved() const { return m_saved; }
    void setWSaved(bool saved) { m_saved = saved; }
    // The last closing of the window was refused because saving failed.
    bool wNoUnload() const { return m_noUnload; }
    void setWNoUnload(bool refused) { m_noUnload = refused; }
    int wRatingOffset() const { return m_ratingOffset; }
    int wMaxTons() const { return m_maxTons; }
    int wMaxItems() const { return m_maxItems; }
    // The item count as last computed by an operation that runs the item test.
    int wItemCount() const { return m_itemCount; }
    // The weapon totals of the selected list.
    double dblItemTons() const { return m_equipment.itemTons(); }
    double dblEnergyTons() const { return m_equipment.energyTons(); }
    double dblTurretTons() const { return m_equipment.turretTons(); }
    int wEnergyHeat() const { return m_equipment.energyHeat(); }

    // ---- Controls with handlers: state ----------------------------------------------------------
    const Selector& CmboType() const { return m_type; }
    const Selector& CmboBase() const { return m_base; }
    const Selector& CmboLevel() const { return m_level; }
    const Selector& CmboEng() const { return m_eng; }
    const Selector& CmboArm() const { return m_arm; }
    bool CBoxTurret() const { return m_turret; }
    const QString& TName() const { return m_name; }
    // The window title: the name as typed, "Untitled" while it is blank, followed by the file
    // name of the vehicle database the design is stored in when that is not the open one.
    QString caption() const;

    // Where the design is stored: the vehicle database file it was opened from or last saved
    // into, and its name and base there. Empty for a design never stored. Undo leaves it alone.
    struct StoredPlace {
        QString database;
        QString name;
        QString base;
    };
    const StoredPlace& storedPlace() const { return m_storedPlace; }
    void setStoredPlace(StoredPlace place) { m_storedPlace = std::move(place); }
    int tabVhl() const { return m_tab; }

    // Visibility of the parts of the window that the rules show and hide.
    bool CBoxTurretVisible() const { return m_turretVisible; }
    bool pnlGroundVisible() const { return m_groundVisible; }
    bool pnlVTOLVisible() const { return m_vtolVisible; }
    bool PButAddATonVisible() const { return m_addATonVisible; }
    // "&Reset", "&Print Preview" and "&Save", below the tabs.
    bool belowTabButtonsVisible() const { return m_belowTabButtonsVisible; }
    // Shows the armour diagram of a VTOL or of a ground vehicle (new-design command, retrieval).
    void showArmourDiagram(bool vtol);

    // Set when validation refused an empty name: the view puts the focus into the name box.
    // Reading it clears it.
    bool takeNameFocusRequest();

    // ---- The two lists -------------------------------------------------------------------------
    const QList<ListRow>& lvAvail() const { return m_avail.rows(); }
    const QList<ListRow>& lvSelected() const { return m_equipment.rows(); }
    // The selected list with its totals.
    const EquipmentList& equipment() const { return m_equipment; }
    // The selected row of each list, -1 for none; a row outside the list selects none.
    int lvAvailIndex() const { return m_avail.selectedIndex(); }
    // The column each list was last sorted by (-1 for none) and in which direction.
    int lvAvailSortColumn() const { return m_avail.sortColumn(); }
    ListOrder::Direction lvAvailSortDirection() const { return m_avail.sortDirection(); }
    int lvSelectedSortColumn() const { return m_equipment.sortColumn(); }
    ListOrder::Direction lvSelectedSortDirection() const { return m_equipment.sortDirection(); }
    int lvSelectedIndex() const { return m_equipment.selectedIndex(); }
    void setLvAvailIndex(int row) { m_avail.select(row); }
    void setLvSelectedIndex(int row) { m_equipment.select(row); }
    // The locations this design offers for mounting an item: the four sides, plus "Turret" for
    // a ground vehicle with a turret.
    QStringList locationList() const;

    // ---- User actions -------------------------------------------------------------------------
    // Selector choices. An index outside the entries throws KError::InvalidPropertyValue (what
    // setting a list position from a stored design runs into); the view only passes valid indexes.
    void CmboType_Click(int index);
    void CmboBase_Click(int index);
    void CmboLevel_Click(int index);
    void CmboEng_Click(int index);
    void CmboArm_Click(int index);
    void CBoxTurret_Click(bool ticked);

    // Spin controls: one click on an arrow.
    void scrlTons(Spin step);
    void scrlSpeed(Spin step);
    void scrlFArm(Spin step);
    void scrlLArm(Spin step);
    void scrlTArm(Spin step);
    void scrlRearArm(Spin step);
    void scrlVTOLFront(Spin step);
    void scrlVTOLSide(Spin step);
    void scrlVTOLRotor(Spin step);
    void scrlVTOLRear(Spin step);

    void PButAddATon_Click();
    void PButReset_Click();
    void TName_Change(const QString& text);
    void tabVhl_Click(int tab);
    // The window is asked to close; returns whether it may. The view brings the window to the
    // front before calling, since an unsaved design asks a question. A question dismissed
    // without an answer refuses, like a save that fails.
    bool Form_Unload();

    // Equipment tab. "&Add" and a double-click on the available list both run zAddWeapon.
    void PButAdd_Click() { zAddWeapon(); }
    void lvAvail_DblClick() { zAddWeapon(); }
    void PButDelete_Click() { zDeleteWeapon(); }
    void PButAddAmmo_Click();
    void lvSelected_DblClick();
    // A header click: column 0 sorts by the Name, column n by sub-item n (ListOrder); a second
    // click on the same header reverses.
    void lvAvail_ColumnClick(int column);
    void lvSelected_ColumnClick(int column);
    // The selected list in ascending order of its Name column, however it was sorted before:
    // the order of the record sheet, which the design window shows from then on.
    void sortSelectedByName();
    void PButSave_Click() { zDoSave(); }

    // ---- Operations (other windows call them by name) -----------------------------------------
    // Fills the sheet of a new design, the one way the new-vehicle command makes one: under the
    // loading flag the defaults and the Inner Sphere level 1 available list, then the ground
    // diagram; the untouched design counts as saved. A failure part way leaves the loading
    // flag cleared.
    void loadNewDesign();
    void zLoadUpBasics();
    void zLoadUpSavedBasics(int tons, int maxItems, int level);
    void zSetUpBaseCombos();
    void zSetupLevelSettings(int level);
    void zSetTypeMaxes(int vehicleType);

    void zReCalcGlobalTonnages();
    void zReCalcInternal();
    void zCalcEngineSize();
    void zReCalcPowerAmps();
    void zReCalcTonnage();

    void zReCalcArmor();
    void zReCalcHS();

    int zGetItemCount() const;
    // What the checks before a save or a preview find, shown to nobody: whether the design
    // passes, and the message the checks show with its title (none for a plain pass; the
    // gift's message for a design that passes within it).
    struct Verdict {
        bool passes = true;
        QString text;
        QString title;
        bool nameMissing = false;
    };
    Verdict validation() const;
    // The checks of validation(), their message shown to the user.
    bool zValidateVhl();

    // Callers pass true or nothing; it changes nothing in what is computed.
    void zReCalcWeapons(bool noCombatValueRecalc = false);

    // base as any caller names it ("IS", "Inner Sphere", "0", ...; see techBaseNamed); a text
    // that names no base leaves the available list empty.
    void zFillWeaponsAvail(int level, const QString& base);
    void zFillWeaponsAvail(int level, std::optional<TechBase> base);
    void zAddWeapon();
    void zDeleteWeapon();
    void zClearWeapons();
    // Asks for tons of ammunition for the named weapon (shotsPerTon: its Shots cell) and adds
    // them to the weapon's one ammunition row. A negative amount takes tons off an existing row
    // but never leaves it at 0 or less; a new row needs more than 0. An amount above 0 too small
    // to give any tons is refused with a message.
    void zAddAmmo(const QString& name, const ListCell& shotsPerTon);
    // Asks for cargo units of half a ton: adds the cargo row, or replaces the units of the one
    // there is. No amount, or one of 0 or less, changes nothing; one too small to give any tons
    // is refused with a message.
    void zAddCargo();

    // Saves the design; false when nothing was written. Validates it, then hands it to the
    // services (the open vehicle database); a stored design is named on the status line.
    bool zDoSave();

    // ---- Stored equipment lists (DesignSheetStored.cpp) ---------------------------------------
    // The longest name a design can have: the vehicle list shows 50 characters of it, and a
    // longer one could not be told apart there from another that begins alike.
    static constexpr int kMaxNameLength = 50;
    // The rows other than ammunition as a save stores them, in list order; the cargo row
    // carries its tons.
    QList<StoredItem> zGetWeaponNames() const;
    // The ammunition rows as a save stores them, in list order.
    QList<StoredAmmo> zGetAmmoData() const;
    // Adds the stored rows, each taken from the available list (a name it does not offer is
    // passed over), the cargo row as the cargo row, then recalculates the weapons; no rows, no
    // recalculation.
    void zReAddWeapons(const QList<StoredItem>& items);
    // Adds the stored ammunition rows; no recalculation.
    void zReAddAmmo(const QList<StoredAmmo>& rows);

    // The "Cannot add" message text; the engine and armour choices and adding an item use the
    // first wording of its last line, ammunition and cargo the second.
    enum class LimitWording { ItemOrSelection, AmmoOrCargo };
    static QString cannotAddText(int maxItems, LimitWording wording);

    // ---- Undo ----------------------------------------------------------------------------------
    // Whether two sheets hold the same design: every read-out, selector, window variable but
    // the item count of the last item test, visibility and the carried list with its totals.
    // Which tab is shown, the rows selected, the order of the available list and the saved flag
    // are how the design is looked at, not the design.
    bool sameDesign(const DesignSheet& other) const;
    // Puts the sheet back as a snapshot holds it without running a rule. The tab shown stays;
    // the available list is rebuilt from the catalogue only when the snapshot's base or level
    // differs from the list shown. The saved flag is the caller's to set.
    void restore(const DesignSnapshot& snapshot);

private:
    friend class DesignSnapshot;
    enum class AmmoEnd { Recalculated, NotRecalculated };
    // An available row as the selected list holds it once mounted at location: the combat value
    // of a weapon that is neither energy nor equipment is raised by the tonnage times its heat.
    ListRow mountedRow(const ListRow& avail, const QString& location) const;
    // The raised combat value of an available row at the current tonnage; none for a row whose
    // combat value is not raised (energy, equipment, no number).
    std::optional<NumValue> raisedCombatValue(const ListRow& avail) const;
    // Brings the raised combat values of the selected list to the current tonnage, as a stored
    // design gets them when it is opened.
    void raiseCombatValues();
    static ListRow cargoRow(const NumValue& tons);
    AmmoEnd addAmmo(const QString& name, const ListCell& shotsPerTon);
    void addCargo();
    bool passesItemTest(int count, LimitWording wording);
    void setRatingOffset();
    double armourPointsPerTon() const;
    static void stepArmour(NumValue& readout, Spin step, int upperLimit);
    void chooseSelector(Selector& selector, int index);

    NumValue m_tons{5};
    NumValue m_internal;
    NumValue m_cruise{1};
    NumValue m_flank{2};
    NumValue m_engineTons;
    NumValue m_heatSinks;
    NumValue m_heatSinkTons;
    NumValue m_turretTons;
    NumValue m_armour;
    NumValue m_armourTons;
    NumValue m_controls;
    NumValue m_powerAmps;
    NumValue m_lift;
    NumValue m_allocatedTons;
    NumValue m_freeTons;
    NumValue m_frontArmour;
    NumValue m_leftArmour;
    NumValue m_rightArmour;
    NumValue m_turretArmour;
    NumValue m_rearArmour;
    NumValue m_frontInternal{1};
    NumValue m_rightInternal{1};
    NumValue m_leftInternal{1};
    NumValue m_rearInternal{1};
    NumValue m_turretInternal;
    std::array<NumValue, kVtolArmourLabels> m_vtolArmour{};
    std::array<NumValue, kVtolInternalLabels> m_vtolInternal{NumValue(1), NumValue(1), NumValue(1),
                                                             NumValue(1)};

    // Never null: every design has the catalogue of its run.
    const Catalogue* m_catalogue;
    UserInterface* m_ui;
    DesignServices* m_services = nullptr;
    int m_tonnage = 0;
    bool m_saved = false;
    bool m_loading = false;
    friend class LoadingScope;
    bool m_noUnload = false;
    int m_ratingOffset = 0;
    int m_maxTons = 0;
    int m_maxItems = 0;
    int m_itemCount = 0;

    Selector m_type;
    Selector m_base;
    Selector m_level;
    Selector m_eng;
    Selector m_arm;
    bool m_turret = false;
    QString m_name;
    StoredPlace m_storedPlace;
    int m_tab = TabEquipment;

    bool m_turretVisible = true;
    bool m_groundVisible = true;
    bool m_vtolVisible = false;
    bool m_addATonVisible = true;
    bool m_belowTabButtonsVisible = true;
    bool m_nameFocusRequested = false;
    // Set while the level settings rebuild the engine and armour lists: their choice is not put
    // to the item test, since the list is emptied right after.
    bool m_rebuildingLists = false;

    RowList m_avail;
    // The level and base the available list was last filled for, so that it can be rebuilt.
    int m_availLevel = 0;
    std::optional<TechBase> m_availBase;
    EquipmentList m_equipment;
};
