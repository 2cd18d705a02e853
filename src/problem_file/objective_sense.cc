/*
 * Scans the MPS text line by line for the first line that begins with OBJSENSE and matches the
 * word after it, or on the line below, to a direction. Bytes are overwritten in place, never
 * inserted or removed, so the text keeps its length.
 */
#include "problem_file/objective_sense.h"

#include <string_view>

namespace {

// Upper case only; an empty word also gives nothing.
std::optional<bool> SenseNamed(std::string_view word) {
  if (word == "MAX" || word == "MAXIMIZE" || word == "MAXIMISE") return true;
  if (word == "MIN" || word == "MINIMIZE" || word == "MINIMISE") return false;
  return std::nullopt;
}

// The words of a line, blanks and tabs apart, without its line end.
std::string_view Trimmed(std::string_view line) {
  // The '\r' is cut too, so "MAX\r" from a CRLF file still matches.
  const std::size_t first = line.find_first_not_of(" \t\r");
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

std::optional<bool> TakeObjectiveSense(std::string& mps) {
  for (std::size_t start = 0; start < mps.size();) {
    std::size_t end = mps.find('\n', start);
    if (end == std::string::npos) end = mps.size();
    const std::string_view line = std::string_view(mps).substr(start, end - start);
    if (!line.starts_with("OBJSENSE")) {
      start = end + 1;
      continue;
    }
    // "OBJSENSE MAX" on one line, or the word on the next line, which begins with a blank.
    const std::string_view rest = Trimmed(line.substr(8));
    // A non-empty rest means line[8] exists; OBJSENSEMAX stops the search here.
    if (!rest.empty() && line[8] != ' ' && line[8] != '\t') return std::nullopt;
    if (!rest.empty()) {
      const std::optional<bool> sense = SenseNamed(rest);
      if (sense) mps[start] = '*';
      return sense;
    }
    const std::size_t next = end + 1;
    // A line starting in its first column, such as ROWS, is not taken as the word.
    if (next >= mps.size() || (mps[next] != ' ' && mps[next] != '\t')) return std::nullopt;
    std::size_t next_end = mps.find('\n', next);
    if (next_end == std::string::npos) next_end = mps.size();
    const std::optional<bool> sense =
        SenseNamed(Trimmed(std::string_view(mps).substr(next, next_end - next)));
    // Returning before either '*' is written leaves the text unchanged for an unknown word.
    if (!sense) return std::nullopt;
    mps[start] = '*';
    mps[next] = '*';
    return sense;
  }
  return std::nullopt;
}
