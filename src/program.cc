#include "program.h"

#include "dialogue/colors.h"
#include "dialogue/entry_form.h"
#include "dialogue/questions.h"
#include "dialogue/title_screen.h"
#include "dialogue/wait_screen.h"
#include "model/canonical_form.h"
#include "model/typed_problem.h"
#include "report/listing_report.h"
#include "report/report_pair.h"
#include "simplex/simplex_loop.h"

namespace {

// The problem as the form leaves it in the state, before the canonical form changes it.
TypedProblem TypedFromState(const ProblemState& state) {
  TypedProblem problem;
  problem.rows = state.NRows < 0 ? 0 : state.NRows;
  problem.variables = state.NCols;
  problem.maximum = IsMaximum(state);
  problem.integer = state.IntAnswer == VarName("Y");
  for (int i = 1; i <= problem.rows; ++i) {
    for (int j = 1; j <= problem.variables; ++j) problem.row[i].coefficients[j] = state.TabNext[i][j];
    problem.row[i].sign = SignFromText(state.RowSign[i].view()).value_or(RelationSign::kLessEqual);
    problem.row[i].free_term = state.RowAux[i];
  }
  for (int j = 1; j <= problem.variables; ++j) problem.objective[j] = state.C(j);
  return problem;
}

// The solver routine: the set-up before the form, the form, then the method with its wait screen. The
// page, when there is one, is told each event before the listing, so that it holds what a failing
// listing did not get.
MethodOutcome Solve(Console& console, ProblemState& state, ReportWriter& report, PageReport* page) {
  SetUpSolve(state);
  EnterCoefficients(console, state);
  ListingReport listing(report);
  if (page == nullptr) return SolveEnteredProblem(state, listing, [&] { ShowWaitScreen(console); });
  page->Begin(TypedFromState(state));
  ReportPair reports(*page, listing);
  return SolveEnteredProblem(state, reports, [&] { ShowWaitScreen(console); });
}

}  // namespace

MethodOutcome RunProgram(Console& console, ProblemState& state, ReportWriter& report, PageReport* page) {
  ShowTitle(console);
  console.SetTextColor(kWhite);
  console.Clear();
  state.Iter = 0;
  report.CreateReport();
  AskQuestions(console, state);
  const MethodOutcome outcome = Solve(console, state, report, page);
  ShowAnswer(console, report.outcome().Utf8());
  return outcome;
}
