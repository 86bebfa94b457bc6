#pragma once

#include "catalogue/ListRow.h"
#include "design/Selector.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

// The complete state of one design window (frmVHL) and the construction rules that recompute
// it. The window is a thin view: it forwards each user action to the handler of the same name
// below, then reads everything back. Nothing here touches a widget; every question to the user
// goes through Program::ui().
//
// Conventions:
// - Every value a label shows is held as the label's text (zNumText form) in a public field
//   named after the label (LTons, LFreeTons, ...). Rules parse the texts back where they read
//   them, so the order of the recalculation chains matters and is kept.
// - Selectors (CmboType, CmboBase, CmboLevel, CmboEng, CmboArm) keep their entries, the entry
//   shown and the entry last accepted by their handler (Selector::current).
// - The window variables (wTonnage, wSaved, ...) are public fields: other windows read and
//   write some of them (saving, retrieval, shutdown).
// - While the program-wide loading flag is set (a design window being filled), the selector
//   and turret handlers only take the new value as current and run no rule.
class DesignSheet {
public:
    enum Tab { TabDesign = 0, TabEquipment = 1 };
    enum class Spin { Up, Down };
    enum VehicleType { Tracked = 0, Wheeled = 1, Hovercraft = 2, VTOL = 3 };
    enum EngineType { IceTurbine = 0, Fusion = 1, XLFusion = 2 };
    enum ArmourType { NormalArmour = 0, FerroFiberous = 1 };

    DesignSheet();

    // ---- Program-wide loading flag ----------------------------------------------------------
    static bool loading();
    static void setLoading(bool on);

    // ---- Label fields (texts) -----------------------------------------------------------------
    QString LTons = QStringLiteral("5");
    QString LInternal = QStringLiteral("0");
    QString LCruise = QStringLiteral("1");
    QString LFlank = QStringLiteral("2");
    QString LEngTons = QStringLiteral("0");
    QString LHS = QStringLiteral("0");
    QString LHSTons = QStringLiteral("0");
    QString LTurTons = QStringLiteral("0");
    QString LArm = QStringLiteral("0");
    QString LArmTons = QStringLiteral("0");
    QString LControls = QStringLiteral("0");
    QString LPowerAmp = QStringLiteral("0");
    QString LLiftEQ = QStringLiteral("0");
    QString LActualTons = QStringLiteral("0");
    QString LFreeTons = QStringLiteral("0");
    // Ground armour diagram (pnlGround).
    QString LFArm = QStringLiteral("0");
    QString LLArm = QStringLiteral("0");
    QString LRArm = QStringLiteral("0");
    QString LTArm = QStringLiteral("0");
    QString LRearArm = QStringLiteral("0");
    QString LFInt = QStringLiteral("1");
    QString LRInt = QStringLiteral("1");
    QString LLint = QStringLiteral("1");
    QString LRearInt = QStringLiteral("1");
    QString LTInt = QStringLiteral("0");
    // VTOL armour diagram (pnlVTOL): 0 front, 1 right, 2 left, 3 rotor, 4 rear.
    std::array<QString, 5> LArmVTOL = {QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0"),
                                       QStringLiteral("0"), QStringLiteral("0")};
    std::array<QString, 4> LIntVTOL = {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("1"),
                                       QStringLiteral("1")};

    // ---- Window variables ---------------------------------------------------------------------
    int wTonnage = 0;
    bool wSaved = false;
    bool wNoUnload = false;
    int wRatingOffset = 0;
    int wMaxTons = 0;
    int wMaxItems = 0;
    int wItemCount = 0;
    double dblItemTons = 0.0;
    double dblEnergyTons = 0.0;
    double dblTurretTons = 0.0;
    int wEnergyHeat = 0;

    // ---- Controls with handlers: state ----------------------------------------------------------
    const Selector& CmboType() const { return m_type; }
    const Selector& CmboBase() const { return m_base; }
    const Selector& CmboLevel() const { return m_level; }
    const Selector& CmboEng() const { return m_eng; }
    const Selector& CmboArm() const { return m_arm; }
    bool CBoxTurret() const { return m_turret; }
    const QString& TName() const { return m_name; }
    // The window title: always the name.
    const QString& caption() const { return m_name; }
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
    const QList<ListRow>& lvAvail() const { return m_avail; }
    const QList<ListRow>& lvSelected() const { return m_selected; }
    // The selected row of each list, -1 for none.
    int lvAvailIndex() const { return m_availIndex; }
    int lvSelectedIndex() const { return m_selectedIndex; }
    void setLvAvailIndex(int row);
    void setLvSelectedIndex(int row);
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
    // A header click: column 0 sorts by the Name, column n by sub-item n, ascending by text.
    void lvAvail_ColumnClick(int column);
    void lvSelected_ColumnClick(int column);
    void PButSave_Click() { zDoSave(); }

    // ---- Operations (other windows call them by name) -----------------------------------------
    // Fills the sheet of a new design as the new-vehicle command does: under the loading flag
    // the defaults and the Inner Sphere level 1 available list, then the ground diagram; the
    // untouched design counts as saved.
    void loadNewDesign();
    void zLoadUpBasics();
    void zLoadUpSavedBasics(int wTons, int wItms, int wLevel);
    void zSetUpBaseCombos();
    void zSetupLevelSettings(int wLevel);
    void zSetTypeMaxes(int wVhlType);

    void zReCalcGlobalTonnages();
    void zReCalcInternal();
    void zCalcEngineSize();
    void zReCalcPowerAmps();
    void zReCalcTonnage();

    void zReCalcArmor();
    void zReCalcHS();

    int zGetItemCount() const;
    bool zValidateVhl();

    void zReCalcWeapons(bool optvarNoCVReCalc = false);

    void zFillWeaponsAvail(int wLevel, const QString& strType);
    void zAddWeapon();
    void zDeleteWeapon();
    void zClearWeapons();
    // Asks for tons of ammunition for the named weapon (strAmmo: its shots per ton) and adds
    // them to the weapon's one ammunition row. A negative amount takes tons off an existing row
    // but never leaves it at 0 or less; a new row needs more than 0.
    void zAddAmmo(const QString& strName, const QString& strAmmo);
    // Asks for cargo units of half a ton: adds the cargo row, or replaces the units of the one
    // there is. No amount, or one of 0 or less, changes nothing.
    void zAddCargo();

    // Saves the design; false when nothing was written. Until the sheet can reach the open
    // vehicle database it validates the design and writes nothing.
    bool zDoSave();

    // The "Cannot add" message text; the engine and armour choices and adding an item use the
    // first wording of its last line, ammunition and cargo the second.
    enum class LimitWording { ItemOrSelection, AmmoOrCargo };
    static QString cannotAddText(int wMaxItems, LimitWording wording);

private:
    enum class AmmoEnd { Recalculated, NotRecalculated };
    AmmoEnd addAmmo(const QString& strName, const QString& strAmmo);
    void addCargo();
    bool passesItemTest(int count, LimitWording wording);
    void setRatingOffset();
    double armourPointsPerTon() const;
    void stepArmour(QString& label, Spin step, int upperLimit);
    void chooseSelector(Selector& selector, int index);
    void setEngineEntry(int index);
    void setArmourEntry(int index);
    void sortList(QList<ListRow>& rows, int& selectedIndex, int column);

    Selector m_type;
    Selector m_base;
    Selector m_level;
    Selector m_eng;
    Selector m_arm;
    bool m_turret = false;
    QString m_name;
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

    QList<ListRow> m_avail;
    QList<ListRow> m_selected;
    int m_availIndex = -1;
    int m_selectedIndex = -1;
};
