/*
 * Weights the typed rows by the dual values in exact numbers: summed down each variable's column
 * they give the left sides of the dual rows, summed over the free terms they give G, and SignOf
 * supplies the sign each row allows.
 */
#include "analysis/dual_problem.h"

namespace {

DualSign SignOf(const TypedProblem& problem, RelationSign sign) {
  if (sign == RelationSign::kEqual) return DualSign::kFree;
  // A <= row of a maximum (true == true) and a >= row of a minimum (false == false) both come out
  // non-negative.
  return (sign == RelationSign::kLessEqual) == problem.maximum ? DualSign::kNonNegative
                                                               : DualSign::kNonPositive;
}

}  // namespace

DualProblem DualProblemAt(const TypedProblem& problem, const DualValues& duals) {
  const auto& u = duals.row;
  const auto n = static_cast<std::size_t>(problem.variables);
  const auto m = static_cast<std::size_t>(problem.rows);
  DualProblem dual{std::vector<mpq_class>(n + 1), std::vector<bool>(n + 1), std::vector<DualSign>(m + 1), 0};
  for (std::size_t j = 1; j <= n; ++j) {
    for (std::size_t i = 1; i <= m; ++i) dual.left[j] += problem.row[i].coefficients[j].exact() * u[i];
    const mpq_class c = problem.objective[j].exact();
    dual.holds[j] = problem.maximum ? dual.left[j] >= c : dual.left[j] <= c;
  }
  for (std::size_t i = 1; i <= m; ++i) {
    dual.sign[i] = SignOf(problem, problem.row[i].sign);
    dual.value += problem.row[i].free_term.exact() * u[i];
  }
  return dual;
}
