#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "problem_file/problem_reader.h"

// The length of "FILE:LINE: " at the start of `line` for one of the source's files, or 0.
std::size_t LocationLength(const ProblemSource& source, std::string_view line);

// What GLPK's database table drivers (iODBC, MySQL) say when their library is not loaded, as in the reader
// it never is.
inline constexpr std::string_view kLibraryNotLoaded = "unable to open library ";

// GLPK's message of a file that does not read: its last line "FILE:LINE: message" about one of the files
// (the error that stopped it; warnings come before), otherwise its last line. A file that the model
// tried to open to write was refused by the confinement (EROFS), and a database table: the message says so
// at the statement's line.
std::string ReadingMessage(const ProblemSource& source, const std::string& output);

// Where a variable or row first stands in the file: "FILE:LINE: " at the first line that holds its name
// (a MathProg name without its subscript) outside a comment, or "FILE: " when none does. The file's text
// is the one read once, in memory.
class Locator {
 public:
  Locator(const ProblemSource& source, std::string_view text);

  std::string At(std::string_view name) const;

  // Where a variable's bound is stated: its line in the bounds section of an LP or MPS file, otherwise
  // where it first stands (a MathProg variable's bounds stand in its declaration).
  std::string AtBound(std::string_view name) const;
  // Whether the bounds section of an MPS file names the variable.
  bool MpsBoundsName(std::string_view name) const;
  bool IsMps() const;

 private:
  std::optional<std::size_t> BoundLine(std::string_view name) const;
  std::string LineAt(std::size_t index) const;
  // For a line that starts a section: whether it is the bounds section.
  std::optional<bool> StartsBounds(const std::string& text) const;
  // A MathProg name is letters, digits and underscores; an LP or MPS name may hold more.
  bool InName(char c) const;
  bool HoldsName(std::string_view line, std::string_view name) const;

  const ProblemSource& source_;
  std::vector<std::string> lines_;
};
