#pragma once

// The program run from a shell with arguments: no window, no display, no settings; results on
// standard output, messages on standard error. Returns the exit status (ExitCode).
int zCommandLineMain(int argc, char* argv[]);
