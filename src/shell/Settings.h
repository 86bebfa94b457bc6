#pragma once

#include <QPoint>
#include <QString>

class SettingsStore;
class VehicleDb;

// The choices and positions remembered between runs, in the settings store under "Windows",
// "Boot" and "Settings". The store is a file anyone can edit: an entry that is not a number
// where one is read, or a sort key outside "0" to "2", counts as missing and its default is used.
// The application object owns one; the last database and the list's sort order it reads and
// writes are those of the vehicle database it was made with, in the store it was made with.
class Settings {
public:
    Settings(VehicleDb& vehicles, const SettingsStore& store) : m_vehicles(vehicles), m_store(store) {}

    const SettingsStore& store() const { return m_store; }

    // "1" keep window positions; set at start-up and by the options window's OK.
    int wSavePositions() const { return m_savePositions; }
    void setWSavePositions(int value) { m_savePositions = value; }
    // "1" record the last database at shutdown; set at start-up and by the options window's OK.
    int wOpenLast() const { return m_openLast; }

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
    void zStoreOnShutdown(const Position& mainWindow) const;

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
    Position zOptionsPosition(const Position& mainWindow) const;
    Options zReadOptions(Options current) const;
    // OK: writes the Sort, SavePositions and OpenLast entries, takes both options at once,
    // rebuilds the sort order and the vehicle list.
    void zApplyOptions(const Options& options);
    // The options window unloads: its position when positions are kept.
    void zStoreOptionsPosition(const Position& window) const;

private:
    VehicleDb& m_vehicles;
    const SettingsStore& m_store;
    int m_savePositions = 1;
    int m_openLast = 0;
};
