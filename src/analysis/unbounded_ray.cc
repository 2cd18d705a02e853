/*
 * Reads a ray off the last table: TypedValues gives its starting point, the key column its
 * direction, and the typed objective, applied to both, the value and the rate.
 */
#include "analysis/unbounded_ray.h"

#include <string>

#include "analysis/exact_table.h"

std::optional<Ray> RayOf(const ProblemState& state, const TypedProblem& problem) {
  const int n = problem.variables;
  const int s = state.KeyCol;
  // Columns count from 1, so a smaller KeyCol names no column to move along.
  if (s < 1) return std::nullopt;
  Ray ray;
  ray.point = TypedValues(state, n);
  ray.direction.assign(static_cast<std::size_t>(n) + 1, 0);
  // The key column's variable grows by t; each basic variable moves by −(its row's key-column entry)·t.
  for (int i = 1; i <= state.NRows; ++i) {
    if (HasArtificialBasic(state, i) && state.B[i] > 0.0) return std::nullopt;
    const std::string_view name = state.BasisName[i].view();
    if (name.size() < 2 || name[0] != 'X') continue;
    const int j = std::stoi(std::string(name.substr(1)));
    if (j >= 1 && j <= n) ray.direction[static_cast<std::size_t>(j)] = -state.Tab[i][s].exact();
  }
  const std::string_view entering = state.ColName[s].view();
  // An entering slack has no place among the typed variables; the direction then consists of the
  // basic variables' moves alone.
  if (entering.size() >= 2 && entering[0] == 'X') {
    const int j = std::stoi(std::string(entering.substr(1)));
    if (j >= 1 && j <= n) ray.direction[static_cast<std::size_t>(j)] = 1;
  }
  for (int j = 1; j <= n; ++j) {
    const mpq_class c = problem.objective[static_cast<std::size_t>(j)].exact();
    // Typed coefficients keep F in the typed direction, even where the table was solved for −F.
    ray.value += c * ray.point[static_cast<std::size_t>(j)];
    ray.rate += c * ray.direction[static_cast<std::size_t>(j)];
  }
  return ray;
}
