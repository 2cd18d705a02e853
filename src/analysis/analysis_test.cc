// The analysis of solved random problems against glpsol's: the dual values of the rows and the ranges over
// which the final basis stays optimal; and the dual problem at the dual values, whose optimum is F.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "analysis/dual_problem.h"
#include "analysis/dual_values.h"
#include "analysis/second_optimum.h"
#include "analysis/sensitivity_ranges.h"
#include "glpk_reference.h"
#include "problem_text.h"
#include "random_problems.h"
#include "report/listing_report.h"
#include "report/memory_report.h"
#include "simplex/simplex_loop.h"
#include "testing/report_dir.h"

namespace {

// A linear problem solved to its optimum, with its first table set up again and its last one.
struct Solved {
  TypedProblem problem;
  std::unique_ptr<ProblemState> state = std::make_unique<ProblemState>();
  ExactTable first, last;
  std::optional<DualValues> duals;
};

std::optional<Solved> SolveToOptimum(const TypedProblem& problem) {
  Solved solved;
  solved.problem = problem;
  *solved.state = EnteredProblem(problem);
  MemoryReport memory;
  memory.CreateReport();
  ListingReport listing(memory);
  if (SolveEnteredProblem(*solved.state, listing, {}) != MethodOutcome::kSolved) return std::nullopt;
  const auto first = std::make_unique<ProblemState>();
  SetUpFirstTable(problem, *first);
  solved.first = TakeExactTable(*first);
  solved.last = TakeExactTable(*solved.state);
  solved.duals = FindDualValues(problem, *solved.state, solved.first);
  return solved;
}

bool Degenerate(const ProblemState& state) {
  for (int i = 1; i <= state.NRows; ++i) {
    if (state.B[i] == 0.0) return true;
  }
  return false;
}

// A column outside the basis with the index value 0: another optimal basis may exist.
bool OptimalBasisUnique(const ProblemState& state) {
  for (int j = 1; j <= state.NCols; ++j) {
    bool basic = false;
    for (int i = 1; i <= state.NRows; ++i) basic = basic || state.BasisName[i] == state.ColName[j];
    if (!basic && !IsArtificialColumn(state, j) && state.Delta[j] == 0.0 && state.DeltaM[j] == 0.0)
      return false;
  }
  return true;
}

void ExpectSameEnd(const std::optional<mpq_class>& ours, const std::optional<double>& theirs,
                   const std::string& what) {
  ASSERT_EQ(ours.has_value(), theirs.has_value()) << what;
  if (ours) {
    EXPECT_NEAR(ours->get_d(), *theirs, 1e-5 * std::max(1.0, std::abs(*theirs))) << what;
  }
}

// Where the optimum is not degenerate (every basic value positive) the dual values are unique, and glpsol
// must find the same ones.
TEST(AnalysisTest, DualValuesAgreeWithGlpsolsRowDuals) {
  ScopedReportDir dir;
  std::vector<Solved> runs;
  std::vector<TypedProblem> problems;
  for (const TypedProblem& problem : RandomProblems(93000, 1200, false)) {
    std::optional<Solved> solved = SolveToOptimum(problem);
    if (!solved || Degenerate(*solved->state)) continue;
    problems.push_back(problem);
    runs.push_back(std::move(*solved));
  }
  ASSERT_GT(problems.size(), 120u);
  const std::vector<ReferenceAnswer> references = SolveWithGlpsol(problems, dir.path());
  int compared = 0;
  for (std::size_t n = 0; n < problems.size(); ++n) {
    const ReferenceAnswer& reference = references[n];
    if (reference.status != ReferenceAnswer::Status::kOptimal) continue;
    // A basis that keeps an artificial variable at 0 gives no dual values; none of these is degenerate.
    ASSERT_TRUE(runs[n].duals) << ProblemText(problems[n]);
    const std::vector<mpq_class>& ours = runs[n].duals->row;
    ASSERT_EQ(ours.size(), static_cast<std::size_t>(problems[n].rows) + 1) << ProblemText(problems[n]);
    ASSERT_EQ(reference.row_duals.size(), static_cast<std::size_t>(problems[n].rows))
        << ProblemText(problems[n]);
    for (std::size_t i = 1; i < ours.size(); ++i) {
      const double theirs = reference.row_duals[i - 1];
      EXPECT_NEAR(ours[i].get_d(), theirs, 1e-6 * std::max(1.0, std::abs(theirs)))
          << "row " << i << " of " << ProblemText(problems[n]);
    }
    ++compared;
  }
  EXPECT_GT(compared, 120);
}

// Where the optimum is unique and not degenerate, its basis is glpsol's too, and so are the ranges over
// which it stays optimal: of each active row's free term and of each objective coefficient.
TEST(AnalysisTest, TheRangesAgreeWithGlpsols) {
  ScopedReportDir dir;
  std::vector<TypedProblem> problems;
  std::vector<SensitivityRanges> ranges;
  for (const TypedProblem& problem : RandomProblems(94000, 600, false)) {
    const std::optional<Solved> solved = SolveToOptimum(problem);
    if (!solved || !solved->duals || Degenerate(*solved->state) || !OptimalBasisUnique(*solved->state))
      continue;
    const std::optional<SensitivityRanges> found =
        FindSensitivityRanges(problem, solved->first, solved->last.basis);
    ASSERT_TRUE(found) << ProblemText(problem);
    problems.push_back(problem);
    ranges.push_back(*found);
  }
  ASSERT_GT(problems.size(), 60u);
  const std::vector<ReferenceRanges> references = RangesWithGlpsol(problems, dir.path());
  int compared = 0;
  for (std::size_t n = 0; n < problems.size(); ++n) {
    const ReferenceRanges& reference = references[n];
    ASSERT_EQ(ranges[n].free_term.size(), reference.rows.size() + 1) << ProblemText(problems[n]);
    ASSERT_EQ(ranges[n].cost.size(), reference.columns.size() + 1) << ProblemText(problems[n]);
    for (std::size_t i = 1; i < ranges[n].free_term.size(); ++i) {
      if (!reference.rows[i - 1].known) continue;
      const std::string what = "row " + std::to_string(i) + " of " + ProblemText(problems[n]);
      ExpectSameEnd(ranges[n].free_term[i].low, reference.rows[i - 1].low, what);
      ExpectSameEnd(ranges[n].free_term[i].high, reference.rows[i - 1].high, what);
      ++compared;
    }
    for (std::size_t j = 1; j < ranges[n].cost.size(); ++j) {
      const std::string what = "X" + std::to_string(j) + " of " + ProblemText(problems[n]);
      ExpectSameEnd(ranges[n].cost[j].low, reference.columns[j - 1].low, what);
      ExpectSameEnd(ranges[n].cost[j].high, reference.columns[j - 1].high, what);
      ++compared;
    }
  }
  EXPECT_GT(compared, 300);
}

// At the dual values of an optimum every row of the dual problem holds, every dual value has the sign its
// row allows, and G equals F (the duality theorem), degenerate or not.
TEST(AnalysisTest, TheDualProblemAtTheDualValuesHoldsWithGEqualToF) {
  int checked = 0;
  for (const TypedProblem& problem : RandomProblems(95000, 1000, false)) {
    const std::optional<Solved> solved = SolveToOptimum(problem);
    if (!solved || !solved->duals) continue;
    const DualProblem dual = DualProblemAt(problem, *solved->duals);
    EXPECT_EQ(dual.value, TypedObjective(*solved->state).exact()) << ProblemText(problem);
    for (int j = 1; j <= problem.variables; ++j)
      EXPECT_TRUE(dual.holds[static_cast<std::size_t>(j)]) << "X" << j << " of " << ProblemText(problem);
    for (int i = 1; i <= problem.rows; ++i) {
      const mpq_class& u = solved->duals->row[static_cast<std::size_t>(i)];
      const DualSign sign = dual.sign[static_cast<std::size_t>(i)];
      EXPECT_TRUE(sign == DualSign::kFree || (sign == DualSign::kNonNegative ? u >= 0 : u <= 0))
          << "row " << i << " of " << ProblemText(problem);
    }
    ++checked;
  }
  EXPECT_GT(checked, 100);
}

// max X1 + X2 on X1 + X2 <= 4, X1 <= 3: the optimum X = (0, 4) is not unique; one more pivot on X1 reaches
// the other end of the optimal edge, (3, 1).
TEST(AnalysisTest, ASecondOptimumAlongTheOptimalEdge) {
  const TypedProblem problem = ParseProblem("max: 1 1; 1 1 <= 4; 1 0 <= 3");
  const std::optional<Solved> solved = SolveToOptimum(problem);
  ASSERT_TRUE(solved);
  ExactTable last = solved->last;
  last.has_index = true;
  for (int j = 1; j <= solved->state->NCols; ++j) {
    last.delta.push_back(solved->state->Delta[j].exact());
    last.delta_m.push_back(solved->state->DeltaM[j].exact());
  }
  const std::vector<mpq_class> x = TypedValues(*solved->state, 2);
  const std::optional<SecondOptimum> second = FindSecondOptimum(last, x, 2);
  ASSERT_TRUE(second);
  const std::vector<mpq_class> other =
      x[1] == 0 ? std::vector<mpq_class>{0, 3, 1} : std::vector<mpq_class>{0, 0, 4};
  EXPECT_EQ(second->x, other);
  EXPECT_FALSE(FindSecondOptimum(TakeExactTable(*solved->state), x, 2)) << "without its index row";
}

}  // namespace
