#pragma once

#include "console/console.h"
#include "model/key_rule.h"
#include "model/problem_state.h"
#include "model/typed_problem.h"
#include "report/report_writer.h"
#include "simplex/method_outcome.h"

// The whole run on a console: the title screen, the check that the report can be written, the four
// questions, then the solver with its entry form, the report created empty and the wait screen, until an
// outcome of the method, which the screen then shows as the report states it. A run-time error and the
// interrupt key end it by RunEnd. The questions and the form fill `problem`, which keeps the problem as
// typed for the rest of the run; `state` is what the method works on. It keeps nothing between runs: each
// run needs a fresh problem and state. The report goes to `report`; the method chooses its key columns by
// `chosen_rule`.
MethodOutcome RunProgram(Console& console, TypedProblem& problem, ProblemState& state, ReportWriter& report,
                         KeyRule chosen_rule = KeyRule::kUsual);
