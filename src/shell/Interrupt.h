#pragma once

// Ctrl-C (SIGINT) and a polite kill (SIGTERM) during a run without windows: the first one is
// noted and the run stops at the next safe point, discarding the file it was writing; a second
// one ends the program at once in the usual way.
namespace Interrupt {
void install();
bool requested();
// The exit status of a run stopped by it, 128 and the signal's number as shells report it.
int exitStatus();
// For tests: behave as if the signal had come, or forget that it did.
void request(int signal);
void reset();
} // namespace Interrupt
