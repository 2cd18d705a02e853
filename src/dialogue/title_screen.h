#pragma once

#include "console/console.h"

// The title screen: a shaded field and on it a framed box with a drop shadow naming the course project,
// its topic, its author and the supervisor. Waits for any key, then leaves the whole screen as the window,
// white on black (the black in the terminal's own background colour), cleared, the cursor in the top-left
// corner.
void ShowTitle(Console& console);
