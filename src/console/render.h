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
// on the line above it, and the screen's lines above that: its first ones, or those around the cursor when
// it stands lower; its columns from the first, or from where the cursor's field is in view (the last line
// always from its first). A view that
// moves with the cursor is drawn anew.
std::string RenderScreen(const Screen* shown, const Screen& screen, TerminalSize size);

// The terminal's line that shows `screen_line` of `screen`.
int TerminalLineOf(const Screen& screen, TerminalSize size, int screen_line);
// The line of the small terminal's notice, or 0 on a terminal of the screen's size.
int NoticeLine(TerminalSize size);

// The SGR sequence of an attribute, from a reset: light grey on black is "\x1b[0;37;40m".
std::string AttributeSequence(unsigned char attribute);

inline constexpr const char* kSmallTerminalNotice = "Окно терминала меньше 80 × 25: часть экрана не видна";
