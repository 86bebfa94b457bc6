#pragma once

#include "catalogue/ItemKind.h"
#include "catalogue/ListRow.h"

#include <QList>
#include <QString>
#include <QStringView>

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
    // The same for a long list filtered letter by letter, which folds its names once: the
    // row's name and the filter's text as folded() gives them.
    bool accepts(const ListRow& row, QStringView foldedName, QStringView foldedText) const;
    // True when every row this filter accepts, wider accepts too: a letter typed after the text
    // of wider, or a kind chosen where wider took every kind. A long list then asks only about
    // the rows wider let through.
    bool narrows(const ItemFilter& wider) const;

    // A text with its letter case taken away, as names and the typed text are compared.
    static QString folded(const QString& text) { return text.toCaseFolded(); }

    // The choices of the kind selector in their order: every kind, then each kind on its own.
    static QList<std::optional<ItemKind>> kindChoices();
    // "All" for every kind, else the kind's Type text.
    static QString kindChoiceText(std::optional<ItemKind> kind);

    bool operator==(const ItemFilter& other) const = default;
};
