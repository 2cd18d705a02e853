#pragma once

#include <string>

#include "console/screen.h"

// The size of the terminal the screen is shown on, in cells.
struct TerminalSize {
  int columns = kScreenWidth;
  int lines = kScreenHeight;
};

// The bytes that bring a terminal from showing `shown` (nothing known when null: everything is drawn on a
// cleared terminal) to showing `screen`, its cursor included. Characters go out as UTF-8; PC colours
// become the terminal's basic colours (SGR 30-37 and their bright forms 90-97 for the text, 40-47 for the
// background, 5 for blink), every cell with both of its own, never the terminal's default ones: the screen
// looks the same on a dark and on a light theme. What lies beyond a terminal smaller than the screen is
// left out, and a notice says so (drawn with everything, and left alone by the renderings that follow):
// the terminal's last line shows the screen's last, where messages and requests stand, the notice stands
// on the line above it, and the screen's first lines above that.
std::string RenderScreen(const Screen* shown, const Screen& screen, TerminalSize size);

// The SGR sequence of an attribute, from a reset: light grey on black is "\x1b[0;37;40m".
std::string AttributeSequence(unsigned char attribute);

inline constexpr const char* kSmallTerminalNotice = "Окно терминала меньше 80 × 25: часть экрана не видна";
