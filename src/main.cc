// The program `simplex`: one linear programming problem per run, typed in a dialogue on the terminal and
// solved into the report "FileOut.lst" of the current directory.
//
// The run ends here only: exit status 0 at every outcome of the method, the error number at a run-time
// error (with its line below the screen), 255 at the interrupt key; the terminal is restored first.

#include "base/run_end.h"
#include "console/console.h"
#include "console/terminal.h"
#include "model/problem_state.h"
#include "program.h"
#include "report/report_file.h"

int main() {
  Terminal terminal;  // also the guard: its destructor restores the terminal
  Console console(terminal, &terminal);
  ProblemState state;
  ReportFile report;
  try {
    RunProgram(console, state, report);
  } catch (const RunEnd& end) {
    terminal.Restore();
    if (!end.ConsoleLine().empty()) terminal.WriteLine(end.ConsoleLine());
    return end.ExitStatus();
  }
  return 0;
}
