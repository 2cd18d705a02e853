#pragma once

#include "console/console.h"
#include "model/problem_state.h"
#include "report/page_report.h"
#include "report/report_writer.h"
#include "simplex/method_outcome.h"

// The whole run on a console: the title screen, the report created empty, the four questions, then the
// solver with its entry form and wait screen, until an outcome of the method, which the screen then shows
// as the report states it. A run-time error and the interrupt key end it by RunEnd. It keeps nothing
// between runs: each run needs a fresh state. The report goes to `report`, and when there is a `page`, the
// method's events go there too, from the problem as typed on.
MethodOutcome RunProgram(Console& console, ProblemState& state, ReportWriter& report,
                         PageReport* page = nullptr);
