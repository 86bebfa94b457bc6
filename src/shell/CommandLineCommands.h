#pragma once

#include "shell/CommandLine.h"

#include <cstdio>

struct Catalogue;
class UserInterface;

// The commands of a run without windows, on the loaded weapon data (catalogue) read from programFolder.
// Results go to out, problems to standard error (through the console interface and its log); each returns
// its exit status.
namespace CommandLineCommands {
int run(const CommandLine& line, std::FILE* out, const Catalogue& catalogue, UserInterface& console,
        const QString& programFolder);
}
