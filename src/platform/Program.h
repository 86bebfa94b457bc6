#pragma once

#include <QString>

class UserInterface;

// Program-wide values: the folder that holds what ships with the program (the weapon data), the
// user's data folder (the default vehicle database and the log) and the user interface the core
// talks through. The application sets them at start; tests point them at temporary folders and
// a scripted fake.
namespace Program {

void setFolder(const QString& folder);
const QString& folder();

// Joins the program folder and a file name.
QString pathInFolder(const QString& fileName);

// The folder for what the user makes, so that a rebuild or an update of the program never
// touches it. Until one is set it is the program folder, as it was before there was one: a test
// that runs in one temporary folder sets only that.
void setDataFolder(const QString& folder);
QString dataFolder();
QString pathInDataFolder(const QString& fileName);

void setUserInterface(UserInterface* ui);
UserInterface& ui();

// "Thrennakor", the registered-trademark sign and " Vehicle Kestrum".
QString applicationTitle();

} // namespace Program
