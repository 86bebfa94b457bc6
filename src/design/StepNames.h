#pragma once

#include <QString>

class DesignSheet;

// What Undo and Redo call a step: the name of the user action that made it, in the window's own
// words. An action on an item names the item ("Add Medium Laser", "Delete LRM 10"); an action
// on a read-out or selector names its caption ("Tonnage", "Armor Front", "Engine"); the buttons
// name themselves ("Add-A-Ton", "Reset"). A control with more than one action names the one
// that is not its own name by the handler's ("lvSelected_ColumnClick").
namespace StepNames {

// The name of the action the control is about to run on sheet, taken before it runs, while the
// rows it acts on are still selected; empty for a control that names no step.
QString name(const DesignSheet& sheet, const QString& control);

} // namespace StepNames
