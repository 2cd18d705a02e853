#include "variants/variant_maker.h"

#include <algorithm>
#include <optional>
#include <set>

#include "simplex/simplex_loop.h"
#include "variants/variant_random.h"

namespace {

// A coefficient a teacher writes: small magnitudes the most often, so that the tables' denominators
// (divisors of the bases' determinants) stay small; about three in a row or column not zero, so that a
// large problem stays sparse as a textbook's is; a minus once in `minus` times.
int Coefficient(VariantRandom& random, const VariantRequest& request, int minus) {
  static constexpr int kMagnitudes[] = {1, 1, 1, 1, 2, 2, 2, 3, 3, 4, 5, 6, 7, 8, 9};
  if (random.Between(1, std::max({4, request.rows, request.variables})) > 3) return 0;
  const int magnitude = kMagnitudes[random.Between(0, std::size(kMagnitudes) - 1)];
  return random.OneIn(minus) ? -magnitude : magnitude;
}

// Half of three rows >= or = (a third >=, a sixth =), and about one and a half of more, since each
// artificial variable takes a pivot of the few that an exercise has.
RelationSign Sign(VariantRandom& random, int rows, bool artificial) {
  if (!artificial) return RelationSign::kLessEqual;
  const int draw = random.Between(1, std::max(6, 2 * rows));
  return draw > 3 ? RelationSign::kLessEqual : draw > 1 ? RelationSign::kGreaterEqual : RelationSign::kEqual;
}

bool RowIsZero(const TypedRow& row, int variables) {
  for (int j = 1; j <= variables; ++j) {
    if (row.coefficients[j] != 0.0) return false;
  }
  return true;
}

bool ColumnIsZero(const TypedProblem& problem, int j) {
  for (int i = 1; i <= problem.rows; ++i) {
    if (problem.row[i].coefficients[j] != 0.0) return false;
  }
  return true;
}

// The free terms: where the method is to find an optimum, those of a whole point x0 of small numbers (the
// smaller the more variables) with
// some room in each inequality, so that the problem has a solution (and an integer one); for a problem
// without a solution, any from 0 to 99. Nothing when one falls outside 0 to 99.
bool SetFreeTerms(VariantRandom& random, const VariantRequest& request, TypedProblem& problem) {
  std::array<int, kMaxTypedCount + 1> x0{};
  const int largest = std::max(2, 18 / problem.variables);
  for (int j = 1; j <= problem.variables; ++j) x0[j] = random.Between(0, largest);
  for (int i = 1; i <= problem.rows; ++i) {
    TypedRow& row = problem.row[i];
    int term = random.Between(0, 99);
    if (request.end != VariantEnd::kInfeasible) {
      term = 0;
      for (int j = 1; j <= problem.variables; ++j)
        term += static_cast<int>(row.coefficients[j].ToDouble()) * x0[j];
      const int room = request.degenerate && random.OneIn(2) ? 0 : random.Between(0, 9);
      if (row.sign == RelationSign::kLessEqual) term += room;
      if (row.sign == RelationSign::kGreaterEqual) term -= room;
    }
    if (term < 0 || term > 99) return false;
    row.free_term = term;
  }
  return true;
}

// The objective: its coefficients improve F mostly (positive for a maximum; for a minimum negative where
// every row is <=, which the origin satisfies, positive otherwise). An alternative optimum takes a
// multiple of one row, so that F can be level along it.
void SetObjective(VariantRandom& random, const VariantRequest& request, TypedProblem& problem) {
  const bool all_less_equal =
      std::all_of(&problem.row[1], &problem.row[problem.rows] + 1,
                  [](const TypedRow& r) { return r.sign == RelationSign::kLessEqual; });
  const int improving = request.maximum || !all_less_equal ? 1 : -1;
  if (request.alternative) {
    const TypedRow& row = problem.row[random.Between(1, problem.rows)];
    const int factor = random.Between(1, 2);
    const int turned = row.sign == RelationSign::kLessEqual ? 1 : -1;
    for (int j = 1; j <= problem.variables; ++j)
      problem.objective[j] = improving * turned * factor * static_cast<int>(row.coefficients[j].ToDouble());
    return;
  }
  for (int j = 1; j <= problem.variables; ++j)
    problem.objective[j] = improving * Coefficient(random, request, 6);
}

bool TypedNumbersFit(const TypedProblem& problem) {
  for (int i = 1; i <= problem.rows; ++i) {
    if (RowIsZero(problem.row[i], problem.variables)) return false;
  }
  // An objective of one variable alone asks little: two at least, where there are two.
  int terms = 0;
  for (int j = 1; j <= problem.variables; ++j) {
    if (ColumnIsZero(problem, j)) return false;
    if (problem.objective[j] > 9.0 || problem.objective[j] < -9.0) return false;
    terms += problem.objective[j] != 0.0;
  }
  return terms >= std::min(2, problem.variables);
}

// One candidate of the request's size and signs, in typed numbers; nothing when its numbers do not fit.
std::optional<TypedProblem> Candidate(VariantRandom& random, const VariantRequest& request) {
  TypedProblem problem;
  problem.rows = request.rows;
  problem.variables = request.variables;
  problem.maximum = request.maximum;
  problem.integer = request.integer;
  const bool artificial = request.artificial || request.end == VariantEnd::kInfeasible;
  const int minus = request.end == VariantEnd::kUnbounded ? 3 : 6;
  bool has_artificial = false;
  for (int i = 1; i <= problem.rows; ++i) {
    TypedRow& row = problem.row[i];
    row.sign = Sign(random, problem.rows, artificial);
    has_artificial = has_artificial || row.sign != RelationSign::kLessEqual;
    for (int j = 1; j <= problem.variables; ++j) row.coefficients[j] = Coefficient(random, request, minus);
  }
  if (artificial && !has_artificial)
    problem.row[random.Between(1, problem.rows)].sign = RelationSign::kGreaterEqual;
  if (!SetFreeTerms(random, request, problem)) return std::nullopt;
  SetObjective(random, request, problem);
  if (!TypedNumbersFit(problem)) return std::nullopt;
  return problem;
}

// The problem up to the order of its rows: its direction, objective and rows sorted, as text.
std::string ProblemKey(const TypedProblem& problem) {
  std::vector<std::string> rows;
  for (int i = 1; i <= problem.rows; ++i) {
    const TypedRow& row = problem.row[i];
    std::string text(SignText(row.sign));
    for (int j = 1; j <= problem.variables; ++j) text += " " + row.coefficients[j].exact().get_str();
    rows.push_back(text + " " + row.free_term.exact().get_str());
  }
  std::sort(rows.begin(), rows.end());
  std::string key = problem.maximum ? "max" : "min";
  for (int j = 1; j <= problem.variables; ++j) key += " " + problem.objective[j].exact().get_str();
  for (const std::string& row : rows) key += ";" + row;
  return key;
}

}  // namespace

std::optional<VariantRun> WatchedRun(const TypedProblem& problem, const VariantRequest& request) {
  ProblemState state;
  LoadTypedProblem(problem, state);
  VariantWatch watch(request.denominator, problem.variables);
  try {
    const MethodOutcome outcome = SolveEnteredProblem(state, watch, {}, request.rule,
                                                      {IntegerMethod::kCuts, IntegerVariablesOf(problem)});
    VariantRun run = watch.run();
    run.outcome = outcome;
    return run;
  } catch (const VariantRejected&) {
    return std::nullopt;
  }
}

bool HasKind(const VariantRun& run, const VariantRequest& request) {
  const MethodOutcome end = request.end == VariantEnd::kUnbounded    ? MethodOutcome::kNoKeyRow
                            : request.end == VariantEnd::kInfeasible ? MethodOutcome::kInconsistent
                                                                     : MethodOutcome::kSolved;
  if (run.outcome != end || run.branch_and_bound) return false;
  if (run.pivots_before_end < kFewestPivots || run.pivots_before_end > kMostPivots) return false;
  // A degenerate variant has a pivot with θ = 0 or tied; any other none, nor a basic variable at 0.
  if (request.degenerate ? !run.degenerate_pivot : run.degenerate_pivot || run.degenerate_basis) return false;
  if (request.artificial && request.end != VariantEnd::kInfeasible && !run.artificial_left) return false;
  if (end != MethodOutcome::kSolved) return true;
  if (run.artificial_stayed || request.alternative != run.alternative_optimum) return false;
  return request.integer ? run.cuts >= std::max(1, request.cuts) : run.cuts == 0;
}

VariantSearch FindVariants(const VariantRequest& request) {
  VariantSearch search;
  VariantRandom random(request.seed);
  std::set<std::string> kept;
  long in_a_row = 0;
  while (static_cast<int>(search.variants.size()) < request.count && in_a_row < kTriesInARow) {
    ++search.tries;
    ++in_a_row;
    std::optional<TypedProblem> problem = Candidate(random, request);
    if (!problem) continue;
    std::optional<VariantRun> run = WatchedRun(*problem, request);
    if (!run || !HasKind(*run, request) || !kept.insert(ProblemKey(*problem)).second) continue;
    search.variants.push_back({std::move(*problem), std::move(*run)});
    in_a_row = 0;
  }
  return search;
}
