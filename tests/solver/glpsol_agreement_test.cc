// Our solver against an independent one: seeded random problems, linear and integer, of small, realistic
// and large magnitudes, each written as the program writes FileOut.lp and solved from that file by both
// (the file read back by the program's reader must give the problem written), the outcomes compared (optimum
// value within 1e-6 relative, inconsistent constraints, unbounded). A solved answer is also checked on its
// own, exactly: the variable values must satisfy every typed constraint and give the reported objective
// value, and be whole for an integer problem. Every problem must agree, except the listed seeds, each with
// the reason found for it. Dantzig's rule of the key column is held to the same: the linear set and a third
// of the integer set.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <span>
#include <string>
#include <vector>

#include "base/cp866.h"
#include "base/run_end.h"
#include "glpk_reference.h"
#include "our_answer.h"
#include "problem_file/lp_writer.h"
#include "problem_file/problem_reader.h"
#include "random_problems.h"
#include "report/listing_report.h"
#include "report/memory_report.h"
#include "simplex/simplex_loop.h"
#include "testing/report_dir.h"

namespace {

using Status = ReferenceAnswer::Status;

std::vector<OurAnswer> SolveAllOurs(const std::vector<TypedProblem>& problems, KeyRule rule,
                                    IntegerMethod method) {
  std::vector<OurAnswer> answers;
  answers.reserve(problems.size());
  for (const TypedProblem& problem : problems) answers.push_back(SolveOurs(problem, rule, method));
  return answers;
}

// The seeds whose answers differ, each with the reason found by examining it.
struct Exception {
  std::uint64_t seed;
  const char* reason;
};

// Every linear problem agrees.
const std::vector<Exception> kLinearExceptions;
// clang-format off
const std::vector<Exception> kIntegerExceptions = {
    {501203, "glpsol's X1 = 7606, X2 = 16301 misses the equation by 0.1 (786333·7606 - 363646·16301 = "
             "53055352, not 53055351); ours, X1 = 334075, X2 = 722244, is the optimum of the exact points"},
};
// clang-format on

const char* ExceptionReason(std::span<const Exception> exceptions, std::uint64_t seed) {
  for (const Exception& exception : exceptions) {
    if (exception.seed == seed) return exception.reason;
  }
  return nullptr;
}

struct Problem {
  std::uint64_t seed;
  ProblemData data;
  TypedProblem problem;
};

// The seeds from `first_seed` on, the kinds of data in turn.
std::vector<Problem> SeededProblems(bool integer, std::uint64_t first_seed, int count) {
  std::vector<Problem> problems;
  for (int n = 0; n < count; ++n) {
    const std::uint64_t seed = first_seed + static_cast<std::uint64_t>(n);
    const ProblemData data = kEveryProblemData[seed % std::size(kEveryProblemData)];
    problems.push_back({seed, data, RandomProblem(seed, integer, data)});
  }
  return problems;
}

// A seeded set, solved once by glpsol and read back once from the problem files the program writes, for
// every rule and method compared on it.
struct ComparedSet {
  bool integer;
  std::vector<Problem> seeded;
  std::vector<TypedProblem> problems;
  std::vector<ReferenceAnswer> references;
  std::vector<TypedProblem> read_back;
};

// The first problems are read back as the program reads a user's file, in a confined child, so that the
// way of the problem to the parent is checked too; the others in this process, where the fork of this large
// process would cost some 10 ms each.
constexpr std::size_t kConfinedReads = 100;

ComparedSet SolvedByGlpsol(bool integer, std::uint64_t first_seed, int count) {
  ScopedReportDir dir;
  ComparedSet set{integer, SeededProblems(integer, first_seed, count), {}, {}, {}};
  for (const Problem& p : set.seeded) set.problems.push_back(p.problem);
  set.references = SolveWithGlpsol(set.problems, dir.path());
  for (std::size_t n = 0; n < set.problems.size(); ++n) {
    const std::string file = dir.path() + "/FileOut" + std::to_string(n) + ".lp";
    WriteProblemFile(file, set.problems[n]);
    const ProblemSource source{file, ProblemFormat::kLp, {}};
    set.read_back.push_back(n < kConfinedReads ? ReadProblemFile(source) : ReadProblemFileInProcess(source));
    EXPECT_EQ(set.read_back.back(), set.problems[n])
        << "seed " << set.seeded[n].seed << ": " << ReadFileBytes(file);
  }
  return set;
}

// The first `compared` problems of the set solved by ours with the rule and the method, each against glpsol.
void CheckAgreement(const ComparedSet& set, std::size_t compared, std::span<const Exception> exceptions,
                    KeyRule rule = KeyRule::kUsual, IntegerMethod method = IntegerMethod::kCuts) {
  SCOPED_TRACE(
      std::string(rule == KeyRule::kDantzig ? "Dantzig's rule" : "the usual rule") +
      (set.integer ? method == IntegerMethod::kBranchAndBound ? ", branch and bound" : ", cuts" : ""));
  ScopedReportDir dir;
  const std::vector<Problem>& seeded = set.seeded;
  const std::vector<TypedProblem>& problems = set.problems;
  const std::vector<TypedProblem> read_back(set.read_back.begin(),
                                            set.read_back.begin() + static_cast<std::ptrdiff_t>(compared));
  const std::vector<OurAnswer> answers = SolveAllOurs(read_back, rule, method);
  std::map<ProblemData, int> node_limit_stops, searches, runs;
  std::map<std::string, int> stops;
  int excepted = 0;
  for (std::size_t n = 0; n < compared; ++n) {
    const OurAnswer& ours = answers[n];
    const ReferenceAnswer& reference = set.references[n];
    ++runs[seeded[n].data];
    if (ours.searched) ++searches[seeded[n].data];
    // Branch and bound may stop before it proves an optimum; a point it found is still checked below.
    if (ours.error == 0 && ours.outcome == MethodOutcome::kNodeLimit) {
      ++node_limit_stops[seeded[n].data];
      ++stops[ours.stop];
      std::printf("stopped: seed %llu, %s data, glpsol %s %g\n",
                  static_cast<unsigned long long>(seeded[n].seed), ProblemDataName(seeded[n].data),
                  StatusName(reference.status), reference.objective);
      if (ours.point_found) {
        EXPECT_EQ(SolutionFault(problems[n], ours), "") << ProblemText(problems[n]);
      }
      continue;
    }
    const std::string fault =
        ours.error == 0 && ours.outcome == MethodOutcome::kSolved ? SolutionFault(problems[n], ours) : "";
    const bool agree = Agree(ours, reference) && fault.empty();
    const char* reason = ExceptionReason(exceptions, seeded[n].seed);
    if (agree && reason == nullptr) continue;
    // glpsol's time limit runs on the clock, so that what it leaves open depends on the machine's load;
    // such an answer of ours is only checked on its own.
    if (reference.status == Status::kUnknown && reason == nullptr) {
      EXPECT_EQ(fault, "") << ProblemText(problems[n]);
      std::printf("undecided by glpsol: seed %llu, ours %s\n",
                  static_cast<unsigned long long>(seeded[n].seed), OutcomeName(ours));
      continue;
    }
    const std::string text = "seed " + std::to_string(seeded[n].seed) + ": " + ProblemText(problems[n]) +
                             "\n  ours: " + OutcomeName(ours) + " " + std::to_string(ours.objective.get_d()) +
                             " " + fault + "\n  glpsol: " + StatusName(reference.status) + " " +
                             std::to_string(reference.objective);
    EXPECT_TRUE(fault.empty()) << text;
    if (reason == nullptr) {
      ADD_FAILURE() << "disagreement, " << text;
    } else if (agree) {
      ADD_FAILURE() << "listed as an exception (" << reason << ") but agrees, " << text;
    } else {
      ++excepted;
    }
  }
  for (ProblemData data : kEveryProblemData) {
    std::printf("%s problems, %s data: %d runs, %d by branch and bound, %d of them stopped\n",
                set.integer ? "integer" : "linear", ProblemDataName(data), runs[data], searches[data],
                node_limit_stops[data]);
  }
  for (const auto& [stop, count] : stops) std::printf("  %d: %s\n", count, stop.c_str());
  std::printf("%d listed exceptions\n", excepted);
}

// The linear set by both rules of the key column.
TEST(GlpsolAgreementTest, LinearProblems) {
  const ComparedSet set = SolvedByGlpsol(false, 1000, 2100);
  CheckAgreement(set, set.problems.size(), kLinearExceptions);
  CheckAgreement(set, set.problems.size(), kLinearExceptions, KeyRule::kDantzig);
}

// The integer set by cutting rows, by cutting rows with Dantzig's rule (its first third, to keep the test's
// time modest) and by branch and bound from the first optimum on.
TEST(GlpsolAgreementTest, IntegerProblems) {
  const ComparedSet set = SolvedByGlpsol(true, 500000, 2100);
  CheckAgreement(set, set.problems.size(), kIntegerExceptions);
  CheckAgreement(set, 700, kIntegerExceptions, KeyRule::kDantzig);
  CheckAgreement(set, set.problems.size(), kIntegerExceptions, KeyRule::kUsual,
                 IntegerMethod::kBranchAndBound);
}

}  // namespace
