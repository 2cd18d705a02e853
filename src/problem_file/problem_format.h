#pragma once

#include <optional>
#include <string_view>

// The problem file formats that GLPK reads and the program takes. kMps is read as free MPS and, when that
// fails, as fixed MPS; kFreeMps and kFixedMps are read as the one they name.
enum class ProblemFormat { kLp, kMps, kFreeMps, kFixedMps, kMathProg };

// The format of a --format value: "lp" (CPLEX LP), "mps" (free MPS, else fixed MPS), "freemps",
// "fixedmps", "mod" (a GNU MathProg model).
std::optional<ProblemFormat> FormatNamed(std::string_view name);
// The format told by a file name's extension in any case, .lp, .mps or .mod, also with .gz after it (GLPK
// reads a gzip file), or nothing.
std::optional<ProblemFormat> FormatOfFileName(std::string_view path);
