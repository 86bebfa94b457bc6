#pragma once

#include <QString>

// What is the same for every run of the program.
namespace Program {

// "Thrennakor", the registered-trademark sign and " Vehicle Kestrum".
QString applicationTitle();

} // namespace Program
