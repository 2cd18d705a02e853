// The hard integer problems (tests/solver/hard_integer_problems.txt): random problems of everyday data whose
// cutting rows fill the tables, so that branch and bound finishes them. Every answer given must be glpsol's
// (or, where glpsol could not decide, right on its own), and only the listed ones may stop at the node
// limit. Prints how many were answered, the stops and the longest run.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <set>
#include <string>

#include "hard_integer_problems.h"
#include "our_answer.h"

namespace {

// The seeds of the set that branch and bound leaves stopped at its limit of 2,000 nodes: 18 whose optimum
// glpsol finds with cuts of its own (in one of them, 4308, an integer point was found, in the others none),
// and 4 that glpsol cannot decide within its 1 s, equations in one-decimal numbers.
const std::set<std::uint64_t> kStopped = {109,   541,   1489,  3576,  3697,  3757,  4308,  4764,
                                          5443,  5539,  10273, 11419, 11425, 14047, 14485, 14617,
                                          15426, 16566, 16753, 17275, 18313, 18637};

TEST(HardIntegerTest, EveryAnswerIsRightAndOnlyTheListedOnesStop) {
  const std::vector<HardProblem> set = ReadHardProblems(HARD_PROBLEMS);
  ASSERT_FALSE(set.empty());
  int right = 0, unchecked = 0, stopped = 0;
  double longest = 0;
  std::uint64_t longest_seed = 0;
  for (const HardProblem& hard : set) {
    const std::string text = "seed " + std::to_string(hard.seed) + ": " + ProblemText(hard.problem);
    const auto start = std::chrono::steady_clock::now();
    const OurAnswer ours = SolveOurs(hard.problem, KeyRule::kUsual, IntegerMethod::kCuts);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (seconds > longest) longest = seconds, longest_seed = hard.seed;
    EXPECT_TRUE(ours.searched) << text;
    ASSERT_EQ(ours.error, 0) << text;
    const std::string fault =
        ours.outcome == MethodOutcome::kSolved || ours.point_found ? SolutionFault(hard.problem, ours) : "";
    EXPECT_EQ(fault, "") << text;
    if (ours.outcome == MethodOutcome::kNodeLimit) {
      ++stopped;
      EXPECT_TRUE(kStopped.contains(hard.seed))
          << "stopped: " << ours.point_found << " " << StatusName(hard.reference.status) << " " << text;
      continue;
    }
    EXPECT_FALSE(kStopped.contains(hard.seed)) << "listed as stopped but answered: " << text;
    if (hard.reference.status == ReferenceAnswer::Status::kUnknown) {
      ++unchecked;
      continue;
    }
    EXPECT_TRUE(Agree(ours, hard.reference))
        << text << "\n  ours: " << OutcomeName(ours) << " " << ours.objective.get_d()
        << "\n  glpsol: " << StatusName(hard.reference.status) << " " << hard.reference.objective;
    right += Agree(ours, hard.reference);
  }
  std::printf(
      "%zu hard problems: %d as glpsol's, %d answered where glpsol could not decide, %d stopped; "
      "the longest run %.2f s (seed %llu)\n",
      set.size(), right, unchecked, stopped, longest, static_cast<unsigned long long>(longest_seed));
}

}  // namespace
