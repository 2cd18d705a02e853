#include "program.h"

#include "dialogue/colors.h"
#include "dialogue/entry_form.h"
#include "dialogue/questions.h"
#include "dialogue/title_screen.h"
#include "dialogue/wait_screen.h"
#include "problem_file/lp_writer.h"
#include "simplex/simplex_loop.h"

namespace {

// The complete problem kept as a file, loaded into the state, then the method with its wait screen and
// the answer shown at the end.
MethodOutcome SolveAndShow(Console& console, const TypedProblem& problem, ProblemState& state,
                           ReportWriter& report, const RunFiles& files) {
  if (!files.problem.empty()) WriteProblemFile(files.problem, problem);
  LoadTypedProblem(problem, state);
  const MethodOutcome outcome =
      SolveEnteredProblem(state, report, [&] { ShowWaitScreen(console, files.report); });
  ShowAnswer(console, report.outcome().Utf8());
  return outcome;
}

}  // namespace

MethodOutcome RunProgram(Console& console, TypedProblem& problem, ProblemState& state, ReportWriter& report,
                         const RunFiles& files) {
  ShowTitle(console);
  console.SetTextColor(kWhite);
  console.Clear();
  state.Iter = 0;
  report.CreateReport();
  AskQuestions(console, problem);
  EnterCoefficients(console, problem);
  return SolveAndShow(console, problem, state, report, files);
}

MethodOutcome RunGivenProblem(Console& console, const TypedProblem& problem, ProblemState& state,
                              ReportWriter& report, const RunFiles& files) {
  state.Iter = 0;
  report.CreateReport();
  return SolveAndShow(console, problem, state, report, files);
}
