#pragma once

#include <functional>

#include "model/key_rule.h"
#include "model/problem_state.h"
#include "report/report_writer.h"
#include "simplex/method_outcome.h"

// Told once in every pass of the loop, when its table is complete with the index row (before the decision
// between an optimum and a pivot step), with the state as it is then; tests watch the method through it.
using PassObserver = std::function<void(const ProblemState& state)>;

// The part of the solver that follows the entry form: the canonical form, Iter = 1, then
// `show_wait_screen` (the console's wait screen; may be empty), the first basis and the simplex loop with
// the key rule chosen for the run.
MethodOutcome SolveEnteredProblem(ProblemState& state, ReportWriter& report,
                                  const std::function<void()>& show_wait_screen,
                                  KeyRule chosen_rule = KeyRule::kUsual);

// The passes of the simplex method from the first basis on, until an outcome of the method; `observer`
// may be empty. The key rule in force is `chosen_rule` (kUsual or kDantzig), Bland's from a repeated basis
// on, and `chosen_rule` again after each cutting row. The interrupt key, noted between two passes, ends it
// by RunEnd.
MethodOutcome RunSimplexLoop(ProblemState& state, ReportWriter& report, const PassObserver& observer = {},
                             KeyRule chosen_rule = KeyRule::kUsual);
