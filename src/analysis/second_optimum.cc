/*
 * Tries single pivots on the final table until one reaches another point with the same objective
 * value. FindSecondOptimum chooses the entering column, KeyRowOf the row that leaves, and
 * ValuesOfBasis reads the point from the new basis. Only free terms and basis names are
 * recomputed, as the point depends on nothing else.
 */
#include "analysis/second_optimum.h"

#include <algorithm>
#include <string>

namespace {

// The typed values of a basis: B of the row where Xj is basic, else 0.
std::vector<mpq_class> ValuesOfBasis(const std::vector<std::string>& basis,
                                     const std::vector<mpq_class>& free_term, int variables) {
  std::vector<mpq_class> x(static_cast<std::size_t>(variables) + 1);
  for (std::size_t i = 0; i < basis.size(); ++i) {
    for (int j = 1; j <= variables; ++j) {
      if (basis[i] == "X" + std::to_string(j)) x[static_cast<std::size_t>(j)] = free_term[i];
    }
  }
  return x;
}

// The key row of column s by the least ratio; none without a positive entry.
std::optional<std::size_t> KeyRowOf(const ExactTable& last, std::size_t s) {
  std::optional<std::size_t> key;
  for (std::size_t i = 0; i < last.entry.size(); ++i) {
    if (last.entry[i][s] <= 0) continue;
    // The strict comparison keeps the upper row on equal ratios.
    if (!key || last.free_term[i] / last.entry[i][s] < last.free_term[*key] / last.entry[*key][s]) key = i;
  }
  return key;
}

}  // namespace

std::optional<SecondOptimum> FindSecondOptimum(const ExactTable& last, const std::vector<mpq_class>& x,
                                               int variables) {
  if (!last.has_index) return std::nullopt;
  for (std::size_t s = 0; s < last.columns.size(); ++s) {
    // Both parts of the index value must be 0, or the pivot could change the objective.
    if (last.artificial_column[s] || last.delta[s] != 0 || last.delta_m[s] != 0) continue;
    if (std::find(last.basis.begin(), last.basis.end(), last.columns[s]) != last.basis.end()) continue;
    const std::optional<std::size_t> key = KeyRowOf(last, s);
    // Without a positive entry the variable can grow without end, so this column leads to no
    // vertex.
    if (!key) continue;
    const std::size_t r = *key;
    std::vector<mpq_class> free_term = last.free_term;
    std::vector<std::string> basis = last.basis;
    // The key row comes first because the other rows use its new value: with free terms 4 and 3
    // and entries 1 and 1, row 1 becomes 3 and row 0 becomes 4 − 1·3 = 1.
    free_term[r] = last.free_term[r] / last.entry[r][s];
    for (std::size_t i = 0; i < free_term.size(); ++i) {
      if (i != r) free_term[i] = last.free_term[i] - last.entry[i][s] * free_term[r];
    }
    basis[r] = last.columns[s];
    std::vector<mpq_class> second = ValuesOfBasis(basis, free_term, variables);
    // A pivot with ratio 0, or one that moves only slacks, changes the basis but not the typed
    // point.
    if (second == x) continue;
    return SecondOptimum{s, r, std::move(second)};
  }
  return std::nullopt;
}
