#include "command_line.h"

#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <random>
#include <tuple>
#include <utility>

#include "base/report_file_name.h"
#include "variant_options.h"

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
    "With PROBLEM it solves the file's problem instead, rewritten into x >= 0 as a textbook does (a\n"
    "lower bound, a free or fixed variable, the objective's constant; an upper bound is a row of its\n"
    "own): at most 9 rows and 9 columns, either every variable integer or none (with\n"
    "--method bb some may be integer and the others not). The answer follows in the file's own\n"
    "variables. Several PROBLEMs each get a run, with one line each on standard output.\n"
    "\n"
    "Examples:\n"
    "  simplex                          the dialogue at the terminal\n"
    "  printf '\\n2\\n2\\n1\\nN1\\n1\\n<=\\n4\\n2\\n1\\n<=\\n6\\n3\\n-1\\n' | simplex\n"
    "                                   the dialogue's keys through a pipe\n"
    "  simplex problem.lp               a CPLEX LP file\n"
    "  simplex problem.mps              an MPS file, free or fixed\n"
    "  simplex model.mod --data d.dat   a MathProg model with its data\n"
    "  simplex --mps plan.mps -w s.json a fixed MPS file, the outcome as JSON in s.json\n"
    "  simplex class/*.lp               each file's report beside it, one line per file\n"
    "  simplex FileOut.lp -o again.lst  the problem of the last run again, its report in again.lst\n"
    "  simplex --variants 30 -o class --artificial\n"
    "                                   30 variants of one kind for a class in class/: each with its\n"
    "                                   report and page, a sheet to hand out, the key and a practice set\n"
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
    "A problem file is read in a child process that can write no file, load no library and open no\n"
    "terminal, within 1 GiB of memory and 10 s, of processor time and by the clock; a file may hold\n"
    "4 MiB, and a model at most 32 data files of 8 MiB in all.\n"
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
  // Replaces CLI11's own version, which would also print defaults and the options that an option
  // needs; here the kind of value alone follows the names.
  std::string make_option_opts(const CLI::Option* option) const override {
    return option->get_type_name().empty() ? "" : " " + option->get_type_name();
  }
};

// The options, each writing into `command`; `format`, `version` and the rest take what needs checking
// after parsing. The names that glpsol gives the same things are names here too, so that a command a user
// knows works.
struct Options {
  CLI::App app{"", "simplex"};
  std::string format;
  std::vector<std::string> format_flags;  // --lp, --mps, --freemps, --math: the formats they name
  std::string rule;
  std::string method;
  bool version = false;
  bool minimum = false, maximum = false;
  CLI::Option* problem = nullptr;
  CLI::Option* data = nullptr;
  VariantOptions variants;

  explicit Options(CommandLine& command) {
    app.formatter(std::make_shared<HelpFormatter>());
    app.allow_extras();  // an unknown option is named by TakeExtras, not taken for a problem file
    app.set_help_flag("-h,--help", "print this text and exit");
    app.add_flag("-v,--version", version, "print the name and version and exit");
    problem = app.add_option("PROBLEM", command.problem_paths,
                             "problem files (.lp, .mps, .mod; - standard input) instead of the dialogue")
                  ->type_name("");
    app.add_option("--format", format, "the problem file's format, if not told by its extension")
        ->type_name("lp|mps|freemps|fixedmps|mod")
        ->needs(problem);
    for (const auto& [names, name, text] :
         {std::tuple{"--lp", "lp", "as --format lp (CPLEX LP)"},
          std::tuple{"--mps", "mps", "as --format mps (MPS, free or fixed)"},
          std::tuple{"--freemps", "freemps", "as --format freemps"},
          std::tuple{"-m,--math", "mod", "as --format mod (GNU MathProg)"}}) {
      app.add_flag_callback(
             names, [this, name = std::string(name)] { format_flags.push_back(name); }, text)
          ->needs(problem);
    }
    data = app.add_option("-d,--data", command.data_paths,
                          "a data section of the MathProg model before it (repeatable)")
               ->type_name("FILE")
               ->allow_extra_args(false)  // one file each, as glpsol takes it: a model may follow
               ->needs(problem);
    app.add_option("-o,--report", command.report_path,
                   "the report (FileOut.lst), the problem beside it as .lp; --variants: the set's DIR")
        ->type_name("FILE");
    app.add_option("-w,--solution", command.solution_path, "the outcome as a JSON file")
        ->type_name("FILE")
        ->needs(problem);
    app.add_option("--summary", command.summary_path, "a CSV line for each problem file (for a key)")
        ->type_name("FILE")
        ->needs(problem);
    app.add_option("--wlp", command.wlp_path, "the problem as read, as a CPLEX LP file")
        ->type_name("FILE")
        ->needs(problem);
    app.add_flag("--check", command.check_only, "read and check the problem, solve nothing")->needs(problem);
    app.add_flag("--min", minimum, "minimise, whatever the file says (the variants: minimum)");
    app.add_flag("--max", maximum, "maximise, whatever the file says (the variants: maximum)");
    app.add_flag("--quiet", command.quiet, "print nothing but errors (with a problem file)")->needs(problem);
    app.add_flag("--utf8", command.utf8_report, "write the report in UTF-8 with LF line ends");
    app.add_flag_callback(
        "--no-html", [&command] { command.html_page = false; }, "write no page beside the report");
    app.add_option("--rule", rule, "the rule of the key column (below); usual is the default")
        ->type_name("usual|dantzig");
    app.add_option("--method", method, "the integer method (below); cuts is the default")
        ->type_name("cuts|bb");
    variants.AddTo(app);
    app.footer(kHelpFooter);
  }
};

// The rule of the key column that --rule names; what is wrong with it, or "".
std::string TakeKeyRule(CommandLine& command, const Options& options) {
  // Not naming a rule and naming the default come to the same: the command keeps the value it was
  // built with.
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

// Starts from a fresh command, so that nothing taken from the arguments before the error travels
// on with it; the action and the reason are all it adds.
CommandLine UsageError(std::string wrong) {
  CommandLine command;
  command.action = CommandLine::Action::kUsageError;
  command.wrong = std::move(wrong);
  return command;
}

// A name beside the report that the system would refuse for its length, found before anything is solved
// rather than when the page is written at the end: what is wrong, or "".
std::string TooLongName(const std::string& report) {
  const std::size_t slash = report.rfind('/');
  // The limit is asked of the directory that will hold the files: "." for a bare name, "/" for
  // "/r.lst", "out" for "out/r.lst".
  const std::string directory = slash == std::string::npos ? "." : slash == 0 ? "/" : report.substr(0, slash);
  // pathconf gives -1 when the directory cannot be asked or sets no limit; the system's general
  // NAME_MAX then serves.
  const long name_max = ::pathconf(directory.c_str(), _PC_NAME_MAX);
  const std::size_t longest_name = name_max > 0 ? static_cast<std::size_t>(name_max) : NAME_MAX;
  const struct {
    std::string path;
    const char* what;
  } beside[] = {{report, "the report"},
                {BesideReport(report, ".lp"), "the problem solved"},
                {PageFileName(report), "the page"}};
  for (const auto& file : beside) {
    // BesideReport changes nothing before the last "/", so the report's slash is right for all
    // three paths: "out/p1.html" has 11 bytes, less 4 for "out/", which leaves a name of 7.
    const std::size_t name = file.path.size() - (slash == std::string::npos ? 0 : slash + 1);
    // PATH_MAX counts the final null, so a path of exactly that many bytes is already too long.
    if (name > longest_name || file.path.size() >= PATH_MAX) {
      return "the name of " + std::string(file.what) + " beside the report, \"" + file.path +
             "\", is longer than a file's name may be here (" + std::to_string(longest_name) + " bytes)";
    }
  }
  return "";
}

// What CLI11 left over: an option of no known name, which the message names.
std::string TakeExtras(const Options& options) {
  for (const std::string& extra : options.app.remaining()) {
    // A lone "-" stands for standard input and is no option, so it gets the second message. Either
    // way the first leftover argument decides.
    if (extra.starts_with("-") && extra != "-") return extra + ": no such option";
    return "\"" + extra + "\" was not expected";
  }
  return "";
}

// The report's name and the problem file's beside it; what is wrong with them, or "".
std::string TakeReport(CommandLine& command) {
  if (command.report_path.empty()) return "the report needs a name";
  command.problem_out_path = BesideReport(command.report_path, ".lp");
  // BesideReport gives back the report's own path when the extension is the same already, so
  // equality means that two outputs would share one file: "a.html" would be both report and page.
  if (command.problem_out_path == command.report_path ||
      PageFileName(command.report_path) == command.report_path) {
    return "the report \"" + command.report_path +
           "\" needs a name other than *.lp and *.html, which are the problem file's and the page's";
  }
  return TooLongName(command.report_path);
}

// An output named by an empty argument (-w '', as an unset variable gives) would be no file at all.
std::string TakeOutputNames(const CommandLine& command, const Options& options) {
  if (options.app.count("-w") > 0 && command.solution_path.empty())
    return "the solution file (-w) needs a name";
  if (options.app.count("--wlp") > 0 && command.wlp_path.empty()) return "--wlp needs a name";
  if (options.app.count("--summary") > 0 && command.summary_path.empty()) return "--summary needs a name";
  return "";
}

// With several problem files each run writes beside its problem, or into the directory that -o names.
bool IsDirectory(const std::string& path) {
  struct stat status;
  // stat follows symbolic links, so a link to a directory counts as one; a path that does not
  // exist, or cannot be examined, does not.
  return ::stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

// The directory that -o or -w names for several problem files: one that is missing is made before the
// first run (its parent must be a directory), so that "simplex class/*.lp -w results" needs no mkdir
// first. What is wrong, or "".
std::string TakeDirectory(CommandLine& command, const std::string& option, const std::string& path) {
  if (IsDirectory(path)) return "";
  struct stat status;
  if (::lstat(path.c_str(), &status) == 0)
    return option + " " + path + ": with several problem files " + option + " names a directory";
  const std::size_t slash = path.find_last_of('/', path.find_last_not_of('/'));
  const std::string parent = slash == std::string::npos ? "." : slash == 0 ? "/" : path.substr(0, slash);
  if (!IsDirectory(parent)) {
    return option + " " + path + ": the directory cannot be made: " +
           std::strerror(::stat(parent.c_str(), &status) == 0 ? ENOTDIR : ENOENT);
  }
  command.directories_to_make.emplace_back(option, path);
  return "";
}

std::string TakeReportDirectory(CommandLine& command, bool report_named) {
  // One problem file and -o a directory, or a name ending in '/' that the run makes one: the report goes
  // there under the problem's name.
  const bool names_directory = !command.report_path.empty() && command.report_path.back() == '/';
  // So does -w's solution file, as with several.
  const std::string& solution = command.solution_path;
  if (command.problem_paths.size() == 1 && !solution.empty() &&
      (IsDirectory(solution) || solution.back() == '/')) {
    if (const std::string wrong = TakeDirectory(command, "-w", solution); !wrong.empty()) return wrong;
    command.solution_path = BesideReport(ReportBesideProblem(command.problem_path, solution), ".json");
  }
  if (command.problem_paths.size() == 1 && report_named &&
      (IsDirectory(command.report_path) || names_directory)) {
    if (const std::string wrong = TakeDirectory(command, "-o", command.report_path); !wrong.empty())
      return wrong;
    command.report_dir = command.report_path;
    command.report_path = ReportBesideProblem(command.problem_path, command.report_dir);
    command.problem_out_path = BesideReport(command.report_path, ".lp");
    return TooLongName(command.report_path);
  }
  if (command.problem_paths.size() < 2) return "";
  if (!command.wlp_path.empty()) return "--wlp goes with one problem file";
  if (!command.solution_path.empty()) {
    if (const std::string wrong = TakeDirectory(command, "-w", command.solution_path); !wrong.empty())
      return wrong;
  }
  if (!report_named) return "";
  if (const std::string wrong = TakeDirectory(command, "-o", command.report_path); !wrong.empty())
    return wrong;
  command.report_dir = command.report_path;
  return "";
}

// The format that --format or one of --lp, --mps, --freemps, --math names, if any; what is wrong, or "".
std::string TakeNamedFormat(CommandLine& command, const Options& options) {
  std::vector<std::string> named = options.format_flags;
  if (!options.format.empty()) named.push_back(options.format);
  if (named.empty()) return "";
  // Repeating one format is allowed: --lp --format lp passes, while --lp --format mps is refused
  // as "two formats named, lp and mps". Since --format is appended last, the flags come first in
  // that message.
  for (const std::string& name : named) {
    if (name != named.front()) return "two formats named, " + named.front() + " and " + name;
  }
  const std::optional<ProblemFormat> format = FormatNamed(named.front());
  if (!format) return "--format " + named.front() + ": the formats are lp, mps, freemps, fixedmps and mod";
  command.format = *format;
  command.format_given = true;
  return "";
}

// Each data file's model: with one model in the call, that one; with several, the model before it on the
// command line, so that each model of a class may have data of its own. What is wrong, or "".
std::string TakeDataOwners(CommandLine& command, const Options& options) {
  std::vector<std::size_t> models;
  for (std::size_t i = 0; i < command.problem_paths.size(); ++i) {
    const ProblemFormat format =
        command.format_given ? command.format : *FormatOfFileName(command.problem_paths[i]);
    if (format == ProblemFormat::kMathProg) models.push_back(i);
  }
  command.data_of.assign(command.problem_paths.size(), {});
  if (command.data_paths.empty()) return "";
  if (models.empty()) return "--data goes with a MathProg model (.mod) only";
  if (models.size() == 1) {
    command.data_of[models.front()] = command.data_paths;
    return "";
  }
  // CLI11's order of the values taken: one entry for each problem file and for each data file.
  std::size_t problems_before = 0, data = 0;
  std::optional<std::size_t> model;
  for (const CLI::Option* option : options.app.parse_order()) {
    if (option == options.problem) {
      const std::size_t index = problems_before++;
      if (std::count(models.begin(), models.end(), index) != 0) model = index;
    } else if (option == options.data) {
      const std::string& path = command.data_paths[data++];
      if (!model) {
        return "--data " + path + " stands before every model of the call: give it after the model (.mod) " +
               "whose data it is";
      }
      command.data_of[*model].push_back(path);
    }
  }
  return "";
}

// Each problem file's format, from an option or its extension, and the data; what is wrong, or "".
std::string TakeProblemFiles(CommandLine& command, const Options& options) {
  if (const std::string wrong = TakeNamedFormat(command, options); !wrong.empty()) return wrong;
  for (const std::string& path : command.problem_paths) {
    if (path.empty()) return "the problem file needs a name";
    if (command.format_given) continue;
    const std::optional<ProblemFormat> format = FormatOfFileName(path);
    if (!format) {
      return "the format of \"" + path +
             "\" is not told by its extension: name it .lp, .mps or .mod, or give --format";
    }
    if (path == command.problem_paths.front()) command.format = *format;
  }
  if (command.problem_paths.empty()) return "";
  command.problem_path = command.problem_paths.front();
  if (std::count(command.problem_paths.begin(), command.problem_paths.end(), "-") > 1) {
    return "standard input (-) can be read once only";
  }
  if (const std::string wrong = TakeDataOwners(command, options); !wrong.empty()) return wrong;
  if (options.minimum && options.maximum) return "--min and --max exclude each other";
  if (options.minimum || options.maximum) command.maximum = options.maximum;
  return "";
}

// A class's variants in place of a run: their request; what is wrong, or "". Without --seed the set's seed
// is drawn here, and printed with the set, so that it can be made again.
std::string TakeVariants(CommandLine& command, const Options& options, bool report_named) {
  if (!options.variants.asked()) {
    if ((options.minimum || options.maximum) && command.problem_paths.empty()) {
      return "--min and --max go with a problem file or --variants";
    }
    return options.variants.Given(options.app);
  }
  if (!command.problem_paths.empty()) return "--variants makes its own problems: it takes no PROBLEM";
  if (options.minimum && options.maximum) return "--min and --max exclude each other";
  if (!report_named) return "--variants needs -o DIR, the directory the variants are written into";
  if (!command.html_page) return "--variants writes each variant's page: it goes without --no-html";
  if (command.integer_method == IntegerMethod::kBranchAndBound) {
    return "the variants' integer problems are finished by cutting rows: --variants goes without --method bb";
  }
  VariantRequest request;
  request.directory = command.report_path;
  request.maximum = !options.minimum;
  request.rule = command.key_rule;
  std::random_device device;
  if (std::string wrong = options.variants.Take(request, 1 + device() % 999999); !wrong.empty()) return wrong;
  command.variants = request;
  return "";
}

}  // namespace

CommandLine ParseCommandLine(int argc, const char* const* argv) {
  CommandLine command;
  command.report_path = kReportFileName;
  // Without arguments, the dialogue as a student starts it, every option keeps its default: the parser,
  // whose building would take a good part of the run's start, is not built.
  if (argc <= 1) {
    std::string wrong = TakeReport(command);
    return wrong.empty() ? command : UsageError(std::move(wrong));
  }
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
  const bool report_named = options.app.count("-o") > 0;
  std::string wrong = TakeExtras(options);
  if (wrong.empty()) wrong = TakeReport(command);
  if (wrong.empty()) wrong = TakeOutputNames(command, options);
  if (wrong.empty()) wrong = TakeProblemFiles(command, options);
  if (wrong.empty()) wrong = TakeReportDirectory(command, report_named);
  if (wrong.empty()) wrong = TakeKeyRule(command, options);
  if (wrong.empty()) wrong = TakeIntegerMethod(command, options);
  if (wrong.empty()) wrong = TakeVariants(command, options, report_named);
  return wrong.empty() ? command : UsageError(wrong);
}

std::string HelpText() {
  // Nothing is parsed into this command; it exists because Options needs fields to bind to.
  CommandLine command;
  Options options(command);
  return options.app.help();
}

std::string ReportBesideProblem(const std::string& problem_path, const std::string& directory) {
  std::string name = problem_path;
  if (!directory.empty()) {
    name = directory + (directory.back() == '/' ? "" : "/") + name.substr(name.rfind('/') + 1);
  }
  const std::size_t slash = name.rfind('/');
  const std::size_t start = slash == std::string::npos ? 0 : slash + 1;
  for (const char* extension : {".gz", ".GZ"}) {
    if (name.size() > start + 3 && name.ends_with(extension)) name.resize(name.size() - 3);
  }
  const std::size_t dot = name.rfind('.');
  if (dot != std::string::npos && dot > start) name.resize(dot);
  return name + ".lst";
}
