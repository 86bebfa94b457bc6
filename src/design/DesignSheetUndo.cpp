#include "design/DesignSheet.h"

#include "catalogue/AvailableList.h"
#include "design/DesignFigures.h"
#include "design/DesignSnapshot.h"

#include <utility>

bool DesignSheet::sameDesign(const DesignSheet& other) const {
    // Every figure of the table, whether the window shows it or not; the catalogue the
    // available list was filled for is no figure, but a change of it is a step.
    for (const DesignFigure& figure : DesignFigures::all())
        if (!(figure.read(*this) == figure.read(other))) return false;
    return m_availLevel == other.m_availLevel && m_availBase == other.m_availBase;
}

void DesignSheet::restore(const DesignSnapshot& snapshot) {
    const DesignSheet& from = snapshot.m_sheet;
    // How the user looks at the design stays as it is now.
    DesignServices* services = m_services;
    const int tab = m_tab;
    const bool belowTabButtons = m_belowTabButtonsVisible;
    const bool saved = m_saved;
    const bool noUnload = m_noUnload;
    StoredPlace place = std::move(m_storedPlace);
    RowList avail = std::move(m_avail);
    const bool sameCatalogue = m_availLevel == from.m_availLevel && m_availBase == from.m_availBase;

    *this = from;
    m_services = services;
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
        m_avail.setRows(AvailableList::build(m_availLevel, m_availBase, *m_catalogue).rows);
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
