#pragma once

#include "console/console.h"
#include "model/problem_state.h"
#include "report/report_writer.h"
#include "simplex/method_outcome.h"

// The whole run on a console: the title screen, the check that the report can be written, the four
// questions, then the solver with its entry form, the report created empty and the wait screen, until an
// outcome of the method, which the screen then shows as the report states it. A run-time error and the
// interrupt key end it by RunEnd. It keeps nothing between runs: each run needs a fresh state. The report
// goes to `report`.
MethodOutcome RunProgram(Console& console, ProblemState& state, ReportWriter& report);
