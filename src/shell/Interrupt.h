#pragma once

// Ctrl-C (and a polite kill) during a run without windows: the first one is noted and the run
// stops at the next safe point, discarding the file it was writing; a second one ends the
// program at once in the usual way.
namespace Interrupt {
void install();
bool requested();
// For tests: behave as if Ctrl-C had been pressed, or forget that it was.
void request();
void reset();
} // namespace Interrupt
