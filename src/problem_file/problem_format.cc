/*
 * Tells a problem file's format from a word or from a path's extension, which is reduced to such a
 * word and looked up the same way.
 */
#include "problem_file/problem_format.h"

#include <cctype>
#include <string>

std::optional<ProblemFormat> FormatNamed(std::string_view name) {
  if (name == "lp") return ProblemFormat::kLp;
  if (name == "mps") return ProblemFormat::kMps;
  if (name == "freemps") return ProblemFormat::kFreeMps;
  if (name == "fixedmps") return ProblemFormat::kFixedMps;
  if (name == "mod") return ProblemFormat::kMathProg;
  return std::nullopt;
}

std::optional<ProblemFormat> FormatOfFileName(std::string_view path) {
  const std::size_t slash = path.rfind('/');
  std::string name(path.substr(slash == std::string_view::npos ? 0 : slash + 1));
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (name.ends_with(".gz")) name.resize(name.size() - 3);
  const std::size_t dot = name.rfind('.');
  // A name that only starts with a dot has no extension: ".lp" gives nothing, while "dir/A.LP.gz"
  // has become "a.lp" by here and gives kLp.
  if (dot == std::string::npos || dot == 0) return std::nullopt;
  const std::string extension = name.substr(dot + 1);
  // Only the extensions of a file: "freemps" and "fixedmps" are names of --format.
  if (extension != "lp" && extension != "mps" && extension != "mod") return std::nullopt;
  return FormatNamed(extension);
}
