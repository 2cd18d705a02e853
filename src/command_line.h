#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "model/integer_method.h"
#include "model/key_rule.h"
#include "problem_file/problem_format.h"
#include "variants/variant_request.h"

// The program's options. Without a problem file it runs the dialogue; with one it solves that file's
// problem. Either way the report goes to `report_path`, the problem solved to `problem_out_path` beside
// it, and the page to the report's name with the extension .html unless --no-html.
struct CommandLine {
  enum class Action { kRun, kHelp, kVersion, kUsageError };
  Action action = Action::kRun;
  bool utf8_report = false;                   // --utf8: the report in UTF-8 with LF line ends
  bool html_page = true;                      // off by --no-html: no page beside the report
  std::string wrong;                          // for kUsageError: what is wrong, in one line
  std::vector<std::string> problem_paths;     // PROBLEM...: the problem files ("-": standard input)
  std::string problem_path;                   // the first of them, or empty for the dialogue
  ProblemFormat format = ProblemFormat::kLp;  // --format, --lp ..., or told by PROBLEM's extension
  bool format_given = false;                  // the format was named, not told by each file's extension
  std::vector<std::string> data_paths;        // -d, --data: a MathProg model's data sections, in order
  // Each problem file's own data files: with one model in the call every data file, with several those
  // that follow it on the command line up to the next model.
  std::vector<std::vector<std::string>> data_of;
  std::string report_path;             // -o, --report: the report (FileOut.lst)
  std::string problem_out_path;        // the report's name with the extension .lp (FileOut.lp)
  std::string report_dir;              // with several problem files: -o's directory, or ""
  std::string wlp_path;                // --wlp: the problem as read, written as a CPLEX LP file
  std::string solution_path;           // -w, --solution: the outcome as a JSON file
  std::string summary_path;            // --summary: one CSV line for each problem file of the call
  bool check_only = false;             // --check: the problem read and checked, not solved
  std::optional<bool> maximum;         // --max (true) or --min (false): the direction overridden
  bool quiet = false;                  // --quiet: nothing on the terminal but errors
  KeyRule key_rule = KeyRule::kUsual;  // --rule usual or --rule dantzig
  IntegerMethod integer_method = IntegerMethod::kCuts;  // --method cuts or --method bb
  std::optional<VariantRequest> variants;               // --variants N -o DIR: a class's variants, no run
  // With several problem files, -o's and -w's directories that are missing (option, path): made once the
  // call's files are checked, so that a refused call leaves nothing behind.
  std::vector<std::pair<std::string, std::string>> directories_to_make;
};

// The run of one of several problem files: its report beside it ("a.lp" gives "a.lst"), or in `directory`
// when one is named; the extension .gz and then the format's extension are left out of the name.
std::string ReportBesideProblem(const std::string& problem_path, const std::string& directory);

// --help (or -h) wins over --version (or -v), and both over a run; an unknown option (named in the
// message), a format that neither an option nor the extension tells, two formats named, --min with --max,
// -o or -w naming a file that is no directory with several problem files (a missing directory, whose
// parent is one, is noted in `directories_to_make`), an
// empty -w or --summary, a data file before the first of several
// models, and an option that needs a problem file without one are usage errors.
CommandLine ParseCommandLine(int argc, const char* const* argv);

inline constexpr int kUsageErrorStatus = 2;
inline constexpr const char* kVersionText = "simplex 1.0\n";
// What --help prints: one line for each option, then the inputs with an example of each, the report and
// the exit statuses.
std::string HelpText();
