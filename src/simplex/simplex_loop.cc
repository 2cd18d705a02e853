#include "simplex/simplex_loop.h"

#include <optional>

#include "base/interrupt.h"
#include "base/run_end.h"
#include "integer/cutting_row.h"
#include "integer/integrality.h"
#include "model/canonical_form.h"
#include "report/table_layout.h"
#include "report/verdicts.h"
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
std::optional<MethodOutcome> FinishOptimum(ProblemState& state, ReportWriter& report) {
  WriteOptimumVerdict(report, state);
  if (HasNonzeroArtificial(state)) {
    WriteInconsistent(report);
    return MethodOutcome::kInconsistent;
  }
  TestIntegrality(state);
  if (!WantsCutRow(state)) {
    WriteFinalResult(report, state);
    return MethodOutcome::kSolved;
  }
  if (!CutRowFits(state)) {
    WriteCapacityReached(report);
    return MethodOutcome::kCapacityReached;
  }
  AtStep("cutting row", [&] {
    AddCutRow(state);
    HookUpCutRow(state);
  });
  report.DropOutcome();
  return std::nullopt;
}

// One pivot step after the key line; Iter counts it. Returns the outcome when the counter wraps.
std::optional<MethodOutcome> MakePivotStep(ProblemState& state, ReportWriter& report) {
  AtStep("pivot", [&] { Pivot(state); });
  state.Iter = static_cast<std::int16_t>(state.Iter + 1);
  if (state.Iter != 0) return std::nullopt;
  WriteIterationLimit(report);
  return MethodOutcome::kIterationLimit;
}

}  // namespace

MethodOutcome SolveEnteredProblem(ProblemState& state, ReportWriter& report,
                                  const std::function<void()>& show_wait_screen, KeyRule chosen_rule) {
  // The rows question refuses a negative count; a state given one otherwise is a problem without rows.
  if (state.NRows < 0) state.NRows = 0;
  BringToCanonicalForm(state);
  state.Iter = 1;
  if (show_wait_screen) show_wait_screen();
  FindFirstBasis(state);
  return RunSimplexLoop(state, report, {}, chosen_rule);
}

MethodOutcome RunSimplexLoop(ProblemState& state, ReportWriter& report, const PassObserver& observer,
                             KeyRule chosen_rule) {
  BasisHistory history;
  KeyRule rule = chosen_rule;
  for (;;) {
    // The interrupt key ends the method between two passes, after at most one more table.
    EndIfInterrupted();
    PrepareCurrentTable(state);
    WriteTable(report, state);
    AtStep("index row", [&] { ComputeIndexRow(state); });
    WriteIndexRow(report, state);
    if (observer) observer(state);
    std::optional<MethodOutcome> outcome;
    if (IsOptimal(state)) {
      outcome = FinishOptimum(state, report);
      // After a cutting row no earlier basis can come back, and the chosen rule applies again.
      history.Clear();
      rule = chosen_rule;
    } else {
      // An optimal table never repeats an earlier basis: only the passes that pivot are compared.
      if (rule != KeyRule::kBland && history.RecordAndCheck(state)) {
        WriteCyclingDetected(report);
        rule = KeyRule::kBland;
      }
      outcome = AtStep("key row", [&] { return ChooseKeyElement(state, report, rule); });
      if (!outcome) outcome = MakePivotStep(state, report);
    }
    if (outcome) return *outcome;
  }
}
