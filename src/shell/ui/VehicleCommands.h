#pragma once

#include <QString>

class frmTool;

// The main window's commands on vehicle databases and the options, and what the main window
// does for them at start and at shutdown: kept here so the main window only forwards to them.
namespace VehicleCommands {

// Connects the open vehicle database to the main window: the caption and the design windows
// that retrieval opens at the main window's cascade.
void attach(frmTool& tool);
void detach(frmTool& tool);

// Runs the command of a toolbar key or menu entry name when it is one of these; false when the
// name is another command.
bool run(const QString& name, frmTool& tool);

// The options window, shown modally.
void showOptions(frmTool& tool);

// Shutdown steps that store the main window's position and the last database, as the options
// say. Failures are passed over: the shutdown goes on.
void storeOnShutdown(frmTool& tool);

} // namespace VehicleCommands
