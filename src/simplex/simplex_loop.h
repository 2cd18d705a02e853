#pragma once

#include <functional>

#include "model/integer_method.h"
#include "model/key_rule.h"
#include "model/method_events.h"
#include "model/problem_state.h"
#include "model/typed_problem.h"
#include "simplex/method_outcome.h"

// The part of the solver that follows the entry form: the canonical form, Iter = 1, then
// `show_wait_screen` (the console's wait screen; may be empty), the first basis and the simplex loop with
// the key rule chosen for the run, which tells `events` what it does.
MethodOutcome SolveEnteredProblem(ProblemState& state, MethodEvents& events,
                                  const std::function<void()>& show_wait_screen,
                                  KeyRule chosen_rule = KeyRule::kUsual, const IntegerSearch& search = {});

// The first table of `problem` as the method's first pass has it (the canonical form and the first basis),
// set up again for what is computed from it after a run: the dual values of a run without a page.
void SetUpFirstTable(const TypedProblem& problem, ProblemState& state);

// The passes of the simplex method from the first basis on, until an outcome of the method. The key rule
// in force is `chosen_rule` (kUsual or kDantzig), Bland's from a repeated basis on, and `chosen_rule`
// again after each cutting row. An integer solution that the cutting rows cannot reach within the tables,
// or every one under `search.method` kBranchAndBound, is finished by branch and bound
// (integer/branch_and_bound.h), which branches on the variables `search.integer` names.
// The interrupt key, noted between two passes, ends it by RunEnd. Tests watch the method through `events`
// as well: each table is complete with its index row at the IndexRow event.
MethodOutcome RunSimplexLoop(ProblemState& state, MethodEvents& events, KeyRule chosen_rule = KeyRule::kUsual,
                             const IntegerSearch& search = {});
