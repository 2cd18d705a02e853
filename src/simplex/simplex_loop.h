#pragma once

#include <functional>

#include "model/problem_state.h"
#include "simplex/method_outcome.h"

// The part of the solver that follows the entry form: the canonical form, Iter = 1, then
// `show_wait_screen` (the console's wait screen; may be empty), the first basis and the simplex loop.
MethodOutcome SolveEnteredProblem(ProblemState& state, const std::function<void()>& show_wait_screen);

// The passes of the simplex method from the first basis on, until an outcome of the method.
MethodOutcome RunSimplexLoop(ProblemState& state);
