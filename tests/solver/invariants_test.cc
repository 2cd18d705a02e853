// Invariants of the method, checked on seeded random problems (linear and integer) at every pass of the
// real simplex loop, which tells its observer each table once it is complete with its index row:
// - every row's basic variable has a unit column, whose index value is exactly 0 in both parts;
// - the objective value never gets worse from one pass to the next (M part first), exactly, within each node
//   of branch and bound;
// - a cutting row is violated by the fractional optimum it cuts: its free term is positive, and it has 0
//   in the column of every basic variable of that optimum;
// - under Dantzig's rule every key column, before and after each cutting row, is the candidate whose index
//   value lies farthest from 0 (the first of equals), until a basis comes back and Bland's rule takes over.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/cp866.h"
#include "random_problems.h"
#include "report/listing_report.h"
#include "report/memory_report.h"
#include "report/report_pair.h"
#include "simplex/basis.h"
#include "simplex/simplex_loop.h"

namespace {

struct Walked {
  int pivots = 0;
  int cuts = 0;
  int nodes = 0;  // of branch and bound, node 1 not counted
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
  if (!(state.B[n] > 0.0)) return "the cut's free term is not positive";
  for (int j : basic_columns) {
    if (state.Tab[n][j] != 0.0) return "the cut has a non-zero entry in a basic column";
  }
  return "";
}

// Looks at every table of one run, complete with its index row, as one of the loop's reports; `fault`
// keeps the first broken invariant.
class TableWatcher final : public MethodEvents {
 public:
  explicit TableWatcher(Walked& walked) : walked_(walked) {}

  void IndexRow(const ProblemState& state) override {
    if (fault.empty()) fault = FirstFault(state);
  }
  // A node of branch and bound starts from another table, with a bound row: the comparisons start anew.
  void NodeStart(const SearchNode&) override {
    ++walked_.nodes;
    rows_ = 0;
  }

  std::string fault;

 private:
  std::string FirstFault(const ProblemState& state) {
    const bool cut = rows_ != 0 && state.NRows == rows_ + 1;  // only a cutting row adds a row
    if (cut) {
      ++walked_.cuts;
      if (std::string cut_fault = CutFault(state, basic_columns_); !cut_fault.empty()) return cut_fault;
    }
    if (std::string basis_fault = BasisFault(state); !basis_fault.empty()) return basis_fault;
    // The cut row's artificial variable makes the M part grow.
    if (rows_ != 0 && !cut && Worse(state, before_)) return "the objective value got worse";
    rows_ = state.NRows;
    before_ = {state.FValM, state.FVal};
    basic_columns_.clear();
    for (int i = 1; i <= state.NRows; ++i) basic_columns_.push_back(BasicColumn(state, i));
    return "";
  }

  Walked& walked_;
  int rows_ = 0;
  Objective before_{0.0, 0.0};
  std::vector<int> basic_columns_;
};

// The key column a rule should take in this table, worked out here on its own: the candidates are the
// columns not named "y…" whose index value m·M + v lies below (0, 0) for a maximum, above it for a minimum.
// Dantzig's takes the one farthest from 0, the first of equals; the usual rule the greatest, the last of
// equals. 1 when there is no candidate.
int ExpectedKeyColumn(const ProblemState& state, bool dantzig) {
  const bool maximum = state.Kind == 1;
  int key = 0;
  for (int j = 1; j <= state.NCols; ++j) {
    const Objective index{state.DeltaM[j], state.Delta[j]};
    const Objective zero{0.0, 0.0};
    if (state.ColName[j].view().starts_with('y') || (maximum ? !(index < zero) : !(index > zero))) continue;
    if (key == 0) {
      key = j;
      continue;
    }
    const Objective best{state.DeltaM[key], state.Delta[key]};
    const bool farther = maximum ? index < best : index > best;
    const bool not_nearer = maximum ? !(index < best) : !(index > best);
    if (dantzig ? farther : not_nearer) key = j;
  }
  return key == 0 ? 1 : key;
}

// Watches the key columns of one run under Dantzig's rule: each pass's expected column is compared with
// the one the loop chose, which the next pass (or the end of the run) shows in KeyCol.
class DantzigWatcher final : public MethodEvents {
 public:
  void IndexRow(const ProblemState& state) override {
    Compare(state);
    const bool cut = rows_ != 0 && state.NRows == rows_ + 1;
    cut_seen_ = cut_seen_ || cut;
    rows_ = state.NRows;
    expected_ = 0;
    bool optimal = true;
    for (int j = 1; j <= state.NCols; ++j) {
      const Objective index{state.DeltaM[j], state.Delta[j]};
      if (state.Kind == 1 ? index < Objective{0.0, 0.0} : index > Objective{0.0, 0.0}) optimal = false;
    }
    if (optimal) return;
    expected_ = ExpectedKeyColumn(state, true);
    if (expected_ != ExpectedKeyColumn(state, false)) ++(cut_seen_ ? differing_after_cuts : differing);
  }

  // The last pass's key column, once the loop has returned.
  void Compare(const ProblemState& state) {
    if (expected_ != 0 && state.KeyCol != expected_ && fault.empty())
      fault = "key column " + std::to_string(state.KeyCol) + ", expected " + std::to_string(expected_);
    expected_ = 0;
  }

  std::string fault;
  int differing = 0;             // passes where the usual rule would take another column
  int differing_after_cuts = 0;  // the same, after a cutting row

 private:
  int expected_ = 0;
  int rows_ = 0;
  bool cut_seen_ = false;
};

// The problem solved with its listing in memory, `watcher` told every event after the listing. The numbers
// have no range, so every run ends with an outcome of the method.
void SolveWatched(const TypedProblem& problem, ProblemState& state, MemoryReport& report,
                  MethodEvents& watcher, KeyRule rule = KeyRule::kUsual) {
  report.CreateReport();
  LoadTypedProblem(problem, state);
  ListingReport listing(report);
  ReportPair reports(listing, watcher);
  SolveEnteredProblem(state, reports, {}, rule);
}

TEST(InvariantsTest, DantzigsRuleIsInForceInEveryPassAndAfterEveryCuttingRow) {
  const std::string cycling = ToCp866("Обнаружено зацикливание");
  MemoryReport report;
  int differing = 0, differing_after_cuts = 0, runs = 0;
  for (const bool integer : {false, true}) {
    for (const TypedProblem& problem : RandomProblems(integer ? 72000 : 82000, 300, integer)) {
      ProblemState state;
      DantzigWatcher watcher;
      SolveWatched(problem, state, report, watcher, KeyRule::kDantzig);
      watcher.Compare(state);
      if (report.bytes().find(cycling) != std::string::npos) continue;  // Bland's rule took over
      EXPECT_EQ(watcher.fault, "") << ProblemText(problem);
      differing += watcher.differing;
      differing_after_cuts += watcher.differing_after_cuts;
      ++runs;
    }
  }
  EXPECT_GT(runs, 580);
  // The problems tell the rules apart, after cutting rows too.
  EXPECT_GT(differing, 1000);
  EXPECT_GT(differing_after_cuts, 500);
}

void CheckInvariants(bool integer) {
  MemoryReport report;
  int problems = 0;
  Walked walked;
  for (const TypedProblem& problem : RandomProblems(integer ? 70000 : 80000, 400, integer)) {
    ProblemState state;
    TableWatcher watcher(walked);
    SolveWatched(problem, state, report, watcher);
    walked.pivots += static_cast<std::uint16_t>(state.Iter) - 1;
    EXPECT_EQ(watcher.fault, "") << ProblemText(problem);
    ++problems;
  }
  EXPECT_GT(problems, 390);
  EXPECT_GT(walked.pivots, 1000);
  if (integer) {
    EXPECT_GT(walked.cuts, 300);
    EXPECT_GT(walked.nodes, 100);
  }
}

TEST(InvariantsTest, LinearProblems) {
  CheckInvariants(false);
}

TEST(InvariantsTest, IntegerProblems) {
  CheckInvariants(true);
}

}  // namespace
