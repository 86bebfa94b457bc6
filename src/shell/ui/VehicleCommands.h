#pragma once

#include <QString>

class frmTool;

// What the main window does for the vehicle database and the options at start and at shutdown,
// and the options window its commands show: kept here so the main window only forwards to them.
namespace VehicleCommands {

// Connects the open vehicle database to the main window: the caption and the design windows
// that retrieval opens at the main window's cascade.
void attach(frmTool& tool);
void detach(frmTool& tool);

// The options window, shown modally.
void showOptions(frmTool& tool);

// Shutdown steps that store the main window's position and the last database, as the options
// say. Failures are passed over: the shutdown goes on.
void storeOnShutdown(frmTool& tool);

} // namespace VehicleCommands
