// Our solver against an independent one: seeded random problems, linear and integer, each solved by
// both, the outcomes compared (optimum value within 1e-6 relative, inconsistent constraints,
// unbounded). A solved answer is also checked on its own: the variable values must satisfy every typed
// constraint and give the reported objective value, and be whole for an integer problem.

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/run_end.h"
#include "glpk_reference.h"
#include "random_problems.h"
#include "report/report_file.h"
#include "simplex/simplex_loop.h"
#include "testing/report_dir.h"

namespace {

using Status = ReferenceAnswer::Status;

struct OurAnswer {
  MethodOutcome outcome = MethodOutcome::kSolved;
  int error = 0;  // run-time error number, 0 if none
  double objective = 0;
  std::vector<double> x;  // the values of X1..Xn for a solved problem
};

OurAnswer SolveOurs(const LinearProblem& problem) {
  ProblemState state = EnteredProblem(problem);
  OurAnswer answer;
  CreateReport();
  try {
    answer.outcome = SolveEnteredProblem(state, {});
  } catch (const RunEnd& end) {
    answer.error = end.error_number();
    return answer;
  }
  answer.objective = state.FVal.ToDouble();
  answer.x.assign(problem.objective.size(), 0.0);
  for (int i = 1; i <= state.NRows; ++i) {
    const std::string_view name = state.BasisName[i].view();
    if (name.starts_with('X')) answer.x.at(std::stoi(std::string(name.substr(1))) - 1) = state.B[i].ToDouble();
  }
  return answer;
}

// The report goes to the current directory item by item, which makes a run cost some milliseconds: the
// problems are shared out among forked workers, each in a directory of its own, which write their
// answers to a file.
constexpr int kWorkers = 8;

void WriteAnswer(std::ostream& out, std::size_t n, const OurAnswer& answer) {
  out.precision(17);
  out << n << " " << static_cast<int>(answer.outcome) << " " << answer.error << " " << answer.objective << " "
      << answer.x.size();
  for (double x : answer.x) out << " " << x;
  out << "\n";
}

void SolveShare(const std::vector<LinearProblem>& problems, int worker, const std::string& dir) {
  std::filesystem::create_directory(dir);
  std::filesystem::current_path(dir);
  std::ofstream out("answers");
  for (std::size_t n = worker; n < problems.size(); n += kWorkers)
    WriteAnswer(out, n, SolveOurs(problems[n]));
}

void ReadAnswers(const std::string& dir, std::vector<OurAnswer>& answers) {
  std::istringstream in(ReadFileBytes(dir + "/answers"));
  std::size_t n, size;
  int outcome;
  OurAnswer answer;
  while (in >> n >> outcome >> answer.error >> answer.objective >> size) {
    answer.outcome = static_cast<MethodOutcome>(outcome);
    answer.x.resize(size);
    for (double& x : answer.x) in >> x;
    answers.at(n) = answer;
  }
}

std::vector<OurAnswer> SolveAllOurs(const std::vector<LinearProblem>& problems, const std::string& dir) {
  std::vector<pid_t> workers;
  for (int worker = 0; worker < kWorkers; ++worker) {
    const pid_t pid = ::fork();
    if (pid == 0) {
      SolveShare(problems, worker, dir + "/worker" + std::to_string(worker));
      std::fflush(nullptr);
      ::_exit(0);
    }
    workers.push_back(pid);
  }
  for (pid_t pid : workers) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "a worker failed";
  }
  std::vector<OurAnswer> answers(problems.size(), OurAnswer{MethodOutcome::kSolved, -1, 0, {}});
  for (int worker = 0; worker < kWorkers; ++worker)
    ReadAnswers(dir + "/worker" + std::to_string(worker), answers);
  return answers;
}

bool Near(double a, double b, double relative) {
  return std::abs(a - b) <= relative * std::max(1.0, std::abs(b));
}

// The reason a solved answer is wrong on its own, or "".
std::string SolutionFault(const LinearProblem& problem, const OurAnswer& ours) {
  double objective = 0;
  for (std::size_t j = 0; j < ours.x.size(); ++j) {
    if (ours.x[j] < -1e-9) return "negative X" + std::to_string(j + 1);
    if (problem.integer && std::abs(ours.x[j] - std::round(ours.x[j])) > 1e-6) return "fractional X";
    objective += problem.objective[j] * ours.x[j];
  }
  if (!Near(objective, ours.objective, 1e-6)) return "objective value differs from c·x";
  for (std::size_t i = 0; i < problem.rows.size(); ++i) {
    const LinearProblem::Row& row = problem.rows[i];
    double left = 0, scale = std::abs(row.free_term);
    for (std::size_t j = 0; j < ours.x.size(); ++j) {
      left += row.coefficients[j] * ours.x[j];
      scale = std::max(scale, std::abs(row.coefficients[j] * ours.x[j]));
    }
    const double slack = 1e-6 * std::max(1.0, scale);
    const bool holds = row.sign == "<="   ? left <= row.free_term + slack
                       : row.sign == ">=" ? left >= row.free_term - slack
                                          : std::abs(left - row.free_term) <= slack;
    if (!holds) return "row " + std::to_string(i + 1) + " violated";
  }
  return "";
}

const char* OutcomeName(const OurAnswer& ours) {
  if (ours.error < 0) return "lost";
  if (ours.error != 0) return "run-time error";
  return OutcomeName(ours.outcome);
}

const char* StatusName(Status status) {
  switch (status) {
    case Status::kOptimal:
      return "optimal";
    case Status::kInfeasible:
      return "infeasible";
    case Status::kUnbounded:
      return "unbounded";
    case Status::kUnknown:
      return "unknown";
  }
  return "?";
}

bool Agree(const OurAnswer& ours, const ReferenceAnswer& reference) {
  if (ours.error != 0) return false;
  switch (ours.outcome) {
    case MethodOutcome::kSolved:
      return reference.status == Status::kOptimal && Near(ours.objective, reference.objective, 1e-6);
    case MethodOutcome::kInconsistent:
      return reference.status == Status::kInfeasible;
    case MethodOutcome::kNoKeyRow:
      return reference.status == Status::kUnbounded;
    default:
      return false;
  }
}

struct Tally {
  int runs = 0;
  int capacity = 0;
  int undecided = 0;  // glpsol found no answer in its time
  int agreed = 0;
  int faults = 0;  // solved answers wrong on their own
};

Tally Compare(const std::vector<LinearProblem>& problems, const std::vector<OurAnswer>& answers,
              const std::vector<ReferenceAnswer>& references) {
  Tally tally;
  for (std::size_t n = 0; n < problems.size(); ++n) {
    const OurAnswer& ours = answers[n];
    ++tally.runs;
    if (ours.error == 0 && ours.outcome == MethodOutcome::kCapacityReached) {
      ++tally.capacity;
      continue;
    }
    if (references[n].status == Status::kUnknown) {
      ++tally.undecided;
      std::printf("undecided by glpsol #%zu: %s\n  ours: %s %.10g\n", n, ProblemText(problems[n]).c_str(),
                  OutcomeName(ours), ours.objective);
      continue;
    }
    const std::string fault =
        ours.error == 0 && ours.outcome == MethodOutcome::kSolved ? SolutionFault(problems[n], ours) : "";
    if (!fault.empty()) ++tally.faults;
    if (Agree(ours, references[n]) && fault.empty()) {
      ++tally.agreed;
    } else {
      std::printf("disagreement #%zu: %s\n  ours: %s %.10g %s\n  glpsol: %s %.10g\n", n,
                  ProblemText(problems[n]).c_str(), OutcomeName(ours), ours.objective, fault.c_str(),
                  StatusName(references[n].status), references[n].objective);
    }
  }
  return tally;
}

void CheckAgreement(bool integer, std::uint64_t first_seed, int count, double most_capacity) {
  ScopedReportDir dir;
  const std::vector<LinearProblem> problems = RandomProblems(first_seed, count, integer);
  const std::vector<ReferenceAnswer> references = SolveWithGlpsol(problems, dir.path());
  const Tally tally = Compare(problems, SolveAllOurs(problems, dir.path()), references);
  const int compared = tally.runs - tally.capacity - tally.undecided;
  const double agreement = 100.0 * tally.agreed / compared;
  std::printf(
      "%s problems: %d runs, %d ended at the capacity (%.1f%%), %d undecided by glpsol, %d of %d compared "
      "agree (%.2f%%)\n",
      integer ? "integer" : "linear", tally.runs, tally.capacity, 100.0 * tally.capacity / tally.runs,
      tally.undecided, tally.agreed, compared, agreement);
  EXPECT_GE(agreement, 99.5);
  EXPECT_EQ(tally.faults, 0);
  EXPECT_LT(100.0 * tally.capacity / tally.runs, most_capacity);
}

TEST(GlpsolAgreementTest, LinearProblems) {
  CheckAgreement(false, 1000, 1200, 0.0001);
}

TEST(GlpsolAgreementTest, IntegerProblems) {
  CheckAgreement(true, 500000, 1200, 5.0);
}

}  // namespace
