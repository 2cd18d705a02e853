#pragma once

#include <string>

// The program's few options. Without any it runs the dialogue; the report's encoding and whether the page
// is written are what an option changes in a run.
struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kUsageError };
  Action action = Action::kRun;
  bool utf8_report = false;  // --utf8: the report in UTF-8 with LF line ends
  bool html_page = true;     // off by --no-html: no page beside the report
  std::string wrong;         // the first argument that is no option, for kUsageError
};

// --help wins over --version, and both over a run; any argument that is no option is a usage error.
CommandLine ParseCommandLine(int argc, const char* const* argv);

inline constexpr int kUsageErrorStatus = 2;
inline constexpr const char* kVersionText = "simplex 1.0\n";
// What --help prints, and a usage error after its first line.
extern const char* const kUsageText;
