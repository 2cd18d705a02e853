// The solution file and the batch line: the status of each way a run ends, and the answer in the file's
// variables.

#include "solution_file.h"

#include <gtest/gtest.h>

#include <string>

#include "problem_text.h"
#include "report/memory_report.h"
#include "simplex/simplex_loop.h"
#include "testing/report_dir.h"

namespace {

struct Solved {
  TypedProblem problem;
  ProblemState state;
  MethodOutcome outcome;
};

Solved Solve(const TypedProblem& problem) {
  Solved solved{problem, EnteredProblem(problem), MethodOutcome::kSolved};
  MemoryReport report;
  report.CreateReport();
  solved.outcome = SolveEnteredProblem(solved.state, report, {});
  return solved;
}

TEST(SolutionFile, TheStatusOfEachEnd) {
  const struct {
    const char* problem;
    const char* status;
    const char* stopped_by;
  } cases[] = {
      {"max: 3 -1; 1 1 <= 4; 2 1 <= 6", "optimal", ""},
      {"int max: 7 -2; 5 1 <= 17; 8 -2 <= 17", "integer optimal", ""},
      {"max: 1 0; -1 1 <= 2", "unbounded", ""},
      {"min: 1 1; 1 1 <= 2; 1 1 >= 3", "infeasible", ""},
      {"int min: 1; 2 = 1", "no integer solution", ""},
      {"int min: 3 0 0 0 0 0 0 0 0; 15 0 0 0 0 0 0 0 0 >= 20; 0 0 0 0 0 0 0 0 0 >= 0; 0 0 0 0 0 0 0 0 0 >= "
       "0; "
       "0 0 0 0 0 0 0 0 0 >= 0; 0 0 0 0 0 0 0 0 0 >= 0; 0 0 0 0 0 0 0 0 0 >= 0; 0 0 0 0 0 0 0 0 0 >= 0; "
       "0 0 0 0 0 0 0 0 0 >= 0; 0 0 0 0 0 0 0 0 0 >= 0",
       "integer optimal", ""},
  };
  for (const auto& c : cases) {
    const Solved run = Solve(ParseProblem(c.problem));
    EXPECT_EQ(SolutionStatus(run.outcome, run.problem, run.state), c.status) << c.problem;
    EXPECT_EQ(SolutionStopReason(run.outcome), c.stopped_by) << c.problem;
    const std::string json = SolutionJson("p.lp", run.outcome, run.problem, run.state);
    EXPECT_NE(json.find("\"status\": \"" + std::string(c.status) + "\""), std::string::npos) << json;
    EXPECT_EQ(json.find("\"objective\"") != std::string::npos, run.outcome == MethodOutcome::kSolved) << json;
  }
}

// x = 1 + X1, y = X2 - X3, z = 2 and the constant 7: the file's objective and variables, names escaped.
TEST(SolutionFile, TheAnswerInTheFilesVariables) {
  TypedProblem problem = ParseProblem("min: 3 -1 1; 1 1 -1 <= 7; 1 -1 1 >= -3; 0 1 -1 <= 3");
  problem.file_variables = {{"x\"1", Real(1), 1, 0}, {"y", Real(), 2, 3}, {"z\x01", Real(2), 0, 0}};
  problem.objective_constant = 7;
  const Solved run = Solve(problem);
  ASSERT_EQ(run.outcome, MethodOutcome::kSolved);
  const std::string json = SolutionJson("p.lp", run.outcome, run.problem, run.state);
  for (const char* part : {"\"objective\": {\"exact\": \"4\", \"decimal\": 4}",
                           "{\"name\": \"x\\\"1\", \"column\": \"1 + X1\", \"exact\": \"1\", \"decimal\": 1}",
                           "{\"name\": \"y\", \"column\": \"X2 - X3\", \"exact\": \"3\", \"decimal\": 3}",
                           "{\"name\": \"z\\u0001\", \"column\": \"2\", \"exact\": \"2\", \"decimal\": 2}",
                           "\"slack\": {\"exact\": \"4\", \"decimal\": 4}"}) {
    EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
  }
  EXPECT_EQ(SummaryLine("p.lp", run.outcome, run.problem, run.state), "p.lp\toptimal\t4\n");
  EXPECT_EQ(FileAnswerText(run.outcome, run.problem, run.state),
            "In the file's variables:\n  Fmin = 4\n  x\"1 (1 + X1) = 1\n  y (X2 - X3) = 3\n  z? (2) = 2\n");
  // A typed problem has no names of its own: nothing to add to the report's answer.
  const Solved typed = Solve(ParseProblem("max: 3 -1; 1 1 <= 4; 2 1 <= 6"));
  EXPECT_EQ(FileAnswerText(typed.outcome, typed.problem, typed.state), "");
}

}  // namespace
