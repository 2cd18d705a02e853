#include "simplex/simplex_loop.h"

#include <array>
#include <optional>

#include "base/interrupt.h"
#include "base/run_end.h"
#include "integer/branch_and_bound.h"
#include "integer/cutting_row.h"
#include "integer/integrality.h"
#include "model/canonical_form.h"
#include "simplex/basis.h"
#include "simplex/basis_history.h"
#include "simplex/index_row.h"
#include "simplex/key_choice.h"
#include "simplex/pivot.h"
#include "simplex/table_preparation.h"

namespace {

// One pivot step after the key line; Iter counts it. Returns the outcome when the counter wraps (the
// reports are not told yet).
std::optional<MethodOutcome> MakePivotStep(ProblemState& state) {
  AtStep("pivot", [&] { Pivot(state); });
  state.Iter = static_cast<std::int16_t>(state.Iter + 1);
  if (state.Iter != 0) return std::nullopt;
  return MethodOutcome::kIterationLimit;
}

// The passes from the next table on, until a table is optimal (nothing returned) or the method ends
// without an optimum. The key rule in force is `chosen_rule` until a basis of `history` comes back, then
// Bland's.
std::optional<MethodOutcome> RunPassesToOptimum(ProblemState& state, MethodEvents& events,
                                                KeyRule chosen_rule, BasisHistory& history) {
  KeyRule rule = chosen_rule;
  for (;;) {
    // The interrupt key ends the method between two passes, after at most one more table.
    EndIfInterrupted();
    PrepareCurrentTable(state);
    events.Table(state);
    AtStep("index row", [&] { ComputeIndexRow(state); });
    events.IndexRow(state);
    if (IsOptimal(state)) return std::nullopt;
    // An optimal table never repeats an earlier basis: only the passes that pivot are compared.
    if (rule != KeyRule::kBland && history.RecordAndCheck(state)) {
      events.CyclingDetected(state);
      rule = KeyRule::kBland;
    }
    std::optional<MethodOutcome> outcome =
        AtStep("key row", [&] { return ChooseKeyElement(state, events, rule); });
    if (!outcome) outcome = MakePivotStep(state);
    if (outcome) return outcome;
  }
}

// A node of branch and bound: the same passes, from its own first table, to its optimum.
class NodePasses final : public NodeSolver {
 public:
  NodePasses(MethodEvents& events, KeyRule chosen_rule) : events_(events), chosen_rule_(chosen_rule) {}

  NodeLp Solve(ProblemState& state) override {
    history_.Clear();
    const std::optional<MethodOutcome> end = RunPassesToOptimum(state, events_, chosen_rule_, history_);
    if (end == MethodOutcome::kIterationLimit) return NodeLp::kStepLimit;
    if (end) return NodeLp::kInfeasible;
    events_.OptimumVerdict(state);
    return HasNonzeroArtificial(state) ? NodeLp::kInfeasible : NodeLp::kOptimal;
  }

 private:
  MethodEvents& events_;
  KeyRule chosen_rule_;
  BasisHistory history_;
};

MethodOutcome OutcomeOf(SearchEnd end) {
  switch (end) {
    case SearchEnd::kOptimum:
      return MethodOutcome::kSolved;
    case SearchEnd::kNoIntegerPoint:
      return MethodOutcome::kNoIntegerSolution;
    case SearchEnd::kNodeLimit:
      return MethodOutcome::kNodeLimit;
  }
  return MethodOutcome::kNodeLimit;
}

// The cutting rows of the run, by their surplus columns: branch and bound may take them out again.
struct CutRows {
  std::array<VarName, kMaxRows> surplus;
  int count = 0;
};

class MethodLoop {
 public:
  MethodLoop(ProblemState& state, MethodEvents& events, KeyRule chosen_rule, const IntegerSearch& search)
      : state_(state), events_(events), chosen_rule_(chosen_rule), search_(search) {}

  MethodOutcome Run() {
    for (;;) {
      if (const std::optional<MethodOutcome> end =
              RunPassesToOptimum(state_, events_, chosen_rule_, history_)) {
        if (*end == MethodOutcome::kIterationLimit) events_.IterationLimit(state_);
        return *end;
      }
      if (const std::optional<MethodOutcome> outcome = FinishOptimum()) return *outcome;
      // After a cutting row no earlier basis can come back, and the chosen rule applies again.
      history_.Clear();
    }
  }

 private:
  // The optimum branch: the verdict, the check that no artificial variable stays positive, the integrality
  // test, then the result block, a cutting row, or branch and bound where the cutting row would not fit
  // (or from the start, when chosen). Returns the outcome when the run ends here, nothing when a cutting row
  // was added and the loop goes on.
  std::optional<MethodOutcome> FinishOptimum() {
    events_.OptimumVerdict(state_);
    if (HasNonzeroArtificial(state_)) {
      events_.Inconsistent(state_);
      return MethodOutcome::kInconsistent;
    }
    TestIntegrality(state_);
    const bool branch_and_bound = search_.method == IntegerMethod::kBranchAndBound;
    if (!WantsCutRow(state_) || (branch_and_bound && ChooseBranchRow(state_, search_.integer) == 0)) {
      events_.FinalResult(state_);
      return MethodOutcome::kSolved;
    }
    if (branch_and_bound || !CutRowFits(state_)) {
      NodePasses solver(events_, chosen_rule_);
      return OutcomeOf(RunBranchAndBound(state_, events_, solver, !branch_and_bound,
                                         {cuts_.surplus.data(), static_cast<std::size_t>(cuts_.count)},
                                         search_.integer, search_.node_limit));
    }
    AtStep("cutting row", [&] {
      AddCutRow(state_);
      HookUpCutRow(state_);
    });
    cuts_.surplus[static_cast<std::size_t>(cuts_.count++)] = state_.ColName[state_.NCols - 1];
    events_.CutRow(state_);
    return std::nullopt;
  }

  ProblemState& state_;
  MethodEvents& events_;
  KeyRule chosen_rule_;
  const IntegerSearch& search_;
  BasisHistory history_;
  CutRows cuts_;
};

}  // namespace

MethodOutcome SolveEnteredProblem(ProblemState& state, MethodEvents& events,
                                  const std::function<void()>& show_wait_screen, KeyRule chosen_rule,
                                  const IntegerSearch& search) {
  // The rows question refuses a negative count; a state given one otherwise is a problem without rows.
  if (state.NRows < 0) state.NRows = 0;
  BringToCanonicalForm(state);
  state.Iter = 1;
  if (show_wait_screen) show_wait_screen();
  FindFirstBasis(state);
  return RunSimplexLoop(state, events, chosen_rule, search);
}

void SetUpFirstTable(const TypedProblem& problem, ProblemState& state) {
  LoadTypedProblem(problem, state);
  BringToCanonicalForm(state);
  state.Iter = 1;
  FindFirstBasis(state);
  PrepareCurrentTable(state);
}

MethodOutcome RunSimplexLoop(ProblemState& state, MethodEvents& events, KeyRule chosen_rule,
                             const IntegerSearch& search) {
  MethodLoop loop(state, events, chosen_rule, search);
  return loop.Run();
}
