#pragma once

#include <gmpxx.h>

#include <optional>
#include <vector>

#include "analysis/exact_table.h"
#include "model/problem_state.h"
#include "model/typed_problem.h"

// The dual values y_i = ∂F/∂b_i of the typed rows at an optimum of a linear problem; row[0] unused.
struct DualValues {
  std::vector<mpq_class> row;
};

// From the final basis B (the first table's columns of the basic variables of `final_state`): y'ᵀB = c_Bᵀ,
// each y'_i turned back through the row's sign change, scaling and the direction conversion. Nothing when
// an artificial variable is basic or a basic column is not in the first table.
std::optional<DualValues> FindDualValues(const TypedProblem& problem, const ProblemState& final_state,
                                         const ExactTable& first);

// The first table's row i (from 1) over the typed row i: its sign change and its scaling to whole numbers.
mpq_class RowFactor(const TypedProblem& problem, const ExactTable& first, int i);
