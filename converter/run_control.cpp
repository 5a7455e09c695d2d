// Placeholder until run control lands.
#include "run_control.h"

int RunTessvik(int, char**) { return 0; }
