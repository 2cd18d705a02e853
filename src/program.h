#pragma once

#include <string>

#include "base/report_file_name.h"
#include "console/console.h"
#include "model/problem_state.h"
#include "model/typed_problem.h"
#include "report/report_writer.h"
#include "simplex/method_outcome.h"

// Where a run writes besides the screen: the report's name, which the wait screen shows, and the problem
// file that keeps the problem solved (none when empty).
struct RunFiles {
  std::string report = kReportFileName;
  std::string problem;
};

// The whole run on a console: the title screen, the report created empty, the four questions, then the
// solver with its entry form and wait screen, until an outcome of the method, which the screen then shows
// as the report states it. A run-time error and the interrupt key end it by RunEnd. The questions and the
// form fill `problem`, which keeps the problem as typed for the rest of the run and is written to the
// problem file before the method starts; `state` is what the method works on. It keeps nothing between
// runs: each run needs a fresh problem and state. The report goes to `report`.
MethodOutcome RunProgram(Console& console, TypedProblem& problem, ProblemState& state, ReportWriter& report,
                         const RunFiles& files = {});

// The run of a problem that a file gave: no title screen, questions or form. The report is created empty,
// and the rest is as in the dialogue after its form: the problem file, the method with its wait screen,
// and the answer on the screen.
MethodOutcome RunGivenProblem(Console& console, const TypedProblem& problem, ProblemState& state,
                              ReportWriter& report, const RunFiles& files);
