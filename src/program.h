#pragma once

#include <string>

#include "base/report_file_name.h"
#include "console/console.h"
#include "model/integer_method.h"
#include "model/key_rule.h"
#include "model/problem_state.h"
#include "model/typed_problem.h"
#include "page/page_report.h"
#include "report/report_writer.h"
#include "simplex/method_outcome.h"

// What the options set for a run: the report's name, which the wait screen shows, the problem file that
// keeps the problem solved (none when empty), the rule by which the method chooses its key columns, the
// method of an integer solution, and the page beside the report.
struct RunSettings {
  std::string report = kReportFileName;
  std::string problem;
  KeyRule key_rule = KeyRule::kUsual;
  IntegerMethod integer_method = IntegerMethod::kCuts;
  int node_limit = kNodeLimit;  // of branch and bound: lower for a run that must be short
  // The page beside the report, which an earlier run may have left: removed when the run first writes its
  // report, so that no page there describes another problem however the run ends (killed without a word
  // too); a run with a page writes its own there at its end.
  std::string earlier_page = {};
};

// The whole run on a console: the title screen, the check that the report can be written, the four
// questions, then the entry form, the problem file, the report created empty and the method with its wait
// screen, until an outcome of the method, which the screen then shows as the report states it. A run-time
// error and the interrupt key end it by RunEnd. The questions and the form fill `problem`, which keeps the
// problem as typed for the rest of the run; `state` is what the method works on. It keeps nothing between
// runs: each run needs a fresh problem and state. The report goes to `report`, and when there is a `page`,
// the method's events go there too, from the problem as typed on.
MethodOutcome RunProgram(Console& console, TypedProblem& problem, ProblemState& state, ReportWriter& report,
                         const RunSettings& settings = {}, PageReport* page = nullptr);

// The run of a problem that a file gave: no title screen, questions or form. The rest is as in the
// dialogue after its form: the problem file, the report created empty, the method with its wait screen, and
// the answer on the screen.
MethodOutcome RunGivenProblem(Console& console, const TypedProblem& problem, ProblemState& state,
                              ReportWriter& report, const RunSettings& settings, PageReport* page = nullptr);
