#pragma once

#include "catalogue/ListRow.h"

#include <QString>

#include <optional>

// One row of the selected list other than ammunition, as a design is stored: the item's name,
// where it is mounted and, for the cargo row only, its tons, which are the user's own.
struct StoredItem {
    QString name;
    QString location;
    std::optional<ListCell> cargoTons;

    bool operator==(const StoredItem& other) const = default;
};

// One ammunition row as a design is stored: its name, tons and shots, each text as written.
struct StoredAmmo {
    QString name;
    ListCell tons;
    ListCell shots;

    bool operator==(const StoredAmmo& other) const = default;
};
