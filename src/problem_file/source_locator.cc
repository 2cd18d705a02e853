/*
 * Ties a message about a problem file to a line of that file. ReadingMessage picks the line worth
 * showing from a reader's output, using LocationLength to recognise a location. Locator goes from
 * a name to a line: its constructor splits the text into lines without comments, and At, AtBound
 * and MpsBoundsName search those. An index there is the file's line number less one, so comments
 * must not change the count of lines.
 */
#include "problem_file/source_locator.h"

#include <cctype>
#include <cerrno>
#include <cstring>
#include <sstream>

namespace {

// The lines of a file's text with its comments blanked out: an LP file's "\" to the line's end, an MPS
// file's lines that start with "*", a MathProg file's "#" to the line's end and "/* ... */", also over
// several lines.
std::vector<std::string> CodeLines(std::string_view text, ProblemFormat format) {
  std::vector<std::string> lines(1);
  bool in_block = false, in_line_comment = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    std::string& line = lines.back();
    // Line ends come before the block comment test, so a comment over several lines still gives
    // one entry for each line.
    if (c == '\n') {
      if (!line.empty() && line.back() == '\r') line.pop_back();
      lines.emplace_back();
      in_line_comment = false;
      continue;
    }
    if (in_line_comment) continue;
    if (in_block) {
      if (c == '*' && i + 1 < text.size() && text[i + 1] == '/') {
        in_block = false;
        ++i;
      }
      line += ' ';
      continue;
    }
    switch (format) {
      case ProblemFormat::kLp:
        in_line_comment = c == '\\';
        break;
      case ProblemFormat::kMps:
      case ProblemFormat::kFreeMps:
      case ProblemFormat::kFixedMps:
        in_line_comment = c == '*' && line.empty();
        break;
      case ProblemFormat::kMathProg:
        in_line_comment = c == '#';
        if (c == '/' && i + 1 < text.size() && text[i + 1] == '*') {
          in_block = true;
          ++i;
          line += "  ";
          continue;
        }
        break;
    }
    if (!in_line_comment) line += c;
  }
  return lines;
}

}  // namespace

std::size_t LocationLength(const ProblemSource& source, std::string_view line) {
  std::vector<std::string> paths = source.data_paths;
  paths.push_back(source.path);
  for (const std::string& path : paths) {
    if (path.empty() || !line.starts_with(path + ":")) continue;
    const std::size_t digits = path.size() + 1;
    std::size_t end = digits;
    while (end < line.size() && std::isdigit(static_cast<unsigned char>(line[end]))) ++end;
    // For the path "m.lp" and the line "m.lp:12: text", the digits run from 5 to 7 and the result
    // is 9. Without a digit, as in "m.lp: text", it is no location.
    if (end > digits && line.substr(end, 2) == ": ") return end + 2;
  }
  return 0;
}

std::string ReadingMessage(const ProblemSource& source, const std::string& output) {
  std::istringstream lines(output);
  std::string line, last, located;
  while (std::getline(lines, line)) {
    if (line.empty()) continue;
    last = line;
    if (LocationLength(source, line) != 0) located = line;
  }
  if (!located.empty()) {
    // The table drivers say why a table could not be opened on a line of their own, before the error.
    const std::string at = located.substr(0, LocationLength(source, located));
    // The cause is looked for in the whole output, as it may stand on another line than the
    // location.
    if (source.format == ProblemFormat::kMathProg && output.find(std::strerror(EROFS)) != std::string::npos) {
      return at + "a model may not write files";
    }
    if (source.format == ProblemFormat::kMathProg && output.find(kLibraryNotLoaded) != std::string::npos) {
      return at +
             "a model may not read a table of a database (iODBC, MySQL): its driver would load a library";
    }
    return located;
  }
  return source.path + ": " + (last.empty() ? "cannot be read" : last);
}

// The source is kept by reference and must outlive the Locator; the lines are copies of the text.
Locator::Locator(const ProblemSource& source, std::string_view text)
    : source_(source), lines_(CodeLines(text, source.format)) {}

std::string Locator::At(std::string_view name) const {
  if (source_.format == ProblemFormat::kMathProg) name = name.substr(0, name.find('['));
  // An empty name would match at a line's start, so it skips the search and gets no line number.
  for (std::size_t i = 0; i < lines_.size() && !name.empty(); ++i) {
    if (HoldsName(lines_[i], name)) return LineAt(i);
  }
  return source_.path + ": ";
}

std::optional<std::size_t> Locator::BoundLine(std::string_view name) const {
  bool in_bounds = false;
  for (std::size_t i = 0; source_.format != ProblemFormat::kMathProg && i < lines_.size(); ++i) {
    // A section line switches the state and is not itself searched; when StartsBounds gives
    // nothing, the line belongs to the section already open.
    if (const std::optional<bool> bounds = StartsBounds(lines_[i])) {
      in_bounds = *bounds;
    } else if (in_bounds && HoldsName(lines_[i], name)) {
      return i;
    }
  }
  return std::nullopt;
}

std::string Locator::AtBound(std::string_view name) const {
  const std::optional<std::size_t> line = BoundLine(name);
  return line ? LineAt(*line) : At(name);
}

bool Locator::MpsBoundsName(std::string_view name) const {
  return IsMps() && BoundLine(name).has_value();
}

std::string Locator::LineAt(std::size_t index) const {
  return source_.path + ":" + std::to_string(index + 1) + ": ";
}

std::optional<bool> Locator::StartsBounds(const std::string& text) const {
  if (IsMps()) {
    // A header starts in the first column: "RHS" gives false and ends the bounds, while " UP BND
    // x1 4" gives nothing.
    if (text.empty() || std::isspace(static_cast<unsigned char>(text[0]))) return std::nullopt;
    return text.starts_with("BOUNDS");
  }
  // The whole line is compared without blanks and in lower case: " Bounds " matches, "x1 <= 4"
  // becomes "x1<=4" and does not.
  std::string word;
  for (const char c : text) {
    if (!std::isspace(static_cast<unsigned char>(c))) word += static_cast<char>(std::tolower(c));
  }
  if (word == "bounds" || word == "bound") return true;
  for (const char* section :
       {"general", "generals", "gen", "integer", "integers", "binary", "binaries", "bin", "end"}) {
    if (word == section) return false;
  }
  return std::nullopt;
}

bool Locator::InName(char c) const {
  return std::isalnum(static_cast<unsigned char>(c)) || c == '_' ||
         (source_.format != ProblemFormat::kMathProg &&
          std::string_view(".!\"#$%&?@`'{}|~").find(c) != std::string_view::npos);
}

bool Locator::HoldsName(std::string_view line, std::string_view name) const {
  // Both neighbours must lie outside a name. For "x1" in "x10 + x1", the match at 0 fails on the
  // "0" after it, and the search goes on to the one at 6, which ends the line.
  for (std::size_t at = line.find(name); at != std::string_view::npos; at = line.find(name, at + 1)) {
    const std::size_t end = at + name.size();
    if ((at == 0 || !InName(line[at - 1])) && (end == line.size() || !InName(line[end]))) return true;
  }
  return false;
}

bool Locator::IsMps() const {
  return source_.format == ProblemFormat::kMps || source_.format == ProblemFormat::kFreeMps ||
         source_.format == ProblemFormat::kFixedMps;
}
