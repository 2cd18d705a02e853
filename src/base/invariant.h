#pragma once

#include <string_view>

// A table that breaks an invariant of the method is a fault of the program, not of the problem typed: like
// the index checks of the tables, it aborts with a message instead of guessing (the terminal's handler of
// the abort signal restores the terminal first).
[[noreturn]] void FailInvariant(std::string_view what);
