#pragma once

#include "shell/CommandLine.h"

#include <cstdio>

struct Catalogue;

// The commands of a run without windows, on the loaded weapon data (catalogue). Results go to out, problems
// to standard error (through the user interface and the log); each returns its exit status.
namespace CommandLineCommands {
int run(const CommandLine& line, std::FILE* out, const Catalogue& catalogue);
}
