#include "program.h"

#include "dialogue/colors.h"
#include "dialogue/entry_form.h"
#include "dialogue/questions.h"
#include "dialogue/title_screen.h"
#include "dialogue/wait_screen.h"
#include "simplex/simplex_loop.h"

namespace {

// The solver routine: the form, the typed problem loaded into the state, then the method with its wait
// screen.
MethodOutcome Solve(Console& console, TypedProblem& problem, ProblemState& state, ReportWriter& report,
                    KeyRule chosen_rule) {
  EnterCoefficients(console, problem);
  LoadTypedProblem(problem, state);
  // The method starts: only now does an earlier report give way, so that a run ended in the dialogue
  // leaves it as it was.
  report.CreateReport();
  return SolveEnteredProblem(
      state, report, [&] { ShowWaitScreen(console); }, chosen_rule);
}

}  // namespace

MethodOutcome RunProgram(Console& console, TypedProblem& problem, ProblemState& state, ReportWriter& report,
                         KeyRule chosen_rule) {
  ShowTitle(console);
  console.SetTextColor(kWhite);
  console.Clear();
  state.Iter = 0;
  report.CheckReport();
  AskQuestions(console, problem);
  const MethodOutcome outcome = Solve(console, problem, state, report, chosen_rule);
  ShowAnswer(console, report.outcome().Utf8());
  return outcome;
}
