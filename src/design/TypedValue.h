#pragma once

#include <QString>

class DesignSheet;
struct DesignFigure;

// A number typed into a read-out that has step arrows (tonnage, cruising speed, the armour of a
// location). The read-out's own step rule runs as often as it takes to reach the number, so a
// typed value obeys exactly the rules that the arrows do, and thirty armour points are one entry
// rather than thirty clicks.
namespace TypedValue {

// The numbers a read-out takes from the keyboard: whole numbers from 0 to this. No read-out
// reaches further by its steps, and the bound keeps every entry a few thousand steps at most.
constexpr int kLargest = 9999;
// A longer text is refused without being read.
constexpr int kLongestText = 32;

enum class Outcome {
    Reached,    // the read-out shows the typed number (also when it showed it already)
    Between,    // the number lies between two steps: stopped at the step before it
    Refused,    // a step on the way was refused by the rules: stopped before it
    NotANumber, // not a whole number from 0 to kLargest: nothing changed
};

struct Result {
    Outcome outcome = Outcome::NotANumber;
    int steps = 0; // the steps taken
};

// Steps figure (a row with arrows) of sheet towards the number typed as text, one step at a time,
// and stops at the number, before the first step that would go past it, or before the first step
// that does not move the read-out towards it (a step the rules refuse). Whatever was not reached
// is said in one message box titled with the figure's caption; a number reached says nothing.
Result stepTo(DesignSheet& sheet, const DesignFigure& figure, const QString& text);

} // namespace TypedValue
