#pragma once
// The converter's entry point: one start converts one application file.

// Runs the whole sequence on the given command line and returns the process exit status.
int RunTessvik(int argc, char** argv);
