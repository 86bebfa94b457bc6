#pragma once

#include <QString>

class UserInterface;

// Program-wide values: the folder that holds the program (the weapon data, the default vehicle
// database and the log live there) and the user interface the core talks through. The
// application sets both at start; tests point them at a temporary folder and a scripted fake.
namespace Program {

void setFolder(const QString& folder);
const QString& folder();

// Joins the program folder and a file name.
QString pathInFolder(const QString& fileName);

void setUserInterface(UserInterface* ui);
UserInterface& ui();

// "Thrennakor", the registered-trademark sign and " Vehicle Kestrum".
QString applicationTitle();

} // namespace Program
