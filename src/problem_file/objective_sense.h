#pragma once

#include <optional>
#include <string>

// GLPK's MPS readers refuse the OBJSENSE section, which other solvers' MPS files carry for a maximum. It is
// taken here from the bytes GLPK is to read (the file itself is never written): "OBJSENSE" on a line of
// its own with "MAX", "MAXIMIZE", "MIN" or "MINIMIZE" on the next, or "OBJSENSE MAX" on one line (the free
// MPS form). Its lines become comment lines, so that GLPK's line numbers stay the file's. The direction it
// names (true for a maximum), or nothing without such a section; a section with another word is left for
// GLPK to refuse.
std::optional<bool> TakeObjectiveSense(std::string& mps);
