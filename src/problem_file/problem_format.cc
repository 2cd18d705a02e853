#include "problem_file/problem_format.h"

std::optional<ProblemFormat> FormatNamed(std::string_view name) {
  if (name == "lp") return ProblemFormat::kLp;
  if (name == "mps") return ProblemFormat::kMps;
  if (name == "mod") return ProblemFormat::kMathProg;
  return std::nullopt;
}

std::optional<ProblemFormat> FormatOfFileName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  const std::string_view name = path.substr(slash == std::string_view::npos ? 0 : slash + 1);
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || dot == 0) return std::nullopt;
  return FormatNamed(name.substr(dot + 1));
}
