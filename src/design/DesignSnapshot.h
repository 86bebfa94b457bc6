#pragma once

#include "design/DesignSheet.h"

#include <QString>

// One design sheet as it stood at a moment, for undo. It keeps everything but the rows of the
// available list, which are the catalogue's: they are rebuilt from the level and base they were
// filled for, so a snapshot costs memory in proportion to the design alone. The carried list
// shares its rows with the sheet until either changes.
class DesignSnapshot {
public:
    explicit DesignSnapshot(const DesignSheet& sheet);

    bool sameDesign(const DesignSheet& sheet) const { return m_sheet.sameDesign(sheet); }
    bool sameDesign(const DesignSnapshot& other) const { return m_sheet.sameDesign(other.m_sheet); }

private:
    friend class DesignSheet;

    DesignSheet m_sheet;
    // The selected row of the available list, by its item text and its place.
    QString m_availSelectedName;
    int m_availSelected = -1;
};
