#pragma once

#include "console/console.h"

// Shown once the problem is in canonical form, before the first basis: a blinking request to wait and the
// name of the report file. Nothing is written to the console after it; it stays visible after the run.
void ShowWaitScreen(Console& console);
