/*
 * Copies the sheet, keeps the available selection by place and name, then empties that list.
 */
#include "design/DesignSnapshot.h"

DesignSnapshot::DesignSnapshot(const DesignSheet& sheet) : m_sheet(sheet) {
    m_availSelected = sheet.lvAvailIndex();
    if (m_availSelected >= 0) m_availSelectedName = sheet.m_avail.at(m_availSelected).name();
    m_sheet.m_avail.clear();
}
