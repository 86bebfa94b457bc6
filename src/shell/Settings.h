#pragma once

#include <QPoint>
#include <QString>

// The choices and positions remembered between runs, in the settings store under "Windows",
// "Boot" and "Settings". The store is a file anyone can edit: an entry that is not a number
// where one is read, or a sort key outside "0" to "2", counts as missing and its default is used.
namespace Settings {

// "1" keep window positions; set at start-up and by the options window's OK.
int wSavePositions();
void setWSavePositions(int value);
// "1" record the last database at shutdown; set at start-up and by the options window's OK.
int wOpenLast();

// A window position in twips (x = left, y = top).
struct Position {
    int top = 0;
    int left = 0;
};

// zReadINI of the main window (start-up): the main window's position, the last database, both
// flags and the sort order of the list.
Position zReadINI();
// Rebuilds the sort order of the list from the Sort entry.
void zUpdateSort();
// Shutdown: the main window's position when positions are kept; the last database when the
// option says so, and otherwise no last database, so that the next start opens the default.
void zStoreOnShutdown(const Position& mainWindow);

// The options window's controls.
struct Options {
    int firstKey = 0; // 0 Name, 1 Tonnage, 2 Type
    int secondKey = 0;
    bool firstAscending = true;
    bool secondAscending = true;
    bool openLast = false;
    bool savePositions = true;
};
// zReadINI of the options window: its position (100 twips right and below the main window
// without an entry) and the controls loaded from the store over their current state.
Position zOptionsPosition(const Position& mainWindow);
Options zReadOptions(Options current);
// OK: writes the Sort, SavePositions and OpenLast entries, takes both options at once,
// rebuilds the sort order and the vehicle list.
void zApplyOptions(const Options& options);
// The options window unloads: its position when positions are kept.
void zStoreOptionsPosition(const Position& window);

} // namespace Settings
