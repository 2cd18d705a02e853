// The program `simplex`: one linear programming problem per run, typed in a dialogue on the terminal and
// solved into the report "FileOut.lst" of the current directory, and the page "FileOut.html" beside it.
//
// The run ends here only: exit status 0 at every outcome of the method, the error number at a run-time
// error (with its line below the screen), 255 at the interrupt key; the terminal is restored first. The
// options are taken before the terminal is touched: --help and --version print and exit 0, a wrong
// argument prints the usage to standard error and exits 2.

#include <cstdio>
#include <optional>

#include "base/report_file_name.h"
#include "base/run_end.h"
#include "command_line.h"
#include "console/console.h"
#include "console/terminal.h"
#include "model/problem_state.h"
#include "program.h"
#include "report/report_file.h"

namespace {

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

int RunDialogue(const CommandLine& command) {
  Terminal terminal;  // also the guard: its destructor restores the terminal
  Console console(terminal, &terminal);
  ProblemState state;
  ReportFile report(command.utf8_report ? ReportEncoding::kUtf8 : ReportEncoding::kCp866);
  PageReport page(PageFileName(kReportFileName));
  std::optional<RunEnd> ended;
  try {
    RunProgram(console, state, report, command.html_page ? &page : nullptr);
  } catch (const RunEnd& end) {
    ended = end;
  }
  ended = WritePage(page, ended);
  if (ended) {
    terminal.Restore();
    if (!ended->ConsoleLine().empty()) terminal.WriteLine(ended->ConsoleLine());
    return ended->ExitStatus();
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
  return RunDialogue(command);
}
