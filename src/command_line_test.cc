/*
 * Checks what ParseCommandLine makes of lists of arguments: the fields of the CommandLine it
 * returns and, for a usage error, the exact wording in `wrong`. Parse turns a list into the count
 * and array the parser takes, and What turns the same list into the label of a failed check. Cases
 * mostly stand in tables, so a new one is usually a new row. Names are relative to the working
 * directory, and the test of missing directories looks at the disk and writes to it, so it needs
 * its own scoped directory before it parses.
 */
#include "command_line.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>
#include <vector>

#include "call_files.h"
#include "problem_file/confined_read.h"
#include "problem_file/problem_reader.h"
#include "testing/report_dir.h"

namespace {

// The list is taken by value because the program name has to be put in front of it: argument 0 is
// the program, so Parse({}) passes a count of 1, not 0. The array holds just the counted pointers,
// with no null pointer after them, so the count is its only end.
CommandLine Parse(std::vector<const char*> arguments) {
  arguments.insert(arguments.begin(), "simplex");
  return ParseCommandLine(static_cast<int>(arguments.size()), arguments.data());
}

std::string What(const std::vector<const char*>& arguments) {
  std::string what;
  // The separator is left out while the text is still empty, so a list of one empty argument also
  // comes out as "no arguments", and {"-o", ""} as "-o" with a blank after it.
  for (const char* argument : arguments) what += std::string(what.empty() ? "" : " ") + argument;
  return what.empty() ? "no arguments" : what;
}

// Without arguments the parser is not built: the defaults are those it gives when every option is given
// its default.
TEST(CommandLine, NoArgumentsAreEveryOptionsDefault) {
  const CommandLine none = Parse({});
  // Naming one default for each of the two options makes the list non-empty, which is enough to
  // send it through the parser proper.
  const CommandLine defaults = Parse({"--rule", "usual", "--method", "cuts"});
  EXPECT_EQ(none.action, defaults.action);
  EXPECT_EQ(none.utf8_report, defaults.utf8_report);
  EXPECT_EQ(none.html_page, defaults.html_page);
  EXPECT_EQ(none.wrong, defaults.wrong);
  EXPECT_EQ(none.problem_paths, defaults.problem_paths);
  EXPECT_EQ(none.problem_path, defaults.problem_path);
  EXPECT_EQ(none.format, defaults.format);
  EXPECT_EQ(none.format_given, defaults.format_given);
  EXPECT_EQ(none.data_paths, defaults.data_paths);
  EXPECT_EQ(none.report_path, defaults.report_path);
  EXPECT_EQ(none.problem_out_path, defaults.problem_out_path);
  EXPECT_EQ(none.report_dir, defaults.report_dir);
  EXPECT_EQ(none.wlp_path, defaults.wlp_path);
  EXPECT_EQ(none.solution_path, defaults.solution_path);
  EXPECT_EQ(none.check_only, defaults.check_only);
  EXPECT_EQ(none.maximum, defaults.maximum);
  EXPECT_EQ(none.quiet, defaults.quiet);
  EXPECT_EQ(none.key_rule, defaults.key_rule);
  EXPECT_EQ(none.integer_method, defaults.integer_method);
  // The comparisons above would also hold if both ways gave the same unexpected name, so the two
  // default files are checked against literals too.
  EXPECT_EQ(none.report_path, "FileOut.lst");
  EXPECT_EQ(none.problem_out_path, "FileOut.lp");
}

TEST(CommandLine, OptionsAndWrongArguments) {
  using Action = CommandLine::Action;
  // The last two members have defaults, so rows that keep the usual rule and the cuts can leave
  // them out. Initialisers go in member order: a row that sets integer_method must give key_rule
  // first, which is why the {"--method", "bb"} row writes KeyRule::kUsual.
  struct Case {
    std::vector<const char*> arguments;
    Action action;
    bool utf8_report;
    KeyRule key_rule = KeyRule::kUsual;
    IntegerMethod integer_method = IntegerMethod::kCuts;
  };
  const IntegerMethod bb = IntegerMethod::kBranchAndBound;
  const KeyRule dantzig = KeyRule::kDantzig;
  // Names are matched with their case: --UTF8, Dantzig and BB are refused. --help wins over a
  // --version before it, and --utf8 is still recorded beside --version. --quiet, --data and
  // --format are refused without a problem file. A report named report.lp is refused, and by the
  // naming rule checked in the next test the problem would be written under that same name.
  const Case cases[] = {
      {{}, Action::kRun, false},
      {{"--utf8"}, Action::kRun, true},
      {{"--help"}, Action::kHelp, false},
      {{"-h"}, Action::kHelp, false},
      {{"--version"}, Action::kVersion, false},
      {{"--version", "--help"}, Action::kHelp, false},
      {{"--utf8", "--version"}, Action::kVersion, true},
      {{"--UTF8"}, Action::kUsageError, false},
      {{"--bogus"}, Action::kUsageError, false},
      {{"problem.keys"}, Action::kUsageError, false},
      {{""}, Action::kUsageError, false},
      {{"--quiet"}, Action::kUsageError, false},
      {{"--data", "d.dat"}, Action::kUsageError, false},
      {{"--format", "lp"}, Action::kUsageError, false},
      {{"p.lp", "--format", "xls"}, Action::kUsageError, false},
      {{"p.lp", "--data", "d.dat"}, Action::kUsageError, false},
      {{"-o", "report.lp"}, Action::kUsageError, false},
      {{"-o", "report.html"}, Action::kUsageError, false},
      {{"-o", ""}, Action::kUsageError, false},
      // The rule of the key column: a name after --rule.
      {{"--rule", "dantzig"}, Action::kRun, false, dantzig},
      {{"--rule", "usual"}, Action::kRun, false},
      {{"--rule", "dantzig", "--utf8"}, Action::kRun, true, dantzig},
      {{"--rule=dantzig"}, Action::kRun, false, dantzig},
      {{"p.lp", "--rule", "dantzig"}, Action::kRun, false, dantzig},
      {{"--rule"}, Action::kUsageError, false},
      {{"--rule", "Dantzig"}, Action::kUsageError, false},
      {{"--rule", "bland"}, Action::kUsageError, false},
      {{"dantzig"}, Action::kUsageError, false},
      // The integer method: a name after --method.
      {{"--method", "bb"}, Action::kRun, false, KeyRule::kUsual, bb},
      {{"--method", "cuts"}, Action::kRun, false},
      {{"p.lp", "--method=bb", "--rule", "dantzig"}, Action::kRun, false, dantzig, bb},
      {{"--method"}, Action::kUsageError, false},
      {{"--method", "BB"}, Action::kUsageError, false},
      {{"--method", "gomory"}, Action::kUsageError, false},
  };
  for (const Case& c : cases) {
    const CommandLine command = Parse(c.arguments);
    EXPECT_EQ(command.action, c.action) << What(c.arguments);
    EXPECT_EQ(command.utf8_report, c.utf8_report) << What(c.arguments);
    // For help, version and error rows the rule and the method in the table are just the struct's
    // defaults, not expectations, so they are compared for runs only.
    if (c.action == Action::kRun) {
      EXPECT_EQ(command.key_rule, c.key_rule) << What(c.arguments);
      EXPECT_EQ(command.integer_method, c.integer_method) << What(c.arguments);
    }
    // What is wrong is said in one line.
    EXPECT_EQ(command.wrong.empty(), c.action != Action::kUsageError) << What(c.arguments);
    // This holds trivially for rows without an error, whose text is empty, so it needs no
    // condition.
    EXPECT_EQ(command.wrong.find('\n'), std::string::npos) << What(c.arguments);
  }
}

TEST(CommandLine, TheProblemFileItsFormatAndWhereTheRunWrites) {
  struct Case {
    std::vector<const char*> arguments;
    const char* problem;
    ProblemFormat format;
    const char* data;
    const char* report;
    // The name of the problem output follows from the report's: the extension of the last path
    // part is replaced by .lp, or .lp is added when there is none. So out/p1.lst gives out/p1.lp
    // and r gives r.lp. A dot in a directory name does not count (a.b/report gives a.b/report.lp),
    // nor does one that begins the file name (.hidden gives .hidden.lp).
    const char* problem_out;
    bool quiet;
  };
  // The format comes from the extension unless --format names one, which then wins even over a
  // known extension: p.lp with --format=mod is read as MathProg. The option may stand before or
  // after the file.
  const Case cases[] = {
      {{}, "", ProblemFormat::kLp, "", "FileOut.lst", "FileOut.lp", false},
      {{"class/p1.lp"}, "class/p1.lp", ProblemFormat::kLp, "", "FileOut.lst", "FileOut.lp", false},
      {{"p.mps", "--quiet"}, "p.mps", ProblemFormat::kMps, "", "FileOut.lst", "FileOut.lp", true},
      {{"m.mod", "--data", "m.dat"},
       "m.mod",
       ProblemFormat::kMathProg,
       "m.dat",
       "FileOut.lst",
       "FileOut.lp",
       false},
      {{"--format", "mps", "problem.txt"},
       "problem.txt",
       ProblemFormat::kMps,
       "",
       "FileOut.lst",
       "FileOut.lp",
       false},
      {{"p.lp", "--format=mod"}, "p.lp", ProblemFormat::kMathProg, "", "FileOut.lst", "FileOut.lp", false},
      {{"-o", "out/p1.lst"}, "", ProblemFormat::kLp, "", "out/p1.lst", "out/p1.lp", false},
      {{"p.lp", "--report", "r"}, "p.lp", ProblemFormat::kLp, "", "r", "r.lp", false},
      {{"-o", "a.b/report"}, "", ProblemFormat::kLp, "", "a.b/report", "a.b/report.lp", false},
      {{"-o", ".hidden"}, "", ProblemFormat::kLp, "", ".hidden", ".hidden.lp", false},
  };
  for (const Case& c : cases) {
    const CommandLine command = Parse(c.arguments);
    // After a usage error the other fields say nothing useful, so the test stops at the first row
    // that is not a run and prints the parser's own reason. The rows after it are then not
    // checked.
    ASSERT_EQ(command.action, CommandLine::Action::kRun) << What(c.arguments) << ": " << command.wrong;
    EXPECT_EQ(command.problem_path, c.problem) << What(c.arguments);
    // Rows without a problem file carry a format only to fill the member, so it is not compared
    // for them.
    if (!command.problem_path.empty()) {
      EXPECT_EQ(command.format, c.format) << What(c.arguments);
    }
    // An empty string in the table stands for no data file: its first character is the terminating
    // zero, so the expected list is empty rather than a list holding one empty name.
    EXPECT_EQ(command.data_paths, *c.data ? std::vector<std::string>{c.data} : std::vector<std::string>{})
        << What(c.arguments);
    EXPECT_EQ(command.report_path, c.report) << What(c.arguments);
    EXPECT_EQ(command.problem_out_path, c.problem_out) << What(c.arguments);
    EXPECT_EQ(command.quiet, c.quiet) << What(c.arguments);
  }
}

// The names glpsol gives the same things, and what a batch of files needs.
TEST(CommandLine, GlpsolsOptionsAndSeveralProblemFiles) {
  struct Case {
    std::vector<const char*> arguments;
    ProblemFormat format;
    std::vector<std::string> data;
  };
  // Extensions, unlike option names, are matched without regard to case, and a final .gz is looked
  // past: x.MPS.GZ is an MPS file. Standard input has no extension, so "-" comes with a format.
  // Naming the same format twice is no conflict, whether by --lp twice or by --lp and --format lp.
  // Data files keep the order in which they were given.
  const Case cases[] = {
      {{"--lp", "p.txt"}, ProblemFormat::kLp, {}},
      {{"--mps", "p.txt"}, ProblemFormat::kMps, {}},
      {{"--freemps", "p.txt"}, ProblemFormat::kFreeMps, {}},
      {{"--format", "fixedmps", "p.mps"}, ProblemFormat::kFixedMps, {}},
      {{"-m", "model.txt", "-d", "a.dat", "--data", "b.dat"}, ProblemFormat::kMathProg, {"a.dat", "b.dat"}},
      {{"--math", "m.mod"}, ProblemFormat::kMathProg, {}},
      {{"UPPER.LP"}, ProblemFormat::kLp, {}},
      {{"x.lp.gz"}, ProblemFormat::kLp, {}},
      {{"x.MPS.GZ"}, ProblemFormat::kMps, {}},
      {{"-", "--format", "lp"}, ProblemFormat::kLp, {}},
      {{"--lp", "--lp", "p"}, ProblemFormat::kLp, {}},
      {{"--lp", "--format", "lp", "p"}, ProblemFormat::kLp, {}},
  };
  for (const Case& c : cases) {
    const CommandLine command = Parse(c.arguments);
    ASSERT_EQ(command.action, CommandLine::Action::kRun) << What(c.arguments) << ": " << command.wrong;
    EXPECT_EQ(command.format, c.format) << What(c.arguments);
    EXPECT_EQ(command.data_paths, c.data) << What(c.arguments);
  }
  const CommandLine check = Parse({"p.lp", "--check", "--wlp", "as-read.lp", "-w", "p.json", "--min"});
  EXPECT_TRUE(check.check_only);
  EXPECT_EQ(check.wlp_path, "as-read.lp");
  EXPECT_EQ(check.solution_path, "p.json");
  // `maximum` has three states: false for --min, true for --max and no value when neither is
  // given. Comparing with false tells --min from no value; testing the optional as a condition
  // would only show that it holds something.
  EXPECT_EQ(check.maximum, false);
  EXPECT_EQ(Parse({"p.lp", "--max"}).maximum, true);
  EXPECT_EQ(Parse({"p.lp"}).maximum, std::nullopt);
  EXPECT_EQ(Parse({"-v"}).action, CommandLine::Action::kVersion);
  const CommandLine several = Parse({"a.lp", "dir/b.mod", "c.mps"});
  ASSERT_EQ(several.action, CommandLine::Action::kRun) << several.wrong;
  // The files stay in the order of the command line, whatever mix of formats they have.
  EXPECT_EQ(several.problem_paths, (std::vector<std::string>{"a.lp", "dir/b.mod", "c.mps"}));
  EXPECT_EQ(several.report_dir, "");
  EXPECT_EQ(Parse({"a.lp", "b.lp", "-o", "."}).report_dir, ".");
  // With one problem file, -o naming an existing directory puts both outputs there under the
  // problem's own name. The problem's directory is dropped: class/a.lp gives ./a.lst and ./a.lp.
  const CommandLine into_directory = Parse({"class/a.lp", "-o", "."});
  EXPECT_EQ(into_directory.report_path, "./a.lst");
  EXPECT_EQ(into_directory.problem_out_path, "./a.lp");
  // A name ending in '/' is a directory, made before the run when it is missing.
  const CommandLine into_new = Parse({"class/a.lp", "-o", "new/"});
  EXPECT_EQ(into_new.report_path, "new/a.lst");
  // Each entry pairs the option that asked for the directory with the name as typed, the final
  // slash included.
  EXPECT_EQ(into_new.directories_to_make, (std::vector<std::pair<std::string, std::string>>{{"-o", "new/"}}));
  // An empty second argument keeps the report in the problem's own directory; otherwise that
  // directory is replaced by the one given. Both suffixes of x.lp.gz go before .lst is added, and
  // the dot in a.b is not taken for an extension.
  EXPECT_EQ(ReportBesideProblem("dir/b.mod", ""), "dir/b.lst");
  EXPECT_EQ(ReportBesideProblem("dir/x.lp.gz", "out"), "out/x.lst");
  EXPECT_EQ(ReportBesideProblem("a.b/noext", ""), "a.b/noext.lst");

  // What is wrong names the option or the argument.
  const struct {
    std::vector<const char*> arguments;
    // The whole text is compared, so a change of wording in the parser has to be made here as
    // well.
    const char* wrong;
  } wrong[] = {
      {{"bounds.lp", "-x"}, "-x: no such option"},
      {{"bounds.lp", "--simplex"}, "--simplex: no such option"},
      {{"--lp", "--mps", "p"}, "two formats named, lp and mps"},
      {{"p.lp", "--min", "--max"}, "--min and --max exclude each other"},
      {{"a.lp", "b.lp", "--wlp", "w.lp"}, "--wlp goes with one problem file"},
      {{"-", "-", "--lp"}, "standard input (-) can be read once only"},
      {{"-"},
       "the format of \"-\" is not told by its extension: name it .lp, .mps or .mod, or give --format"},
      {{"p.lp", "-d", "p.dat"}, "--data goes with a MathProg model (.mod) only"},
      {{"p.lp", "-w", ""}, "the solution file (-w) needs a name"},
      {{"p.lp", "--wlp", ""}, "--wlp needs a name"},
      {{"-d", "a.dat", "--quiet", "a.mod", "b.mod"},
       "--data a.dat stands before every model of the call: give it after the model (.mod) whose data it is"},
  };
  for (const auto& c : wrong) {
    const CommandLine command = Parse(c.arguments);
    EXPECT_EQ(command.action, CommandLine::Action::kUsageError) << What(c.arguments);
    EXPECT_EQ(command.wrong, c.wrong) << What(c.arguments);
  }
}

// With several problem files -o and -w name directories: one that is missing is noted to be made (its
// parent must be there), not made while the options are read; a file of that name is refused.
TEST(CommandLine, SeveralFilesNoteTheMissingDirectoriesOfOAndW) {
  // The names below are relative and `reports` is expected to be absent at first, so this object
  // has to stand before the first Parse and last to the end of the test.
  const ScopedReportDir directory;
  const CommandLine made = Parse({"a.lp", "b.lp", "-o", "reports", "-w", "results"});
  ASSERT_EQ(made.action, CommandLine::Action::kRun) << made.wrong;
  EXPECT_EQ(made.report_dir, "reports");
  using Noted = std::vector<std::pair<std::string, std::string>>;
  // The order is the parser's, not the command line's: -w is noted first although -o was given
  // first.
  EXPECT_EQ(made.directories_to_make, (Noted{{"-w", "results"}, {"-o", "reports"}}));
  struct stat status;
  // Parsing alone must leave the disk as it was; the directory appears only after
  // MakeMissingDirectories.
  EXPECT_NE(::stat("reports", &status), 0);
  // An empty string means success. The checks that follow need the directories, so a failure ends
  // the test here.
  ASSERT_EQ(MakeMissingDirectories(made), "");
  for (const char* path : {"reports", "results"}) {
    // The mode is looked at only when stat succeeded, because `status` is not filled in otherwise.
    EXPECT_TRUE(::stat(path, &status) == 0 && S_ISDIR(status.st_mode)) << path;
  }
  // Made already: taken as it is.
  EXPECT_TRUE(Parse({"a.lp", "b.lp", "-w", "results"}).directories_to_make.empty());
  { std::ofstream("r.lst") << "a report"; }
  // The file written just above takes the name, so the refusal comes from what is on the disk: the
  // same arguments with a free name would note a directory to be made.
  const CommandLine file = Parse({"a.lp", "b.lp", "-o", "r.lst"});
  EXPECT_EQ(file.wrong, "-o r.lst: with several problem files -o names a directory");
  // Only the last part of a path can be made. The parent `no` is missing, which is found while
  // parsing, and the message ends with the system's text for that error.
  const CommandLine deep = Parse({"a.lp", "b.lp", "-w", "no/such"});
  EXPECT_EQ(deep.wrong, "-w no/such: the directory cannot be made: No such file or directory");
  EXPECT_EQ(Parse({"a.lp", "--summary", ""}).wrong, "--summary needs a name");
  EXPECT_EQ(Parse({"a.lp", "b.lp", "--summary", "key.csv"}).summary_path, "key.csv");
}

// A data file is its model's: the only model's, or with several the one before it on the command line.
TEST(CommandLine, EachDataFileBelongsToAModel) {
  using Data = std::vector<std::vector<std::string>>;
  const struct {
    std::vector<const char*> arguments;
    // One entry for each problem file, in their order, empty for a file without data. A data file
    // goes back to the nearest model before it, past files of other formats: in p.lp m.mod q.lp -d
    // a.dat it belongs to m.mod, not to q.lp. A single model also takes data given before it,
    // which is refused when several models follow.
    Data data_of;
  } cases[] = {
      {{"m.mod", "-d", "a.dat", "-d", "b.dat"}, {{"a.dat", "b.dat"}}},
      {{"-d", "a.dat", "--quiet", "m.mod"}, {{"a.dat"}}},
      {{"p.lp", "m.mod", "q.lp", "-d", "a.dat"}, {{}, {"a.dat"}, {}}},
      {{"m.mod", "-d", "a.dat", "p.lp", "n.mod", "q.lp", "-d", "b.dat"}, {{"a.dat"}, {}, {"b.dat"}, {}}},
      {{"own.mod", "ext.mod", "-d", "ext.dat"}, {{}, {"ext.dat"}}},
      {{"--math", "a.txt", "-d", "a.dat", "b.txt"}, {{"a.dat"}, {}}},  // -d takes one file
  };
  for (const auto& c : cases) {
    const CommandLine command = Parse(c.arguments);
    ASSERT_EQ(command.action, CommandLine::Action::kRun) << What(c.arguments) << ": " << command.wrong;
    EXPECT_EQ(command.data_of, c.data_of) << What(c.arguments);
  }
}

TEST(CommandLine, TheHelpListsEveryOptionAndAnExampleOfEachInput) {
  const std::string help = HelpText();
  for (const char* option :
       {"-h,--help",    "-v,--version",  "PROBLEM",     "--format",     "--lp",          "--mps",
        "--freemps",    "-m,--math",     "-d,--data",   "-o,--report",  "-w,--solution", "--summary",
        "--wlp",        "--check",       "--min",       "--max",        "--quiet",       "--utf8",
        "--variants",   "--seed",        "--size",      "--artificial", "--integer",     "--cuts",
        "--degenerate", "--alternative", "--unbounded", "--infeasible", "--denominator", "--rule"}) {
    // The option must begin a line of the help after an indent of two blanks, so a mention inside
    // another option's description does not count. The list is kept by hand: a new option is
    // checked only once it is added here.
    EXPECT_NE(help.find(std::string("\n  ") + option), std::string::npos) << option;
  }
  for (const char* example : {"| simplex\n", "simplex problem.lp", "simplex problem.mps",
                              "simplex model.mod --data", "simplex --variants 30 -o class"}) {
    // The line end in the first example makes sure that the call reading from a pipe is shown
    // without arguments.
    EXPECT_NE(help.find(example), std::string::npos) << example;
  }
  // The problem reader's limits, as it has them.
  for (const std::string& limit :
       {std::to_string(kReaderMemoryBytes >> 30) + " GiB of memory and " + std::to_string(kReaderSeconds) +
            " s",
        std::to_string(kMaxDataFiles) + " data files of " + std::to_string(kMaxDataBytes >> 20) + " MiB"}) {
    // The expected texts are built from the reader's constants, so the help must follow when one
    // changes. The shifts turn bytes into whole units, rounding down: 30 bits for GiB, 20 for MiB.
    EXPECT_NE(help.find(limit), std::string::npos) << limit;
  }
}

// --variants asks for a class's set instead of a run: the request takes the options, --cuts an integer
// problem with it, --infeasible artificial rows.
TEST(CommandLine, TheVariantsRequest) {
  const CommandLine set = Parse({"--variants", "30", "-o", "class", "--seed", "7", "--size", "2x4", "--min",
                                 "--cuts", "2", "--rule", "dantzig", "--denominator", "6", "--degenerate"});
  ASSERT_EQ(set.action, CommandLine::Action::kRun) << set.wrong;
  ASSERT_TRUE(set.variants.has_value());
  const VariantRequest& request = *set.variants;
  EXPECT_EQ(request.count, 30);
  EXPECT_EQ(request.directory, "class");
  EXPECT_EQ(request.seed, 7u);
  // In --size 2x4 the rows come first, then the variables.
  EXPECT_EQ(request.rows, 2);
  EXPECT_EQ(request.variables, 4);
  EXPECT_FALSE(request.maximum);
  // --integer is not among the arguments: --cuts 2 alone sets it.
  EXPECT_TRUE(request.integer);
  EXPECT_EQ(request.cuts, 2);
  EXPECT_EQ(request.rule, KeyRule::kDantzig);
  EXPECT_EQ(request.denominator, 6);
  EXPECT_TRUE(request.degenerate);
  EXPECT_FALSE(request.artificial);
  // The options are written back in a fixed order, not as typed: --degenerate, given last, comes
  // before --denominator. The implied --integer is spelled out, while the number of variants and
  // the directory are left out.
  EXPECT_EQ(RequestOptions(request),
            "--seed 7 --size 2x4 --min --integer --cuts 2 --degenerate --denominator 6 --rule dantzig");
  const CommandLine infeasible = Parse({"--variants", "1", "-o", "d", "--infeasible"});
  ASSERT_TRUE(infeasible.variants.has_value()) << infeasible.wrong;
  // --infeasible alone brings the artificial rows. The checks after it show the defaults of a
  // request: three rows and a maximum, unlike a run on a problem file, where `maximum` stays
  // without a value.
  EXPECT_TRUE(infeasible.variants->artificial);
  EXPECT_EQ(infeasible.variants->end, VariantEnd::kInfeasible);
  EXPECT_EQ(infeasible.variants->rows, 3);
  EXPECT_TRUE(infeasible.variants->maximum);
  EXPECT_FALSE(Parse({"p.lp"}).variants.has_value());
  const struct {
    std::vector<const char*> arguments;
    // The numeric rows lie one step outside their ranges: 0 variants, 0 rows and 10 cuts. The
    // others are options that lack what they belong to or that contradict each other.
    const char* wrong;
  } wrong[] = {
      {{"--seed", "3"}, "--seed goes with --variants"},
      {{"--min"}, "--min and --max go with a problem file or --variants"},
      {{"--variants", "0", "-o", "d"}, "--variants 0: from 1 to 99 variants"},
      {{"--variants", "3", "-o", "d", "--size", "0x3"},
       "--size 0x3: rows x variables, each from 1 to 9, as 3x3"},
      {{"--variants", "3", "-o", "d", "--cuts", "10"}, "--cuts 10: from 1 to 9 cutting rows"},
      {{"--variants", "3", "-o", "d", "--unbounded", "--infeasible"},
       "--unbounded and --infeasible exclude each other"},
      {{"--variants", "3", "-o", "d", "--infeasible", "--alternative"},
       "--infeasible has no optimum: it goes with no --integer, --cuts or --alternative"},
      {{"--variants", "3", "-o", "d", "--method", "bb"},
       "the variants' integer problems are finished by cutting rows: --variants goes without --method bb"},
  };
  for (const auto& c : wrong) {
    const CommandLine command = Parse(c.arguments);
    EXPECT_EQ(command.action, CommandLine::Action::kUsageError) << What(c.arguments);
    EXPECT_EQ(command.wrong, c.wrong) << What(c.arguments);
  }
}

TEST(CommandLine, NoHtmlTurnsThePageOff) {
  EXPECT_TRUE(Parse({}).html_page);
  EXPECT_TRUE(Parse({"--utf8"}).html_page);
  EXPECT_FALSE(Parse({"--no-html"}).html_page);
  EXPECT_FALSE(Parse({"--utf8", "--no-html"}).html_page);
  EXPECT_EQ(Parse({"--no-html"}).action, CommandLine::Action::kRun);
  // An option must be written in full: the beginning of --no-html is not accepted as a short form
  // of it.
  EXPECT_EQ(Parse({"--no-htm"}).action, CommandLine::Action::kUsageError);
}

}  // namespace
