#pragma once

#include <optional>
#include <string>
#include <vector>

#include "problem_text.h"

// The answers of an independent solver, GLPK's glpsol, for comparison with ours.
struct ReferenceAnswer {
  enum class Status { kOptimal, kInfeasible, kUnbounded, kUnknown };
  Status status = Status::kUnknown;
  double objective = 0;  // for kOptimal
  // For an integer problem without an integer point: its relaxation is unbounded.
  bool relaxation_unbounded = false;
  // For an optimal linear problem: each row's dual value, ∂objective/∂free term.
  std::vector<double> row_duals;
};

// Solves every problem with glpsol, several at a time, with its files in `work_dir`: each problem is
// written as the program writes it, FileOut.lp's text, to p<n>.lp, which glpsol reads; a problem glpsol
// cannot decide within its time limit stays kUnknown. For an integer problem kUnbounded means that its
// relaxation is unbounded: the problem has no optimum, whether or not it has an integer point.
std::vector<ReferenceAnswer> SolveWithGlpsol(const std::vector<TypedProblem>& problems,
                                             const std::string& work_dir);

// glpsol's sensitivity analysis of optimal linear problems (glpsol --ranges): for each row whose bound is
// active, the range of its free term (the row's activity range), and for each column the range of its
// objective coefficient; an open end is nothing, a basic row is not known.
struct ReferenceRange {
  bool known = false;
  std::optional<double> low, high;
};
struct ReferenceRanges {
  std::vector<ReferenceRange> rows, columns;
};
std::vector<ReferenceRanges> RangesWithGlpsol(const std::vector<TypedProblem>& problems,
                                              const std::string& work_dir);
