/*
 * Checks the search for variants from outside: each problem found is solved again under a recorder
 * written here, and what the recorder saw is held against the request and against the run that the
 * search kept. The recorder listens to the same method events but works ratios, degeneracy and
 * second optima out of the problem's state itself, so an error in the search's own watcher would
 * show as a disagreement. Further tests cover repeated problems, the end of a hopeless search,
 * repeatability by seed and the limit on denominators.
 */
#include "variants/variant_maker.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "simplex/simplex_loop.h"

namespace {

// Every number of every table of a run, and what a teacher reads off the run, seen on the method's events
// by the test itself: the variant's own run, checked against the promises of a set.
class RunRecord final : public MethodEvents {
 public:
  // Gathered as exact fractions, because the promise checked on them is about denominators, which
  // a double would lose.
  std::vector<mpq_class> numbers;
  int pivots_before_optimum = 0;
  // Set at the first optimum and not cleared again, so that pivots made after a cut stay out of
  // pivots_before_optimum.
  bool optimum = false;
  bool degenerate = false;        // a basic variable at 0, or a degenerate pivot
  bool degenerate_pivot = false;  // θ = 0, or two rows with the least θ
  bool artificial_left = false;
  int cuts = 0;
  bool branch_and_bound = false;
  bool second_optimum = false;  // the last table: a non-basic column with Δ = 0 that could enter

  // Rows and columns count from 1. A zero in B is a basic variable at 0, which makes the run
  // degenerate even if no pivot shows it.
  void Table(const ProblemState& s) override {
    for (int i = 1; i <= s.NRows; ++i) {
      numbers.push_back(s.B[i].exact());
      degenerate = degenerate || s.B[i] == 0.0;
      for (int j = 1; j <= s.NCols; ++j) numbers.push_back(s.Tab[i][j].exact());
    }
  }
  // F and each Δ come in two parts, the plain one and the one that multiplies M; both are
  // recorded, since both must keep to the limit.
  void IndexRow(const ProblemState& s) override {
    numbers.push_back(s.FVal.exact());
    numbers.push_back(s.FValM.exact());
    for (int j = 1; j <= s.NCols; ++j) {
      numbers.push_back(s.Delta[j].exact());
      numbers.push_back(s.DeltaM[j].exact());
    }
  }
  // Works the ratios θ out anew from B and the key column, over positive entries only. With B = 4,
  // 6 and the column 2, 3 both ratios are 2, a tie, so the pivot counts as degenerate.
  void KeyColumn(const ProblemState& s, KeyRule) override {
    std::vector<mpq_class> ratios;
    for (int i = 1; i <= s.NRows; ++i) {
      if (s.Tab[i][s.KeyCol] > 0.0) ratios.push_back(s.B[i].exact() / s.Tab[i][s.KeyCol].exact());
    }
    numbers.insert(numbers.end(), ratios.begin(), ratios.end());
    // No positive entry means no key row and an unbounded problem; min_element would then give the
    // end iterator, which must not be read.
    if (ratios.empty()) return;
    const mpq_class least = *std::min_element(ratios.begin(), ratios.end());
    degenerate_pivot = degenerate_pivot || least == 0 || std::count(ratios.begin(), ratios.end(), least) > 1;
    degenerate = degenerate || degenerate_pivot;
  }
  // At this event BasisName still holds the variable about to leave the key row; a name that
  // begins with "y" counts as artificial.
  void KeyRow(const ProblemState& s, KeyRule) override {
    if (!optimum) ++pivots_before_optimum;
    artificial_left = artificial_left || s.BasisName[s.KeyRow].view().starts_with("y");
  }
  void OptimumVerdict(const ProblemState&) override { optimum = true; }
  // The new cut is read from the last row of the next table, BNext and TabNext at NRows, not from
  // the current one.
  void CutRow(const ProblemState& s) override {
    ++cuts;
    numbers.push_back(s.BNext[s.NRows].exact());
    for (int j = 1; j <= s.NCols; ++j) numbers.push_back(s.TabNext[s.NRows][j].exact());
  }
  // A second optimum needs a column outside the basis, not flagged in ColMFlag, with both parts of
  // Δ at zero, and a positive entry in it, without which no row could give way to it.
  void FinalResult(const ProblemState& s) override {
    for (int j = 1; j <= s.NCols; ++j) {
      bool basic = false;
      for (int i = 1; i <= s.NRows; ++i) basic = basic || s.BasisName[i] == s.ColName[j];
      if (basic || s.ColMFlag[j] == 1.0 || s.Delta[j] != 0.0 || s.DeltaM[j] != 0.0) continue;
      for (int i = 1; i <= s.NRows; ++i) second_optimum = second_optimum || s.Tab[i][j] > 0.0;
    }
  }
  void BranchAndBoundStart(const ProblemState&, bool) override { branch_and_bound = true; }
};

// The name serves only the failure messages; the request's seed is replaced by the test for every
// run.
struct Kind {
  const char* name;
  VariantRequest request;
};

// Each kind starts from a fresh copy of the plain request, so the changes of one do not reach the
// next.
std::vector<Kind> Kinds() {
  VariantRequest plain;
  plain.count = 1;
  std::vector<Kind> kinds = {{"maximum with <= rows", plain}};
  auto add = [&](const char* name, auto change) {
    VariantRequest request = plain;
    change(request);
    kinds.push_back({name, request});
  };
  add("minimum", [](VariantRequest& r) { r.maximum = false; });
  add("artificial", [](VariantRequest& r) { r.artificial = true; });
  add("artificial minimum, Dantzig's rule",
      [](VariantRequest& r) { r.artificial = true, r.maximum = false, r.rule = KeyRule::kDantzig; });
  add("integer", [](VariantRequest& r) { r.integer = true; });
  add("integer, two cuts, 2x2",
      [](VariantRequest& r) { r.integer = true, r.cuts = 2, r.rows = r.variables = 2; });
  add("degenerate", [](VariantRequest& r) { r.degenerate = true; });
  add("alternative", [](VariantRequest& r) { r.alternative = true; });
  add("unbounded", [](VariantRequest& r) { r.end = VariantEnd::kUnbounded; });
  // The search puts >= or = rows into every infeasible problem, asked or not; artificial is set
  // here so that the check of the signs against the request holds.
  add("infeasible", [](VariantRequest& r) { r.end = VariantEnd::kInfeasible, r.artificial = true; });
  add("4x5, denominator 6", [](VariantRequest& r) { r.rows = 4, r.variables = 5, r.denominator = 6; });
  return kinds;
}

// An mpq_class in lowest terms is whole exactly when its denominator is 1.
bool Whole(const Real& x, int low, int high) {
  const mpq_class v = x.exact();
  return v.get_den() == 1 && v >= low && v <= high;
}

// The promises of the typed numbers: whole coefficients from −9 to 9, no row or column all zero, free
// terms from 0 to 99, the size and direction asked for.
void ExpectTypedNumbers(const TypedProblem& p, const VariantRequest& request, const std::string& where) {
  EXPECT_EQ(p.rows, request.rows) << where;
  EXPECT_EQ(p.variables, request.variables) << where;
  EXPECT_EQ(p.maximum, request.maximum) << where;
  EXPECT_EQ(p.integer, request.integer) << where;
  bool artificial = false;
  for (int i = 1; i <= p.rows; ++i) {
    EXPECT_TRUE(Whole(p.row[i].free_term, 0, 99)) << where << " row " << i;
    artificial = artificial || p.row[i].sign != RelationSign::kLessEqual;
    bool zero = true;
    for (int j = 1; j <= p.variables; ++j) {
      EXPECT_TRUE(Whole(p.row[i].coefficients[j], -9, 9)) << where << " row " << i;
      zero = zero && p.row[i].coefficients[j] == 0.0;
    }
    EXPECT_FALSE(zero) << where << " row " << i << " all zero";
  }
  for (int j = 1; j <= p.variables; ++j) {
    EXPECT_TRUE(Whole(p.objective[j], -9, 9)) << where;
    bool zero = true;
    for (int i = 1; i <= p.rows; ++i) zero = zero && p.row[i].coefficients[j] == 0.0;
    EXPECT_FALSE(zero) << where << " column " << j << " all zero";
  }
  // Equality checks both ways: a request without artificial variables must get <= rows alone, one
  // with them at least one other sign.
  EXPECT_EQ(artificial, request.artificial) << where;
}

}  // namespace

// A thousand seeds of each kind: the variant found, and every promise checked on its own run, watched
// here.
TEST(FindVariantsTest, EveryPromiseHoldsOnTheVariantsOwnRunForAThousandSeedsOfEachKind) {
  for (const Kind& kind : Kinds()) {
    for (std::uint64_t seed = 1; seed <= 1000; ++seed) {
      VariantRequest request = kind.request;
      request.seed = seed;
      const std::string where = std::string(kind.name) + ", seed " + std::to_string(seed);
      const VariantSearch search = FindVariants(request);
      // An assertion that ends the test, since variants[0] is read next.
      ASSERT_EQ(search.variants.size(), 1u) << where;
      const TypedProblem& problem = search.variants[0].problem;
      ExpectTypedNumbers(problem, request, where);
      // The same solve as in WatchedRun, with the same key rule and cuts, but on a new state and
      // with the recorder in place of the watcher.
      ProblemState state;
      LoadTypedProblem(problem, state);
      RunRecord record;
      const MethodOutcome outcome = SolveEnteredProblem(state, record, {}, request.rule,
                                                        {IntegerMethod::kCuts, IntegerVariablesOf(problem)});
      const MethodOutcome expected = request.end == VariantEnd::kUnbounded    ? MethodOutcome::kNoKeyRow
                                     : request.end == VariantEnd::kInfeasible ? MethodOutcome::kInconsistent
                                                                              : MethodOutcome::kSolved;
      ASSERT_EQ(outcome, expected) << where;
      for (const mpq_class& number : record.numbers) {
        ASSERT_LE(number.get_den(), request.denominator) << where << ": " << number.get_str();
      }
      // The bounds are written as numbers, not taken from the constants that HasKind uses, so that
      // a wider range there would be noticed here.
      EXPECT_GE(record.pivots_before_optimum, 2) << where;
      EXPECT_LE(record.pivots_before_optimum, 5) << where;
      // A plain variant may have neither a degenerate pivot nor a basic variable at 0. A
      // degenerate one must have the pivot, which sets both flags.
      EXPECT_EQ(record.degenerate, request.degenerate) << where;
      EXPECT_EQ(record.degenerate_pivot, request.degenerate) << where;
      EXPECT_FALSE(record.branch_and_bound) << where;
      // Infeasible runs are exempt, as in HasKind: there an artificial variable need not leave the
      // basis.
      if (request.artificial && request.end != VariantEnd::kInfeasible) {
        EXPECT_TRUE(record.artificial_left) << where;
      }
      if (expected == MethodOutcome::kSolved) {
        EXPECT_EQ(record.second_optimum, request.alternative) << where;
      }
      if (request.integer) {
        // An integer request that names no number of cuts still promises one, so that the method
        // has something to show.
        EXPECT_GE(record.cuts, std::max(1, request.cuts)) << where;
      } else {
        EXPECT_EQ(record.cuts, 0) << where;
      }
      // What the key says is what the run showed.
      const VariantRun& run = search.variants[0].run;
      EXPECT_EQ(run.cuts, record.cuts) << where;
      if (expected == MethodOutcome::kSolved) {
        EXPECT_EQ(run.value, TypedObjective(state).exact()) << where;
      }
    }
  }
}

// Problems small enough to repeat: the set holds none twice, even with its rows in another order.
TEST(FindVariantsTest, NoTwoVariantsOfASetAreOneProblemUpToTheOrderOfRows) {
  VariantRequest request;
  request.count = 40;
  request.rows = 2;
  request.variables = 2;
  request.seed = 3;
  const VariantSearch search = FindVariants(request);
  ASSERT_EQ(search.variants.size(), 40u);
  // The inner multiset forgets the order of the rows yet keeps two equal ones as two. The
  // objective carries the prefix "F" to stay apart from the rows; the direction is left out, being
  // the same throughout the request.
  std::set<std::multiset<std::string>> seen;
  for (const Variant& variant : search.variants) {
    const TypedProblem& p = variant.problem;
    std::multiset<std::string> rows = {"F " + p.objective[1].exact().get_str() + " " +
                                       p.objective[2].exact().get_str()};
    for (int i = 1; i <= p.rows; ++i) {
      rows.insert(std::string(SignText(p.row[i].sign)) + " " + p.row[i].coefficients[1].exact().get_str() +
                  " " + p.row[i].coefficients[2].exact().get_str() + " " +
                  p.row[i].free_term.exact().get_str());
    }
    EXPECT_TRUE(seen.insert(rows).second);
  }
}

// A request that cannot be met ends after a bounded number of tries, with what it found.
TEST(FindVariantsTest, AnImpossibleRequestEndsWithinItsTries) {
  VariantRequest request;
  request.count = 30;
  request.rows = 1;
  request.variables = 1;
  request.integer = true;
  request.cuts = 5;
  const VariantSearch search = FindVariants(request);
  EXPECT_LT(search.variants.size(), 30u);
  // Every find starts the count of failures anew, so n variants take at most n stretches of
  // kTriesInARow tries, plus one last stretch without a find. With none found the bound is 20000.
  EXPECT_LE(search.tries, (static_cast<long>(search.variants.size()) + 1) * kTriesInARow);
}

// The same seed makes the same set; another seed another.
TEST(FindVariantsTest, TheSeedMakesTheSet) {
  VariantRequest request;
  request.count = 5;
  request.artificial = true;
  request.seed = 11;
  const VariantSearch a = FindVariants(request), b = FindVariants(request);
  request.seed = 12;
  const VariantSearch c = FindVariants(request);
  ASSERT_EQ(a.variants.size(), 5u);
  for (std::size_t n = 0; n < 5; ++n) EXPECT_EQ(a.variants[n].problem, b.variants[n].problem);
  // One differing variant is enough to show that the sets differ.
  EXPECT_FALSE(a.variants[0].problem == c.variants[0].problem);
}

// The watcher gives a run up at the first number whose denominator is too large: max 2·X1 with
// 11·X1 + X2 <= 1 has θ = 1/11 in its first table.
TEST(WatchedRunTest, ADenominatorOverTheLimitRejectsTheRun) {
  TypedProblem problem;
  problem.rows = 1;
  problem.variables = 2;
  problem.row[1].coefficients[1] = 11;
  problem.row[1].coefficients[2] = 1;
  problem.row[1].free_term = 1;
  problem.objective[1] = 2;
  VariantRequest request;
  request.denominator = 10;
  EXPECT_FALSE(WatchedRun(problem, request).has_value());
  // The limit itself is allowed: with 11 the value 1/11 passes. X1 enters in the only row and the
  // run ends after that one pivot; WatchedRun does not ask for a kind, so so short a run is still
  // returned.
  request.denominator = 11;
  const std::optional<VariantRun> run = WatchedRun(problem, request);
  ASSERT_TRUE(run.has_value());
  EXPECT_EQ(run->pivots.size(), 1u);
}
