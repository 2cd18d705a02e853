#include "program.h"

#include "dialogue/colors.h"
#include "dialogue/entry_form.h"
#include "dialogue/questions.h"
#include "dialogue/title_screen.h"
#include "dialogue/wait_screen.h"
#include "problem_file/lp_writer.h"
#include "simplex/simplex_loop.h"

namespace {

// The complete problem kept as a file and loaded into the state; then the method starts, and only now does
// an earlier report give way, so that a run ended before leaves it as it was; the method with its wait
// screen, and the answer shown at the end.
MethodOutcome SolveAndShow(Console& console, const TypedProblem& problem, ProblemState& state,
                           ReportWriter& report, const RunSettings& settings) {
  if (!settings.problem.empty()) WriteProblemFile(settings.problem, problem);
  LoadTypedProblem(problem, state);
  report.CreateReport();
  const MethodOutcome outcome = SolveEnteredProblem(
      state, report, [&] { ShowWaitScreen(console, settings.report); }, settings.key_rule);
  ShowAnswer(console, report.outcome().Utf8());
  return outcome;
}

}  // namespace

MethodOutcome RunProgram(Console& console, TypedProblem& problem, ProblemState& state, ReportWriter& report,
                         const RunSettings& settings) {
  ShowTitle(console);
  console.SetTextColor(kWhite);
  console.Clear();
  state.Iter = 0;
  report.CheckReport();
  AskQuestions(console, problem);
  EnterCoefficients(console, problem);
  return SolveAndShow(console, problem, state, report, settings);
}

MethodOutcome RunGivenProblem(Console& console, const TypedProblem& problem, ProblemState& state,
                              ReportWriter& report, const RunSettings& settings) {
  state.Iter = 0;
  report.CheckReport();
  return SolveAndShow(console, problem, state, report, settings);
}
