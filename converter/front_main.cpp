// Tessvik as a lean front: converts nothing itself and hands accepted inputs to tessvik-convert.
#include "run_control.h"

int main(int argc, char** argv) { return RunTessvik(argc, argv, HandOff); }
