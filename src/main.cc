// The program `simplex`: one linear programming problem per run, typed in a dialogue on the terminal and
// solved into the report "FileOut.lst" of the current directory.
//
// The run ends here only: exit status 0 at every outcome of the method, the error number at a run-time
// error (with its line below the screen, or on standard error without a screen, and for a file error a
// second line naming the file), 255 at the interrupt key; the terminal is restored first. The options are
// taken before the terminal is touched: --help and --version print and exit 0, a wrong argument prints
// the usage to standard error and exits 2.

#include <cstdio>
#include <string>

#include "base/run_end.h"
#include "command_line.h"
#include "console/console.h"
#include "console/terminal.h"
#include "model/problem_state.h"
#include "program.h"
#include "report/report_file.h"

namespace {

int RunDialogue(ReportEncoding encoding, KeyRule chosen_rule) {
  Terminal terminal;  // also the guard: its destructor restores the terminal
  Console console(terminal, &terminal);
  TypedProblem problem;
  ProblemState state;
  ReportFile report(encoding);
  try {
    // A second run in the same directory ends here, before anything is shown.
    report.LockDirectory();
    RunProgram(console, problem, state, report, chosen_rule);
  } catch (const RunEnd& end) {
    terminal.Restore();
    for (const std::string& line : {end.ConsoleLine(), end.FileLine()}) {
      if (!line.empty()) terminal.WriteErrorLine(line);
    }
    return end.ExitStatus();
  }
  terminal.Restore();
  // The screen shows the answer; where there is no screen, standard output carries it as plain text.
  if (!terminal.DrawsScreen()) terminal.Write(report.outcome().Utf8());
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const CommandLine command = ParseCommandLine(argc, argv);
  switch (command.action) {
    case CommandLine::Action::kHelp:
      std::fputs(kUsageText, stdout);
      return 0;
    case CommandLine::Action::kVersion:
      std::fputs(kVersionText, stdout);
      return 0;
    case CommandLine::Action::kUsageError:
      std::fprintf(stderr, "simplex: unknown argument \"%s\"\n%s", command.wrong.c_str(), kUsageText);
      return kUsageErrorStatus;
    case CommandLine::Action::kRun:
      break;
  }
  return RunDialogue(command.utf8_report ? ReportEncoding::kUtf8 : ReportEncoding::kCp866, command.key_rule);
}
