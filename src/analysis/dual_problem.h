#pragma once

#include <gmpxx.h>

#include <vector>

#include "analysis/dual_values.h"
#include "model/typed_problem.h"

// The sign a dual value must have: by its row's sign, in the sense of the typed direction.
enum class DualSign { kNonNegative, kNonPositive, kFree };

// The dual problem of the typed one (G = Σ bᵢuᵢ to the other direction, a row for each typed variable)
// with the dual values substituted; index 0 unused.
struct DualProblem {
  std::vector<mpq_class> left;  // Σᵢ aᵢⱼ·uᵢ of the row of variable j
  std::vector<bool> holds;      // that row holds (≥ cⱼ for a maximum, ≤ cⱼ for a minimum)
  std::vector<DualSign> sign;   // of uᵢ
  mpq_class value;              // G
};

DualProblem DualProblemAt(const TypedProblem& problem, const DualValues& duals);
