#pragma once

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

// A line for one of several problem files on standard output: the file's name, `status` and `value`,
// separated by tabs. The name's control characters (a tab and a line end too) and bidirectional controls
// are escaped, so that no name makes a line or a field of its own.
std::string SummaryOf(const std::string& problem_path, const std::string& status, const std::string& value);

// The line of a run that the method ended: the status and the objective value at an optimum (otherwise
// "-").
std::string SummaryLine(const std::string& problem_path, MethodOutcome outcome, const TypedProblem& problem,
                        const ProblemState& state);
