#pragma once

#include "vehicledb/StoredDesign.h"

#include <optional>

// File › Export Designs… and File › Import Designs…: design files from the window. The file
// dialogs and every question go through the program's user interface; the designs are read from
// and stored into the open vehicle database of vehicles.
struct Catalogue;
class VehicleDb;

namespace DesignFileCommands {

// The stored designs the user chooses together in the vehicle list, in its order; none after
// Cancel, or, after a box that says so, when the open database holds no designs.
QList<StoredDesign> chosenDesigns(VehicleDb& vehicles);

// Writes the open design, or else the designs chosen together in the vehicle list, to one design
// file the user names; a file that exists is written over only when the user says so.
void exportDesigns(VehicleDb& vehicles, const std::optional<StoredDesign>& openDesign);

// Reads a design file the user chooses, checked whole, and saves each design into the open
// database, asking before it overwrites a design of the same name and base as saving does.
// A refused file is named in one box, with the design and the field, and nothing is stored.
void importDesigns(VehicleDb& vehicles, const Catalogue& catalogue);

} // namespace DesignFileCommands
