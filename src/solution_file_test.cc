// The solution file and the batch line: the status of each way a run ends, and the answer in the file's
// variables.

#include "solution_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "call_summary.h"
#include "file_answer.h"
#include "glpk_reference.h"
#include "problem_file/problem_reader.h"
#include "problem_text.h"
#include "random_problems.h"
#include "report/listing_report.h"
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
  ListingReport listing(report);
  solved.outcome = SolveEnteredProblem(solved.state, listing, {});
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
                           "{\"name\": \"x\\\"1\", \"column\": \"1 + X1\", \"exact\": \"1\", \"decimal\": 1, "
                           "\"cost_range\": ",
                           // A free and a fixed variable have no objective coefficient's range of their own.
                           "{\"name\": \"y\", \"column\": \"X2 - X3\", \"exact\": \"3\", \"decimal\": 3}",
                           "{\"name\": \"z\\u0001\", \"column\": \"2\", \"exact\": \"2\", \"decimal\": 2}",
                           "\"slack\": {\"exact\": \"4\", \"decimal\": 4}"}) {
    EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
  }
  EXPECT_EQ(SummaryLine(SummaryRowOf("p.lp", run.outcome, run.problem, run.state)), "p.lp\toptimal\t4\n");
  // The file's objective and variables lead; the tables' F is labelled as theirs, with what made it differ.
  EXPECT_EQ(FileAnswerLines(run.outcome, run.problem, run.state, "−"),
            "В переменных файла:\n  Fmin = 4\n  x\"1 = 1\n  y = 3\n  z? = 2\n"
            "в таблицах: Fmin = −3, так как x\"1 = 1 + X1, y = X2 − X3, z? = 2, Fmin = 7 + Fmin таблиц; "
            "базис таблиц: x4 = 4, x5 = 0, X2 = 3\n");
  EXPECT_EQ(FileAnswerLines(run.outcome, run.problem, run.state, "-"),
            "В переменных файла:\n  Fmin = 4\n  x\"1 = 1\n  y = 3\n  z? = 2\n"
            "в таблицах: Fmin = -3, так как x\"1 = 1 + X1, y = X2 - X3, z? = 2, Fmin = 7 + Fmin таблиц; "
            "базис таблиц: x4 = 4, x5 = 0, X2 = 3\n");
  // A typed problem has no names of its own, nor a file that names its variables as the report does:
  // nothing to add to the report's answer. A rewritten one shows only what its columns add.
  Solved typed = Solve(ParseProblem("max: 3 -1; 1 1 <= 4; 2 1 <= 6"));
  EXPECT_EQ(FileAnswerLines(typed.outcome, typed.problem, typed.state, "−"), "");
  typed.problem.variable_name[1] = "X1";
  typed.problem.variable_name[2] = "X2";
  EXPECT_EQ(FileAnswerLines(typed.outcome, typed.problem, typed.state, "−"), "");
  typed.problem.file_variables = {{"X1", Real(), 1, 0}, {"y", Real(), 2, 0}};
  EXPECT_EQ(FileAnswerLines(typed.outcome, typed.problem, typed.state, "−"),
            "В переменных файла:\n  Fmax = 9\n  X1 = 3\n  y (X2) = 0\n");
}

// The dual values of the solution file's rows, exact, in the order of the rows; "null" where none is
// given.
std::vector<std::string> JsonDuals(const std::string& json) {
  static const std::regex kDual("\"dual\": (null|\\{\"exact\": \"([^\"]*)\")");
  std::vector<std::string> duals;
  for (auto it = std::sregex_iterator(json.begin(), json.end(), kDual); it != std::sregex_iterator(); ++it)
    duals.push_back((*it)[2].matched ? (*it)[2].str() : "null");
  return duals;
}

double Decimal(const std::string& exact) {
  mpq_class value(exact);
  value.canonicalize();
  return value.get_d();
}

bool Degenerate(const ProblemState& state) {
  for (int i = 1; i <= state.NRows; ++i) {
    if (state.B[i] == 0.0) return true;
  }
  return false;
}

// Where the optimum is not degenerate the dual values are unique: glpsol's row duals are the same.
TEST(SolutionFile, TheDualValuesAreGlpsolsRowDuals) {
  ScopedReportDir dir;
  std::vector<TypedProblem> problems;
  std::vector<std::string> jsons;
  for (const TypedProblem& problem : RandomProblems(57000, 500, false)) {
    const Solved run = Solve(problem);
    if (run.outcome != MethodOutcome::kSolved || Degenerate(run.state)) continue;
    problems.push_back(problem);
    jsons.push_back(SolutionJson("p.lp", run.outcome, run.problem, run.state));
  }
  ASSERT_GT(problems.size(), 50u);
  const std::vector<ReferenceAnswer> references = SolveWithGlpsol(problems, dir.path());
  int compared = 0;
  for (std::size_t n = 0; n < problems.size(); ++n) {
    if (references[n].status != ReferenceAnswer::Status::kOptimal) continue;
    const std::vector<std::string> ours = JsonDuals(jsons[n]);
    ASSERT_EQ(ours.size(), references[n].row_duals.size()) << jsons[n];
    for (std::size_t i = 0; i < ours.size(); ++i) {
      ASSERT_NE(ours[i], "null") << jsons[n];
      const double theirs = references[n].row_duals[i];
      EXPECT_NEAR(Decimal(ours[i]), theirs, 1e-6 * std::max(1.0, std::abs(theirs)))
          << "row " << i + 1 << " of " << ProblemText(problems[n]) << "\n"
          << jsons[n];
    }
    ++compared;
  }
  EXPECT_GT(compared, 50);
}

// glpsol's row duals of the file as written, in the order of its rows.
std::vector<double> GlpsolRowDuals(const std::string& dir, const std::string& file) {
  const std::string command =
      "cd '" + dir + "' && glpsol --nopresol --lp " + file + " -w " + file + ".sol > " + file + ".log 2>&1";
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::istringstream solution(ReadFileBytes(dir + "/" + file + ".sol"));
  std::vector<double> duals;
  for (std::string line; std::getline(solution, line);) {
    std::istringstream fields(line);
    std::string kind, number, status;
    double primal = 0, dual = 0;
    fields >> kind >> number >> status >> primal >> dual;
    if (kind == "i") duals.push_back(dual);
  }
  return duals;
}

// A file with its own names and the rewrites (a lower bound, a free variable, a fixed one and the constant it
// leaves): the duals stand under the file's row names, in its order, and are glpsol's for the file as
// written.
TEST(SolutionFile, TheDualValuesOfAFileUnderItsRowNames) {
  ScopedReportDir dir;
  const struct {
    const char* name;
    const char* text;
    std::vector<std::string> rows;
  } cases[] = {
      {"named.lp",
       "maximize\n profit: 2 tables + 3 chairs\nsubject to\n wood: chairs + 2 tables <= 14\n"
       " labour: 3 chairs + tables <= 18\n demand: chairs >= 1\nend\n",
       {"wood", "labour", "demand"}},
      {"rewritten.lp",
       "minimize\n cost: 4 x + 3 y + 2 z + 2 w\nsubject to\n need: x + y + z >= 9\n"
       " mix: 2 x - y + w >= 3\n cap: y - w <= 6\nbounds\n x >= 1\n w free\n z = 2\nend\n",
       {"need", "mix", "cap"}},
  };
  for (const auto& c : cases) {
    std::ofstream(dir.path() + "/" + c.name) << c.text;
    const TypedProblem problem = ReadProblemFile({dir.path() + "/" + c.name, ProblemFormat::kLp, {}});
    const Solved run = Solve(problem);
    ASSERT_EQ(run.outcome, MethodOutcome::kSolved) << c.name;
    ASSERT_FALSE(Degenerate(run.state)) << c.name;
    const std::string json = SolutionJson(c.name, run.outcome, run.problem, run.state);
    std::string names;
    for (const std::string& row : c.rows) names += "\"name\": \"" + row + "\", \"row\"";
    std::string shown;
    static const std::regex kRowName("\"name\": \"[^\"]*\", \"row\"");
    for (auto it = std::sregex_iterator(json.begin(), json.end(), kRowName); it != std::sregex_iterator();
         ++it)
      shown += it->str();
    EXPECT_EQ(shown, names) << json;
    const std::vector<std::string> ours = JsonDuals(json);
    const std::vector<double> theirs = GlpsolRowDuals(dir.path(), c.name);
    ASSERT_EQ(ours.size(), theirs.size()) << json;
    for (std::size_t i = 0; i < ours.size(); ++i) {
      ASSERT_NE(ours[i], "null") << json;
      EXPECT_NEAR(Decimal(ours[i]), theirs[i], 1e-9 * std::max(1.0, std::abs(theirs[i])))
          << c.rows[i] << " of " << c.name << "\n"
          << json;
    }
  }
}

// An integer problem has no dual values in the file; a linear one whose last basis keeps an artificial
// variable says so by null.
TEST(SolutionFile, NoDualValuesWhereTheyAreNotDefined) {
  const Solved integer = Solve(ParseProblem("int max: 7 -2; 5 1 <= 17; 8 -2 <= 17"));
  EXPECT_EQ(SolutionJson("p.lp", integer.outcome, integer.problem, integer.state).find("\"dual\""),
            std::string::npos);
  const Solved redundant = Solve(ParseProblem("max: 1 1; 1 1 = 2; 2 2 = 4"));
  ASSERT_EQ(redundant.outcome, MethodOutcome::kSolved);
  EXPECT_EQ(JsonDuals(SolutionJson("p.lp", redundant.outcome, redundant.problem, redundant.state)),
            (std::vector<std::string>{"null", "null"}));
}

}  // namespace
