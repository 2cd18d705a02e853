#include "simplex/simplex_loop.h"

#include <optional>

#include "base/interrupt.h"
#include "base/run_end.h"
#include "integer/cutting_row.h"
#include "integer/integrality.h"
#include "model/canonical_form.h"
#include "report/listing_report.h"
#include "simplex/basis.h"
#include "simplex/basis_history.h"
#include "simplex/index_row.h"
#include "simplex/key_choice.h"
#include "simplex/pivot.h"
#include "simplex/table_preparation.h"

namespace {

// The optimum branch: the verdict, the check that no artificial variable stays positive, the integrality
// test, then the result block or a cutting row. Returns the outcome when the run
// ends here, nothing when a cutting row was added and the loop goes on.
std::optional<MethodOutcome> FinishOptimum(ProblemState& state, MethodEvents& events) {
  events.OptimumVerdict(state);
  if (HasNonzeroArtificial(state)) {
    events.Inconsistent(state);
    return MethodOutcome::kInconsistent;
  }
  TestIntegrality(state);
  if (!WantsCutRow(state)) {
    events.FinalResult(state);
    return MethodOutcome::kSolved;
  }
  if (!CutRowFits(state)) {
    events.CapacityReached(state);
    return MethodOutcome::kCapacityReached;
  }
  AtStep("cutting row", [&] {
    AddCutRow(state);
    HookUpCutRow(state);
  });
  events.CutRow(state);
  return std::nullopt;
}

// One pivot step after the key line; Iter counts it. Returns the outcome when the counter wraps.
std::optional<MethodOutcome> MakePivotStep(ProblemState& state, MethodEvents& events) {
  AtStep("pivot", [&] { Pivot(state); });
  state.Iter = static_cast<std::int16_t>(state.Iter + 1);
  if (state.Iter != 0) return std::nullopt;
  events.IterationLimit(state);
  return MethodOutcome::kIterationLimit;
}

}  // namespace

MethodOutcome SolveEnteredProblem(ProblemState& state, MethodEvents& events,
                                  const std::function<void()>& show_wait_screen, KeyRule chosen_rule) {
  // The rows question refuses a negative count; a state given one otherwise is a problem without rows.
  if (state.NRows < 0) state.NRows = 0;
  BringToCanonicalForm(state);
  state.Iter = 1;
  if (show_wait_screen) show_wait_screen();
  FindFirstBasis(state);
  return RunSimplexLoop(state, events, chosen_rule);
}

MethodOutcome SolveEnteredProblem(ProblemState& state, ReportWriter& report,
                                  const std::function<void()>& show_wait_screen, KeyRule chosen_rule) {
  ListingReport listing(report);
  return SolveEnteredProblem(state, listing, show_wait_screen, chosen_rule);
}

void SetUpFirstTable(const TypedProblem& problem, ProblemState& state) {
  LoadTypedProblem(problem, state);
  BringToCanonicalForm(state);
  state.Iter = 1;
  FindFirstBasis(state);
  PrepareCurrentTable(state);
}

MethodOutcome RunSimplexLoop(ProblemState& state, MethodEvents& events, KeyRule chosen_rule) {
  BasisHistory history;
  KeyRule rule = chosen_rule;
  for (;;) {
    // The interrupt key ends the method between two passes, after at most one more table.
    EndIfInterrupted();
    PrepareCurrentTable(state);
    events.Table(state);
    AtStep("index row", [&] { ComputeIndexRow(state); });
    events.IndexRow(state);
    std::optional<MethodOutcome> outcome;
    if (IsOptimal(state)) {
      outcome = FinishOptimum(state, events);
      // After a cutting row no earlier basis can come back, and the chosen rule applies again.
      history.Clear();
      rule = chosen_rule;
    } else {
      // An optimal table never repeats an earlier basis: only the passes that pivot are compared.
      if (rule != KeyRule::kBland && history.RecordAndCheck(state)) {
        events.CyclingDetected(state);
        rule = KeyRule::kBland;
      }
      outcome = AtStep("key row", [&] { return ChooseKeyElement(state, events, rule); });
      if (!outcome) outcome = MakePivotStep(state, events);
    }
    if (outcome) return *outcome;
  }
}
