#pragma once

#include <functional>

#include "model/problem_state.h"
#include "report/method_events.h"
#include "report/report_writer.h"
#include "simplex/method_outcome.h"

// The part of the solver that follows the entry form: the canonical form, Iter = 1, then
// `show_wait_screen` (the console's wait screen; may be empty), the first basis and the simplex loop,
// which tells `events` what it does.
MethodOutcome SolveEnteredProblem(ProblemState& state, MethodEvents& events,
                                  const std::function<void()>& show_wait_screen);
// The same with the listing alone as its report, written through `report`.
MethodOutcome SolveEnteredProblem(ProblemState& state, ReportWriter& report,
                                  const std::function<void()>& show_wait_screen);

// The passes of the simplex method from the first basis on, until an outcome of the method. Tests watch
// the method through `events` as well: each table is complete with its index row at the IndexRow event.
MethodOutcome RunSimplexLoop(ProblemState& state, MethodEvents& events);
