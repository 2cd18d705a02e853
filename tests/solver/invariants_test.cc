// Invariants of the method, checked at every step on seeded random problems (linear and integer). The
// passes are walked here step by step, as the loop runs them, so that every table can be examined:
// - once a table is prepared, every row's basic variable has a unit column, whose index value is exactly
//   0 in both parts;
// - the objective value never gets worse from one pass to the next (M part first), exactly;
// - a cutting row is violated by the fractional optimum it cuts: its free term is positive, and it has 0
//   in the column of every basic variable of that optimum.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "base/run_end.h"
#include "integer/cutting_row.h"
#include "integer/integrality.h"
#include "model/canonical_form.h"
#include "random_problems.h"
#include "report/report_file.h"
#include "simplex/basis.h"
#include "simplex/index_row.h"
#include "simplex/key_choice.h"
#include "simplex/pivot.h"
#include "simplex/table_preparation.h"
#include "testing/report_dir.h"

namespace {

constexpr int kPassBound = 400;

struct Walked {
  int pivots = 0;
  int cuts = 0;
};

// The objective value m·M + v as (m, v). A minimum must not grow, a maximum not shrink.
using Objective = std::pair<Real, Real>;
bool Worse(const ProblemState& state, const Objective& before) {
  const Objective now{state.FValM, state.FVal};
  return state.Kind == 1 ? now < before : now > before;
}

std::string BasisFault(const ProblemState& state) {
  for (int i = 1; i <= state.NRows; ++i) {
    const int j = BasicColumn(state, i);
    if (j == 0) return "row " + std::to_string(i) + ": no unit column for its basic variable";
    if (state.Delta[j] != 0.0 || state.DeltaM[j] != 0.0) return "a basic column's index value is not 0";
  }
  return "";
}

// Checks the new last row against the basic columns of the optimum it was cut from.
std::string CutFault(const ProblemState& state, const std::vector<int>& basic_columns) {
  const int n = state.NRows;
  if (!(state.BNext[n] > 0.0)) return "the cut's free term is not positive";
  for (int j : basic_columns) {
    if (state.TabNext[n][j] != 0.0) return "the cut has a non-zero entry in a basic column";
  }
  return "";
}

// The walk of one problem: "" or the first broken invariant.
std::string WalkMethod(ProblemState& state, Walked& walked) {
  BringToCanonicalForm(state);
  state.Iter = 1;
  FindFirstBasis(state);
  Objective before{0.0, 0.0};
  bool first = true;
  for (int pass = 0; pass < kPassBound; ++pass) {
    PrepareCurrentTable(state);
    ComputeIndexRow(state);
    if (const std::string fault = BasisFault(state); !fault.empty()) return fault;
    if (!first && Worse(state, before)) return "the objective value got worse";
    first = false;
    before = {state.FValM, state.FVal};
    if (IsOptimal(state)) {
      if (HasNonzeroArtificial(state)) return "";
      TestIntegrality(state);
      if (!WantsCutRow(state) || !CutRowFits(state)) return "";
      std::vector<int> basic_columns;
      for (int i = 1; i <= state.NRows; ++i) basic_columns.push_back(BasicColumn(state, i));
      AddCutRow(state);
      HookUpCutRow(state);
      if (const std::string fault = CutFault(state, basic_columns); !fault.empty()) return fault;
      ++walked.cuts;
      first = true;  // the cut row's artificial variable makes the M part grow
      continue;
    }
    if (ChooseKeyElement(state, KeyRule::kUsual)) return "";
    Pivot(state);
    ++walked.pivots;
  }
  return "";  // a long run proves nothing either way
}

void CheckInvariants(bool integer) {
  ScopedReportDir dir;
  int problems = 0;
  Walked walked;
  for (const LinearProblem& problem : RandomProblems(integer ? 70000 : 80000, 400, integer)) {
    CreateReport();  // the key lines go to the report
    ProblemState state = EnteredProblem(problem);
    std::string fault;
    try {
      fault = WalkMethod(state, walked);
    } catch (const RunEnd&) {
      continue;  // numbers out of range say nothing about the invariants
    }
    EXPECT_EQ(fault, "") << ProblemText(problem);
    ++problems;
  }
  EXPECT_GT(problems, 390);
  EXPECT_GT(walked.pivots, 1000);
  if (integer) {
    EXPECT_GT(walked.cuts, 300);
  }
}

TEST(InvariantsTest, LinearProblems) {
  CheckInvariants(false);
}

TEST(InvariantsTest, IntegerProblems) {
  CheckInvariants(true);
}

}  // namespace
