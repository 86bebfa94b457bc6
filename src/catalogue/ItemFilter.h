#pragma once

#include "catalogue/ItemKind.h"
#include "catalogue/ListRow.h"

#include <QList>
#include <QString>

#include <optional>

// Which rows of an equipment list a user looking for an item wants to see: names that contain
// the typed text, letter case aside, of one kind or of every kind. It only hides rows; their
// order and which row is chosen stay with the list.
struct ItemFilter {
    QString text;
    // None for every kind.
    std::optional<ItemKind> kind;

    // True when it hides nothing.
    bool isEmpty() const { return text.isEmpty() && !kind; }
    bool accepts(const ListRow& row) const;

    // The choices of the kind selector in their order: every kind, then each kind on its own.
    static QList<std::optional<ItemKind>> kindChoices();
    // "All" for every kind, else the kind's Type text.
    static QString kindChoiceText(std::optional<ItemKind> kind);

    bool operator==(const ItemFilter& other) const = default;
};
