/*
 * Raises the sheet's loading flag for the guard's lifetime and clears it on destruction.
 */
#include "design/LoadingScope.h"

#include "design/DesignSheet.h"

LoadingScope::LoadingScope(DesignSheet& sheet) : m_sheet(sheet) {
    m_sheet.m_loading = true;
}

LoadingScope::~LoadingScope() {
    m_sheet.m_loading = false;
}
