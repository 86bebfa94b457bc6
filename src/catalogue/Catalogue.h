#pragma once

#include "catalogue/CatalogueRow.h"

// The weapon catalogue of one run: the tables of the weapon data file by technology base, and
// whether loading them failed. The application object owns one, loads it at start-up
// (WeaponData::zLoadWeaponData) and hands it to every design it makes, which fills its
// available list from it; a test fills one of its own.
struct Catalogue {
    CatalogueTable astrClanWpns;
    CatalogueTable astrISWpns;
    CatalogueTable astrCustomWpns;
    // Set when the weapon data file is missing, cannot be read, or is damaged, uncertified or
    // not in the catalogue's forms; start-up then ends the program. Never cleared by loading.
    bool wWeapDataFailed = false;

    // Empties the tables; the failure mark stays.
    void clearTables() {
        astrClanWpns.clear();
        astrISWpns.clear();
        astrCustomWpns.clear();
    }
};
