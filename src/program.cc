#include "program.h"

#include "dialogue/colors.h"
#include "dialogue/entry_form.h"
#include "dialogue/questions.h"
#include "dialogue/title_screen.h"
#include "dialogue/wait_screen.h"
#include "model/canonical_form.h"
#include "simplex/simplex_loop.h"

namespace {

// The solver routine: the set-up before the form, the form, then the method with its wait screen.
MethodOutcome Solve(Console& console, ProblemState& state, ReportWriter& report) {
  SetUpSolve(state);
  EnterCoefficients(console, state);
  // The method starts: only now does an earlier report give way, so that a run ended in the dialogue
  // leaves it as it was.
  report.CreateReport();
  return SolveEnteredProblem(state, report, [&] { ShowWaitScreen(console); });
}

}  // namespace

MethodOutcome RunProgram(Console& console, ProblemState& state, ReportWriter& report) {
  ShowTitle(console);
  console.SetTextColor(kWhite);
  console.Clear();
  state.Iter = 0;
  report.CheckReport();
  AskQuestions(console, state);
  const MethodOutcome outcome = Solve(console, state, report);
  ShowAnswer(console, report.outcome().Utf8());
  return outcome;
}
