#pragma once

#include <functional>

#include "model/problem_state.h"

// How the method ended; each outcome has closed the report with its sentences, and the run ends with
// exit status 0.
enum class MethodOutcome {
  kSolved,           // the result block
  kNoKeyRow,         // no key row can be found
  kBasisConflict,    // the entering variable already stands in the basis
  kInconsistent,     // the constraints have no common solution
  kCapacityReached,  // a cutting row would overrun the tables
  kIterationLimit,   // the pass counter wrapped
};

// The part of the solver that follows the entry form: the canonical form, Iter = 1, then
// `show_wait_screen` (the console's wait screen; may be empty), the first basis and the simplex loop.
MethodOutcome SolveEnteredProblem(ProblemState& state, const std::function<void()>& show_wait_screen);

// The passes of the simplex method from the first basis on, until an outcome of the method.
MethodOutcome RunSimplexLoop(ProblemState& state);
