#pragma once

#include <string>
#include <string_view>

// Text that came from outside (a file's name, a model's output) as it may be shown on a terminal: every
// control character, which a terminal would obey (a title set, the screen cleared), is written as an
// escape in C's form ("\e", "\a", "\x9b"), and so is a byte that is not part of valid UTF-8, so that
// nothing in the text reaches the terminal as a command; a bidirectional control, which would reorder what
// follows it, is written as "\u202e". With `line_ends`, line ends and tabs stay as
// they are (a model's printed lines).
std::string ShownText(std::string_view text, bool line_ends = false);
