// The program `simplex`: one linear programming problem per run, typed in a dialogue on the terminal or
// read from a problem file, and solved into the report "FileOut.lst" of the current directory (or the
// file that -o names), with the problem solved beside it as "FileOut.lp" and the page "FileOut.html".
//
// The run ends here only: exit status 0 at every outcome of the method, the error number at a run-time
// error (with its line below the screen, or on standard error without a screen, and for a file error a
// second line naming the file), 255 at the interrupt key; the terminal is restored first. The options are
// taken before the terminal is touched: --help and --version print and exit 0, a wrong argument prints one
// line to standard error and exits 2, and so does a problem file that does not read or that the method
// does not take, before anything is solved or the report is touched.

#include <sys/stat.h>

#include <cstdio>
#include <functional>
#include <optional>
#include <string>

#include "base/report_file_name.h"
#include "base/run_end.h"
#include "command_line.h"
#include "console/console.h"
#include "console/terminal.h"
#include "model/problem_state.h"
#include "problem_file/problem_reader.h"
#include "program.h"
#include "report/report_file.h"

namespace {

using Run =
    std::function<void(Console& console, ProblemState& state, ReportWriter& report, PageReport* page)>;

// The page is written once, when the run has ended, whatever ended it: it then holds all the method
// reached. A failure to write it ends the run as a run-time error, unless the run had already ended by one.
std::optional<RunEnd> WritePage(PageReport& page, std::optional<RunEnd> ended) {
  if (ended) page.Stopped(*ended);
  try {
    page.Write();
  } catch (const RunEnd& failure) {
    if (!ended) ended = failure;
  }
  return ended;
}

// A run on the terminal, the dialogue's or a problem file's, with the report file that the options name
// and the page beside it.
int RunOnTerminal(const CommandLine& command, const Run& run) {
  Terminal terminal;  // also the guard: its destructor restores the terminal
  Console console(terminal, command.quiet ? nullptr : &terminal);
  ProblemState state;
  ReportFile report(command.utf8_report ? ReportEncoding::kUtf8 : ReportEncoding::kCp866,
                    command.report_path);
  PageReport page(PageFileName(command.report_path));
  std::optional<RunEnd> ended;
  try {
    // A second run in the same directory ends here, before anything is shown.
    report.LockDirectory();
    run(console, state, report, command.html_page ? &page : nullptr);
  } catch (const RunEnd& end) {
    ended = end;
  }
  ended = WritePage(page, ended);
  if (ended) {
    terminal.Restore();
    for (const std::string& line : {ended->ConsoleLine(), ended->FileLine()}) {
      if (!line.empty()) terminal.WriteErrorLine(line);
    }
    return ended->ExitStatus();
  }
  terminal.Restore();
  // The screen shows the answer; where there is no screen, standard output carries it as plain text.
  if (!terminal.DrawsScreen() && !command.quiet) terminal.Write(report.outcome().Utf8());
  return 0;
}

int RunDialogue(const CommandLine& command) {
  return RunOnTerminal(
      command, [&](Console& console, ProblemState& state, ReportWriter& report, PageReport* page) {
        TypedProblem problem;
        RunProgram(console, problem, state, report,
                   {command.report_path, command.problem_out_path, command.key_rule, command.integer_method},
                   page);
      });
}

bool SameFile(const std::string& a, const std::string& b) {
  struct stat x, y;
  return ::stat(a.c_str(), &x) == 0 && ::stat(b.c_str(), &y) == 0 && x.st_dev == y.st_dev &&
         x.st_ino == y.st_ino;
}

int RunProblemFile(const CommandLine& command) {
  TypedProblem problem;
  try {
    problem = ReadProblemFile({command.problem_path, command.format, command.data_path,
                               command.integer_method == IntegerMethod::kBranchAndBound});
  } catch (const ProblemFileError& error) {
    std::fprintf(stderr, "simplex: %s\n", error.what());
    return kUsageErrorStatus;
  }
  // The problem file read is left as it is, comments and all, when it is the one beside the report.
  const RunSettings settings{
      command.report_path,
      SameFile(command.problem_path, command.problem_out_path) ? "" : command.problem_out_path,
      command.key_rule, command.integer_method};
  return RunOnTerminal(command,
                       [&](Console& console, ProblemState& state, ReportWriter& report, PageReport* page) {
                         RunGivenProblem(console, problem, state, report, settings, page);
                       });
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine command = ParseCommandLine(argc, argv);
  switch (command.action) {
    case CommandLine::Action::kHelp:
      std::fputs(HelpText().c_str(), stdout);
      return 0;
    case CommandLine::Action::kVersion:
      std::fputs(kVersionText, stdout);
      return 0;
    case CommandLine::Action::kUsageError:
      std::fprintf(stderr, "simplex: %s (simplex --help lists the options)\n", command.wrong.c_str());
      return kUsageErrorStatus;
    case CommandLine::Action::kRun:
      break;
  }
  return command.problem_path.empty() ? RunDialogue(command) : RunProblemFile(command);
}
