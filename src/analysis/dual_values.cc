/*
 * Finds the dual values by solving one exact linear system. FindDualValues takes the basic
 * variables' names and costs from the final state and their columns from the first table, so both
 * must belong to the same problem. Elimination gives values for the first table's rows, and
 * RowFactor carries each one back to its typed row.
 */
#include "analysis/dual_values.h"

#include <algorithm>

mpq_class RowFactor(const TypedProblem& problem, const ExactTable& first, int i) {
  const auto r = static_cast<std::size_t>(i - 1);
  const TypedRow& typed = problem.row[static_cast<std::size_t>(i)];
  mpq_class factor = 0;
  // A typed free term 1/2 that stands as 3 in the table gives 3 / (1/2) = 6. A zero free term
  // gives no ratio, so the first non-zero coefficient serves instead.
  if (typed.free_term.Sign() != 0) factor = first.free_term[r] / typed.free_term.exact();
  for (int j = 1; j <= problem.variables && factor == 0; ++j) {
    if (typed.coefficients[static_cast<std::size_t>(j)].Sign() != 0)
      factor = first.entry[r][static_cast<std::size_t>(j - 1)] /
               typed.coefficients[static_cast<std::size_t>(j)].exact();
  }
  return factor == 0 ? mpq_class(1) : factor;  // a row of zeros: any factor will do
}

std::optional<DualValues> FindDualValues(const TypedProblem& problem, const ProblemState& final_state,
                                         const ExactTable& first) {
  const ProblemState& state = final_state;
  const int m = state.NRows;
  if (m != problem.rows || m == 0) return std::nullopt;
  // a[k][r] = the first table's entry in row r of the column of row k's basic variable; the last column
  // holds c_B[k].
  std::vector<std::vector<mpq_class>> a(static_cast<std::size_t>(m),
                                        std::vector<mpq_class>(static_cast<std::size_t>(m) + 1));
  // Each basic variable gives one equation, so its column of the first table lies here as a row of
  // the system.
  for (int k = 0; k < m; ++k) {
    if (HasArtificialBasic(state, k + 1)) return std::nullopt;
    const auto column =
        std::find(first.columns.begin(), first.columns.end(), std::string(state.BasisName[k + 1].view()));
    if (column == first.columns.end()) return std::nullopt;
    const auto c = static_cast<std::size_t>(column - first.columns.begin());
    for (int r = 0; r < m; ++r)
      a[static_cast<std::size_t>(k)][static_cast<std::size_t>(r)] =
          first.entry[static_cast<std::size_t>(r)][c];
    a[static_cast<std::size_t>(k)][static_cast<std::size_t>(m)] = state.CB[k + 1].exact();
  }
  // Gauss–Jordan elimination, exact.
  const auto size = static_cast<std::size_t>(m);
  for (std::size_t col = 0; col < size; ++col) {
    std::size_t pivot = col;
    while (pivot < size && a[pivot][col] == 0) ++pivot;
    if (pivot == size) return std::nullopt;
    // Swapping equations keeps the order of the unknowns: at the end row r holds the value of
    // table row r.
    std::swap(a[pivot], a[col]);
    const mpq_class p = a[col][col];
    for (std::size_t c = col; c <= size; ++c) a[col][c] /= p;
    for (std::size_t r = 0; r < size; ++r) {
      if (r == col || a[r][col] == 0) continue;
      // A copy, because the first step of the loop below sets a[r][col] itself to 0.
      const mpq_class f = a[r][col];
      for (std::size_t c = col; c <= size; ++c) a[r][c] -= f * a[col][c];
    }
  }
  DualValues y{std::vector<mpq_class>(size + 1)};
  // Where OrigKind is 1 the costs are those of −F, so the sign turns back: a solved value −2 with
  // factor 3 gives −2 · 3 · −1 = 6.
  for (std::size_t r = 0; r < size; ++r) {
    // The first table's row r is factor × the typed row; its right-hand side likewise.
    y.row[r + 1] =
        a[r][size] * RowFactor(problem, first, static_cast<int>(r) + 1) * (state.OrigKind == 1 ? -1 : 1);
  }
  return y;
}
