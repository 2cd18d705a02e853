#pragma once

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

// The problem in the CPLEX LP format that glpsol reads (variables x1.., all >= 0; integer ones listed
// under General).
std::string CplexLp(const LinearProblem& problem);

// Solves every problem with glpsol, several at a time, with its files in `work_dir`; a problem glpsol
// cannot decide within its time limit stays kUnknown. For an integer problem kUnbounded means that its
// relaxation is unbounded: the problem has no optimum, whether or not it has an integer point.
std::vector<ReferenceAnswer> SolveWithGlpsol(const std::vector<LinearProblem>& problems,
                                             const std::string& work_dir);
