#pragma once

#include <gmpxx.h>

#include <cstddef>
#include <optional>
#include <vector>

#include "analysis/exact_table.h"

// A second optimal vertex: one more pivot from the final table on a column outside the basis whose index
// value is 0, at its key row (both from 0), gives the typed values `x` (index 0 unused).
struct SecondOptimum {
  std::size_t column = 0;
  std::size_t row = 0;
  std::vector<mpq_class> x;
};

// The first such pivot of the optimal table `last` that reaches a point other than `x`, its typed values;
// nothing where the optimum is unique as far as one pivot shows.
std::optional<SecondOptimum> FindSecondOptimum(const ExactTable& last, const std::vector<mpq_class>& x,
                                               int variables);
