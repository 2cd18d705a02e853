#pragma once

#include <optional>
#include <string>

#include "model/problem_state.h"
#include "model/typed_problem.h"
#include "simplex/method_outcome.h"

// The outcome of a problem file's run in words a batch reads: "optimal", "integer optimal", "infeasible",
// "unbounded", "no integer solution", or "stopped" (SolutionStopReason says why).
std::string SolutionStatus(MethodOutcome outcome, const TypedProblem& problem, const ProblemState& state);
// Why a run stopped without an answer: "basis conflict", "tables full", "iteration limit"; "" otherwise.
std::string SolutionStopReason(MethodOutcome outcome);

// The solution file: one JSON object with the problem file's name, the status (and the reason of a stop),
// the direction, the report's number of the last iteration and the number of cutting rows, and at an
// optimum the objective (with the constant the rewrites carried beside F), every variable's value (given
// back from its columns after a rewrite) and every row's slack under the file's own names, with each row's
// dual value for a linear problem (null where an artificial variable stayed basic), each exact ("7/3")
// and as a decimal number.
std::string SolutionJson(const std::string& problem_path, MethodOutcome outcome, const TypedProblem& problem,
                         const ProblemState& state);

// SolutionJson written as the whole file at `path`, the safe way the report is (WriteWholeFile: the
// run-time error exit on a failure).
void WriteSolutionFile(const std::string& path, const std::string& problem_path, MethodOutcome outcome,
                       const TypedProblem& problem, const ProblemState& state);

// What a key needs to know of an optimum beside its values: whether it is unique (as far as one more
// pivot shows; nothing for an integer problem) and whether its last basis is degenerate (a basic variable
// at 0, so that the dual values need not be unique).
struct OptimumFlags {
  std::optional<bool> unique;
  bool degenerate = false;
};
OptimumFlags OptimumFlagsOf(const TypedProblem& problem, const ProblemState& state);
