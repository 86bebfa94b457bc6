#include "design/DesignSheet.h"

#include "catalogue/AvailableList.h"
#include "design/DesignSnapshot.h"

#include <tuple>
#include <utility>

namespace {

// The fields that make up the design, in one place so that a new field is compared and
// restored alike: restore() copies the whole sheet and keeps only what is listed as view state.
// wItemCount is left out: it is the count the last item test saw, which a refused addition
// brings up to date without changing the design, and the next test counts afresh anyway.
auto designFields(const DesignSheet& s) {
    return std::make_tuple(
        s.LTons(), s.LInternal(), s.LCruise(), s.LFlank(), s.LEngTons(), s.LHS(), s.LHSTons(), s.LTurTons(),
        s.LArm(), s.LArmTons(), s.LControls(), s.LPowerAmp(), s.LLiftEQ(), s.LActualTons(), s.LFreeTons(),
        s.LFArm(), s.LLArm(), s.LRArm(), s.LTArm(), s.LRearArm(), s.LFInt(), s.LRInt(), s.LLint(),
        s.LRearInt(), s.LTInt(), s.wTonnage(), s.wRatingOffset(), s.wMaxTons(), s.wMaxItems(),
        s.dblItemTons(), s.dblEnergyTons(), s.dblTurretTons(), s.wEnergyHeat(), s.CmboType(), s.CmboBase(),
        s.CmboLevel(), s.CmboEng(), s.CmboArm(), s.CBoxTurret(), s.TName(), s.CBoxTurretVisible(),
        s.pnlGroundVisible(), s.pnlVTOLVisible(), s.PButAddATonVisible(), s.lvSelected());
}

} // namespace

bool DesignSheet::sameDesign(const DesignSheet& other) const {
    if (designFields(*this) != designFields(other)) return false;
    for (int i = 0; i < kVtolArmourLabels; ++i)
        if (!(LArmVTOL(i) == other.LArmVTOL(i))) return false;
    for (int i = 0; i < kVtolInternalLabels; ++i)
        if (!(LIntVTOL(i) == other.LIntVTOL(i))) return false;
    return m_availLevel == other.m_availLevel && m_availBase == other.m_availBase;
}

void DesignSheet::restore(const DesignSnapshot& snapshot) {
    const DesignSheet& from = snapshot.m_sheet;
    // How the user looks at the design stays as it is now.
    const int tab = m_tab;
    const bool belowTabButtons = m_belowTabButtonsVisible;
    const bool saved = m_saved;
    const bool noUnload = m_noUnload;
    StoredPlace place = std::move(m_storedPlace);
    RowList avail = std::move(m_avail);
    const bool sameCatalogue = m_availLevel == from.m_availLevel && m_availBase == from.m_availBase;

    *this = from;
    m_tab = tab;
    m_belowTabButtonsVisible = belowTabButtons;
    m_saved = saved;
    m_noUnload = noUnload;
    m_storedPlace = std::move(place);
    m_nameFocusRequested = false;
    m_rebuildingLists = false;

    if (sameCatalogue) {
        m_avail = std::move(avail);
    } else {
        const ListOrder::Direction direction = avail.sortDirection();
        const int column = avail.sortColumn();
        m_avail.setRows(AvailableList::build(m_availLevel, m_availBase).rows);
        // The list keeps the order the user chose for it.
        if (column >= 0) m_avail.sortBy(column, direction);
    }
    const int at = snapshot.m_availSelected;
    if (at >= 0 && at < m_avail.size() && m_avail.at(at).name() == snapshot.m_availSelectedName)
        m_avail.select(at);
    else
        m_avail.select(snapshot.m_availSelectedName.isNull() ? -1
                                                             : m_avail.indexOf(snapshot.m_availSelectedName));
}
