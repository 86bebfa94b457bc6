#pragma once

class Application;
class DesignSheet;

// Designs side by side in a comparison window: the designs are read from the open vehicle
// database as the user chooses them in the vehicle list (several at once), filled into sheets
// without windows as opening fills them, and each column can open its design in a design
// window. Failures are reported by the guard of the command that asked.
namespace CompareDesigns {

// File › Compare Designs…: two or more designs chosen in the vehicle list.
void fromList(Application& app);

// A design window's "Co&mpare...": the design as it stands, unsaved changes and all, first,
// beside the designs chosen in the vehicle list.
void withOpenDesign(Application& app, const DesignSheet& sheet);

} // namespace CompareDesigns
