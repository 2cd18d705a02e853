#include "command_line.h"

#include <CLI/CLI.hpp>

#include "base/report_file_name.h"

namespace {

constexpr const char* kHelpFooter =
    "Solves one linear programming problem of at most 9 constraints and 9 variables by the simplex\n"
    "method with artificial variables (the M method), and on request goes on to an integer solution\n"
    "by fractional cutting rows. The dialogue and the report are in Russian.\n"
    "\n"
    "Without PROBLEM, after the title screen (any key) it asks, each answer followed by Enter:\n"
    "  the number of constraint rows (0 to 9), the number of variables (0 to 9),\n"
    "  1 to maximise or 2 to minimise; then one key: Y for an integer solution, any other for none.\n"
    "A form then takes each row's coefficients, its sign (<=, >= or =) and its free term, and the\n"
    "coefficients of the objective function, each followed by Enter. The keys may come from a pipe.\n"
    "With PROBLEM it solves the file's problem instead: every variable >= 0 (an upper bound is a row\n"
    "of its own), at most 9 rows and 9 variables, either every variable integer or none\n"
    "(with --method bb some may be integer and the others not).\n"
    "\n"
    "Examples:\n"
    "  simplex                          the dialogue at the terminal\n"
    "  printf '\\n2\\n2\\n1\\nN1\\n1\\n<=\\n4\\n2\\n1\\n<=\\n6\\n3\\n-1\\n' | simplex\n"
    "                                   the dialogue's keys through a pipe\n"
    "  simplex problem.lp               a CPLEX LP file\n"
    "  simplex problem.mps              a free MPS file\n"
    "  simplex model.mod --data d.dat   a MathProg model with its data\n"
    "  simplex FileOut.lp -o again.lst  the problem of the last run again, its report in again.lst\n"
    "\n"
    "Every simplex table, the key column and row of each step, the verdicts and the result go to the\n"
    "report FileOut.lst in the current directory (code page 866 with CR LF line ends), and the problem\n"
    "solved to FileOut.lp beside it; the outcome is also shown at the end, and written to standard\n"
    "output when that is not a terminal. The same solution, readable in a browser (exact fractions,\n"
    "the reasons of each choice, a check of the answer), goes to the page FileOut.html beside the\n"
    "report (report.html with -o report.lst), unless --no-html is given.\n"
    "\n"
    "The key column is the candidate with the greatest index value (--rule usual: for a maximum the\n"
    "negative value nearest to 0), or the one with the index value of the largest magnitude (--rule\n"
    "dantzig: the most negative for a maximum, the largest for a minimum, the first of equals).\n"
    "\n"
    "An integer solution is sought by cutting rows (--method cuts), and where the next one would not\n"
    "fit the tables (30 rows, 30 columns), by branch and bound from there; --method bb takes branch\n"
    "and bound from the first optimum on, and solves a problem file whose variables are partly\n"
    "integer too.\n"
    "\n"
    "Exit status: 0 at every outcome of the method, solved or not; 2 for a wrong argument or a problem\n"
    "file that does not read or that the method does not take; 255 for Ctrl-C; a run-time error ends\n"
    "the run with its number and the line \"Runtime error NNN at ...\": 106 an answer refused through a\n"
    "pipe (no number of its kind, a count out of range, a wrong sign), 100 the input ended before the\n"
    "dialogue was done, any other the system's error on the report or another file the run writes,\n"
    "with a line \"simplex: FileOut.lst: <reason>\" (11: another run of simplex in the directory;\n"
    "40, 22, 31: a link, a FIFO or device, a file with another name there; 116: the report replaced).\n"
    "Without a terminal these lines go to standard error. A run that ends before the method keeps\n"
    "the last report; it is emptied when the method starts. The numbers are exact and of any size:\n"
    "no arithmetic error ends a problem.\n";

// One line for each option: its names, its value's kind, and what it does.
class HelpFormatter : public CLI::Formatter {
 public:
  HelpFormatter() { column_width(28); }
  std::string make_option_opts(const CLI::Option* option) const override {
    return option->get_type_name().empty() ? "" : " " + option->get_type_name();
  }
};

// The options, each writing into `command`; `format`, `version` take what needs checking after parsing.
struct Options {
  CLI::App app{"", "simplex"};
  std::string format;
  std::string rule;
  std::string method;
  bool version = false;
  CLI::Option* problem = nullptr;

  explicit Options(CommandLine& command) {
    app.formatter(std::make_shared<HelpFormatter>());
    app.set_help_flag("-h,--help", "print this text and exit");
    app.add_flag("--version", version, "print the name and version and exit");
    problem = app.add_option("PROBLEM", command.problem_path,
                             "a problem file (.lp, .mps, .mod) instead of the dialogue")
                  ->type_name("");
    app.add_option("--format", format, "the problem file's format, if not told by its extension")
        ->type_name("lp|mps|mod")
        ->needs(problem);
    app.add_option("--data", command.data_path, "the data section of a MathProg model")
        ->type_name("FILE")
        ->needs(problem);
    app.add_option("-o,--report", command.report_path,
                   "the report (FileOut.lst); the problem beside it as .lp")
        ->type_name("FILE");
    app.add_flag("--quiet", command.quiet, "print nothing but errors (with a problem file)")->needs(problem);
    app.add_flag("--utf8", command.utf8_report, "write the report in UTF-8 with LF line ends");
    app.add_flag_callback(
        "--no-html", [&command] { command.html_page = false; }, "write no page beside the report");
    app.add_option("--rule", rule, "the rule of the key column (below); usual is the default")
        ->type_name("usual|dantzig");
    app.add_option("--method", method, "the integer method (below); cuts is the default")
        ->type_name("cuts|bb");
    app.footer(kHelpFooter);
  }
};

// The rule of the key column that --rule names; what is wrong with it, or "".
std::string TakeKeyRule(CommandLine& command, const Options& options) {
  if (options.rule.empty() || options.rule == "usual") return "";
  if (options.rule == "dantzig") {
    command.key_rule = KeyRule::kDantzig;
    return "";
  }
  return "--rule " + options.rule + ": the rules are usual and dantzig";
}

// The integer method that --method names; what is wrong with it, or "".
std::string TakeIntegerMethod(CommandLine& command, const Options& options) {
  if (options.method.empty() || options.method == "cuts") return "";
  if (options.method == "bb") {
    command.integer_method = IntegerMethod::kBranchAndBound;
    return "";
  }
  return "--method " + options.method + ": the methods are cuts and bb";
}

CommandLine UsageError(std::string wrong) {
  CommandLine command;
  command.action = CommandLine::Action::kUsageError;
  command.wrong = std::move(wrong);
  return command;
}

// The report's name and the problem file's beside it; what is wrong with them, or "".
std::string TakeReport(CommandLine& command) {
  if (command.report_path.empty()) return "the report needs a name";
  command.problem_out_path = BesideReport(command.report_path, ".lp");
  if (command.problem_out_path == command.report_path ||
      PageFileName(command.report_path) == command.report_path) {
    return "the report \"" + command.report_path +
           "\" needs a name other than *.lp and *.html, which are the problem file's and the page's";
  }
  return "";
}

// The problem file's format, from --format or its extension, and its data; what is wrong with them, or "".
std::string TakeProblemFile(CommandLine& command, const Options& options) {
  if (options.problem->count() > 0 && command.problem_path.empty()) return "the problem file needs a name";
  if (command.problem_path.empty()) return "";
  if (!options.format.empty() && !FormatNamed(options.format)) {
    return "--format " + options.format + ": the formats are lp, mps and mod";
  }
  const std::optional<ProblemFormat> format =
      options.format.empty() ? FormatOfFileName(command.problem_path) : FormatNamed(options.format);
  if (!format) {
    return "the format of \"" + command.problem_path +
           "\" is not told by its extension: name it .lp, .mps or .mod, or give --format";
  }
  command.format = *format;
  if (!command.data_path.empty() && command.format != ProblemFormat::kMathProg) {
    return "--data goes with a MathProg model (.mod) only";
  }
  return "";
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine command;
  command.report_path = kReportFileName;
  Options options(command);
  try {
    options.app.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    command.action = CommandLine::Action::kHelp;
    return command;
  } catch (const CLI::ParseError& error) {
    return UsageError(error.what());
  }
  if (options.version) {
    command.action = CommandLine::Action::kVersion;
    return command;
  }
  std::string wrong = TakeReport(command);
  if (wrong.empty()) wrong = TakeProblemFile(command, options);
  if (wrong.empty()) wrong = TakeKeyRule(command, options);
  if (wrong.empty()) wrong = TakeIntegerMethod(command, options);
  return wrong.empty() ? command : UsageError(wrong);
}

std::string HelpText() {
  CommandLine command;
  Options options(command);
  return options.app.help();
}
