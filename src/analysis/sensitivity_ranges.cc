#include "analysis/sensitivity_ranges.h"

#include <algorithm>

#include "analysis/dual_values.h"

namespace {

using Matrix = std::vector<std::vector<mpq_class>>;

// The inverse of B (square), exact, by Gauss-Jordan elimination of [B | I]; none when B is singular.
std::optional<Matrix> Inverse(Matrix b) {
  const std::size_t m = b.size();
  Matrix inverse(m, std::vector<mpq_class>(m));
  for (std::size_t r = 0; r < m; ++r) inverse[r][r] = 1;
  mpq_class f;
  for (std::size_t col = 0; col < m; ++col) {
    std::size_t pivot = col;
    while (pivot < m && b[pivot][col] == 0) ++pivot;
    if (pivot == m) return std::nullopt;
    std::swap(b[pivot], b[col]);
    std::swap(inverse[pivot], inverse[col]);
    for (std::size_t r = 0; r < m; ++r) {
      if (r == col || b[r][col] == 0) continue;
      f = b[r][col] / b[col][col];
      for (std::size_t c = col; c < m; ++c) b[r][c] -= f * b[col][c];
      for (std::size_t c = 0; c < m; ++c) inverse[r][c] -= f * inverse[col][c];
    }
  }
  for (std::size_t r = 0; r < m; ++r) {
    for (std::size_t c = 0; c < m; ++c) inverse[r][c] /= b[r][r];
  }
  return inverse;
}

// B⁻¹·v, where v's element k is `v(k)`.
template <typename Vector>
std::vector<mpq_class> Times(const Matrix& inverse, Vector v) {
  std::vector<mpq_class> z(inverse.size());
  for (std::size_t r = 0; r < inverse.size(); ++r) {
    for (std::size_t k = 0; k < inverse.size(); ++k) {
      const mpq_class& element = v(k);
      if (element != 0) z[r] += inverse[r][k] * element;
    }
  }
  return z;
}

// The first table's columns of the basic variables; none where one is artificial or missing.
std::optional<std::vector<std::size_t>> BasicColumns(const ExactTable& first,
                                                     const std::vector<std::string>& basis) {
  std::vector<std::size_t> basic;
  for (const std::string& name : basis) {
    const auto at = std::find(first.columns.begin(), first.columns.end(), name);
    if (at == first.columns.end() ||
        first.artificial_column[static_cast<std::size_t>(at - first.columns.begin())])
      return std::nullopt;
    basic.push_back(static_cast<std::size_t>(at - first.columns.begin()));
  }
  return basic;
}

// A free term bᵢ + t: the first table's row i moves by factor·t, the basic values by factor·t·B⁻¹eᵢ.
Range FreeTermRange(const TypedProblem& problem, const ExactTable& first, const Matrix& inverse,
                    const std::vector<mpq_class>& x_b, int i) {
  // B⁻¹·(factor·eᵢ): column i of the inverse times the row's factor.
  const mpq_class factor = RowFactor(problem, first, i);
  const mpq_class now = problem.row[static_cast<std::size_t>(i)].free_term.exact();
  Range range;
  for (std::size_t r = 0; r < inverse.size(); ++r) {
    const mpq_class move = inverse[r][static_cast<std::size_t>(i - 1)] * factor;
    if (move > 0) range.AtLeast(now - x_b[r] / move);
    if (move < 0) range.AtMost(now - x_b[r] / move);
  }
  return range;
}

}  // namespace

void Range::AtLeast(const mpq_class& v) {
  if (!low || v > *low) low = v;
}

void Range::AtMost(const mpq_class& v) {
  if (!high || v < *high) high = v;
}

std::optional<SensitivityRanges> FindSensitivityRanges(const TypedProblem& problem, const ExactTable& first,
                                                       const std::vector<std::string>& basis) {
  const std::size_t m = basis.size();
  const int n = problem.variables;
  const std::optional<std::vector<std::size_t>> basic_columns = BasicColumns(first, basis);
  if (!basic_columns) return std::nullopt;
  const std::vector<std::size_t>& basic = *basic_columns;
  Matrix b(m, std::vector<mpq_class>(m));
  for (std::size_t r = 0; r < m; ++r) {
    for (std::size_t k = 0; k < m; ++k) b[r][k] = first.entry[r][basic[k]];
  }
  // B⁻¹ once: every column below, the free terms and each row's move are products with it.
  const std::optional<Matrix> inverse = Inverse(std::move(b));
  if (!inverse) return std::nullopt;
  const std::vector<mpq_class> x_b =
      Times(*inverse, [&](std::size_t k) -> const mpq_class& { return first.free_term[k]; });
  // Each column as the basis writes it, B⁻¹·A_k, and the index values in the sense of a maximum.
  const auto columns = first.columns.size();
  std::vector<std::vector<mpq_class>> in_basis(columns);
  std::vector<mpq_class> cost(columns);  // the typed objective, as a maximum
  for (int j = 1; j <= n; ++j) {
    const mpq_class c = problem.objective[static_cast<std::size_t>(j)].exact();
    cost[static_cast<std::size_t>(j - 1)] = problem.maximum ? c : mpq_class(-c);
  }
  std::vector<mpq_class> delta(columns);
  for (std::size_t k = 0; k < columns; ++k) {
    if (first.artificial_column[k]) continue;
    in_basis[k] = Times(*inverse, [&](std::size_t r) -> const mpq_class& { return first.entry[r][k]; });
    delta[k] = -cost[k];
    for (std::size_t r = 0; r < m; ++r) delta[k] += cost[basic[r]] * in_basis[k][r];
  }
  SensitivityRanges ranges{std::vector<Range>(static_cast<std::size_t>(problem.rows) + 1),
                           std::vector<Range>(static_cast<std::size_t>(n) + 1)};
  for (int i = 1; i <= problem.rows; ++i)
    ranges.free_term[static_cast<std::size_t>(i)] = FreeTermRange(problem, first, *inverse, x_b, i);
  // An objective coefficient cⱼ + t: a non-basic Xj's index value falls by t; a basic one's moves every
  // other index value by t times its row's entry.
  for (int j = 1; j <= n; ++j) {
    const auto k = static_cast<std::size_t>(j - 1);
    const mpq_class now = problem.objective[static_cast<std::size_t>(j)].exact();
    Range shift;  // of the coefficient in the sense of a maximum
    const auto row = std::find(basic.begin(), basic.end(), k);
    if (row == basic.end()) {
      shift.AtMost(delta[k]);
    } else {
      const auto r = static_cast<std::size_t>(row - basic.begin());
      for (std::size_t other = 0; other < columns; ++other) {
        if (first.artificial_column[other] || std::find(basic.begin(), basic.end(), other) != basic.end())
          continue;
        const mpq_class& alpha = in_basis[other][r];
        if (alpha > 0) shift.AtLeast(-delta[other] / alpha);
        if (alpha < 0) shift.AtMost(-delta[other] / alpha);
      }
    }
    Range& range = ranges.cost[static_cast<std::size_t>(j)];
    if (problem.maximum) {
      if (shift.low) range.low = now + *shift.low;
      if (shift.high) range.high = now + *shift.high;
    } else {
      if (shift.high) range.low = now - *shift.high;
      if (shift.low) range.high = now - *shift.low;
    }
  }
  return ranges;
}
