#pragma once

#include "catalogue/ListRow.h"
#include "design/DesignSheet.h"
#include "design/Selector.h"
#include "library/NumValue.h"

#include <QList>
#include <QString>

#include <optional>
#include <variant>

// One figure of a design as read from its sheet: a read-out, a text, a flag, a window
// variable, a selector whole (entries, entry shown, entry accepted) or the carried rows.
using FigureValue = std::variant<NumValue, QString, bool, int, double, Selector, QList<ListRow>>;

// One row of the table of a design's figures. The design window builds its value rows from
// the table, undo compares designs through it and the command line prints and writes JSON
// from it, so a new figure is one row here and every one of them sees it.
struct DesignFigure {
    // Where the design window shows the figure; State is not shown but is part of the design.
    enum class Place { State, General, Speed, Armour, Tonnage, GroundDiagram, VtolDiagram };
    // For which designs the command line shows it.
    enum class For { Every, Ground, GroundWithTurret, Vtol, None };

    QString key;                   // JSON name; unique among the figures shown for one design
    const char* control = nullptr; // the window control's objectName, unique in the table
    QString caption;               // the window's caption (without its colon) and the command line's label
    QString unit;                  // what the number counts, when the caption does not say it
    Place place = Place::State;
    For shownFor = For::None;
    FigureValue (*read)(const DesignSheet&) = nullptr;
    // Stepped by arrows (their control's name and the sheet's handler), or chosen from a list,
    // in the window.
    struct Arrows {
        const char* name = nullptr;
        void (DesignSheet::*step)(DesignSheet::Spin) = nullptr;
    };
    Arrows arrows;
    void (DesignSheet::*choose)(int) = nullptr;
    // The text the command line shows where it differs from the window's ("yes" for a flag).
    QString (*commandLineText)(const DesignSheet&) = nullptr;

    // The figure as the window shows it: a read-out's text, a selector's entry, a flag as
    // "yes" or "no".
    QString text(const DesignSheet& sheet) const;
    // The number of a read-out or window variable; none for texts, flags and lists.
    std::optional<double> number(const DesignSheet& sheet) const;
    bool shownOnCommandLine(const DesignSheet& sheet) const;
};

namespace DesignFigures {

// Every figure of a design, in the window's order: general, speed, armour, tonnage, the two
// armour diagrams, then the state the window does not show.
const QList<DesignFigure>& all();
// The row of a control; null for a control that shows no figure.
const DesignFigure* byControl(const QString& control);
// The controls whose figures differ between two sheets, in table order.
QStringList differences(const DesignSheet& a, const DesignSheet& b);

} // namespace DesignFigures
