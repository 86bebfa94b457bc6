#pragma once

#include "catalogue/ListRow.h"
#include "reports/RecordSheet.h"

#include <QString>

#include <optional>

class DesignSheet;

// The operations that fill a record sheet from a design: what "&Print Preview" does before the
// window is shown. They read the design; the one thing they change in it is the order of its
// selected list, which the preview sorts by name and the design window shows sorted from then on.

// Validates the design (its own message when it fails, and then no sheet) and fills the sheet of
// its kind: vehicle data, internal structure, armour, weapons block, window height and the
// critical hit results. Armour beyond a print limit is reported and printed as the limit.
std::optional<RecordSheet> zBuildRecordSheet(DesignSheet& design);

// The armour pip arrays. form is "VTOL" for the VTOL sheet; any other text fills a ground sheet.
void zPrintArmor(const DesignSheet& design, RecordSheet& sheet, const QString& form);

// The weapons block, after sorting the design's selected list by name.
void zPrintWeapons(DesignSheet& design, RecordSheet& sheet);
// The weapons block of rows in the order given.
void fillWeaponsBlock(RecordSheet& sheet, const QList<ListRow>& rows);

// The top of row r of the weapons block.
constexpr int blockRowTop(int row) {
    return 7560 + 240 * row;
}
