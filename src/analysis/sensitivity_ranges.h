#pragma once

#include <gmpxx.h>

#include <optional>
#include <string>
#include <vector>

#include "analysis/exact_table.h"
#include "model/typed_problem.h"

// An interval of the line; an open end is none.
struct Range {
  std::optional<mpq_class> low, high;
  void AtLeast(const mpq_class& v);
  void AtMost(const mpq_class& v);
};

// How far each typed free term and each objective coefficient may move alone while the final basis stays
// optimal; index 0 unused.
struct SensitivityRanges {
  std::vector<Range> free_term;  // of row i
  std::vector<Range> cost;       // of Xj
};

// Exact from the final basis (`basis`, the final table's basic variables) and the first table. Nothing
// where a basic variable is artificial or not a column of the first table.
std::optional<SensitivityRanges> FindSensitivityRanges(const TypedProblem& problem, const ExactTable& first,
                                                       const std::vector<std::string>& basis);
