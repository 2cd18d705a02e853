#pragma once

#include <string>

#include "model/integer_method.h"
#include "model/key_rule.h"
#include "problem_file/problem_format.h"

// The program's options. Without a problem file it runs the dialogue; with one it solves that file's
// problem. Either way the report goes to `report_path`, the problem solved to `problem_out_path` beside
// it, and the page to the report's name with the extension .html unless --no-html.
struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kUsageError };
  Action action = Action::kRun;
  bool utf8_report = false;                   // --utf8: the report in UTF-8 with LF line ends
  bool html_page = true;                      // off by --no-html: no page beside the report
  std::string wrong;                          // for kUsageError: what is wrong, in one line
  std::string problem_path;                   // PROBLEM: the problem file, or empty for the dialogue
  ProblemFormat format = ProblemFormat::kLp;  // --format, or told by PROBLEM's extension
  std::string data_path;                      // --data: a MathProg model's data section
  std::string report_path;                    // -o, --report: the report (FileOut.lst)
  std::string problem_out_path;               // the report's name with the extension .lp (FileOut.lp)
  bool quiet = false;                         // --quiet: nothing on the terminal but errors
  KeyRule key_rule = KeyRule::kUsual;         // --rule usual or --rule dantzig
  IntegerMethod integer_method = IntegerMethod::kCuts;  // --method cuts or --method bb
};

// --help (or -h) wins over --version, and both over a run; an unknown option, a second problem file, a
// format that neither --format nor the extension tells, and an option that needs a problem file without
// one are usage errors.
CommandLine ParseCommandLine(int argc, const char* const* argv);

inline constexpr int kUsageErrorStatus = 2;
inline constexpr const char* kVersionText = "simplex 1.0\n";
// What --help prints: one line for each option, then the inputs with an example of each, the report and
// the exit statuses.
std::string HelpText();
