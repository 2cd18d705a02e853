#pragma once

#include <optional>
#include <string_view>

// The problem file formats that GLPK reads and the program takes.
enum class ProblemFormat { kLp, kMps, kMathProg };

// The format of a --format value: "lp" (CPLEX LP), "mps" (free MPS), "mod" (a GNU MathProg model).
std::optional<ProblemFormat> FormatNamed(std::string_view name);
// The format told by a file name's extension, .lp, .mps or .mod, or nothing.
std::optional<ProblemFormat> FormatOfFileName(std::string_view path);
