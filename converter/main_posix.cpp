/*
 * Hands the command line straight to RunTessvik, with no setup first.
 */
#include "command_line.h"

int main(int argc, char** argv) { return RunTessvik(argc, argv); }
