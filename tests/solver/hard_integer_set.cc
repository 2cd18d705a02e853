// Makes the set of hard integer problems (tests/solver/hard_integer_problems.txt): the seeded random
// problems of tests/robustness/ whose cutting rows fill the tables, so that branch and bound finishes them,
// each with glpsol's answer as the reference. The problems are kept as the program shows them, by the
// real method watched up to the switch; glpsol is run once on all of them.
//
// Usage: hard_integer_set <first seed> <count> [everyday] > tests/solver/hard_integer_problems.txt
// With "everyday", only the problems of everyday data (whole numbers, one decimal, degenerate rows).

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "base/run_end.h"
#include "glpk_reference.h"
#include "hard_integer_problems.h"
#include "random_problem.h"
#include "simplex/simplex_loop.h"
#include "testing/report_dir.h"

namespace {

// The method is watched up to the switch to branch and bound and stopped there.
struct Switched {};
class SwitchWatcher final : public MethodEvents {
 public:
  void BranchAndBoundStart(const ProblemState&, bool after_cuts) override {
    if (after_cuts) throw Switched{};
  }
};

bool CutsFillTheTables(const TypedProblem& problem) {
  if (!problem.integer) return false;
  const auto state = std::make_unique<ProblemState>();
  LoadTypedProblem(problem, *state);
  SwitchWatcher watcher;
  try {
    SolveEnteredProblem(*state, watcher, {});
  } catch (const Switched&) {
    return true;
  } catch (const RunEnd&) {
  }
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && !(argc == 4 && std::string(argv[3]) == "everyday")) {
    std::fprintf(stderr, "usage: %s <first seed> <count> [everyday]\n", argv[0]);
    return 2;
  }
  const unsigned long long first_seed = std::strtoull(argv[1], nullptr, 10);
  const long count = std::strtol(argv[2], nullptr, 10);
  std::vector<HardProblem> set;
  for (long n = 0; n < count; ++n) {
    const unsigned long long seed = first_seed + static_cast<unsigned long long>(n);
    std::mt19937_64 random(seed);
    const auto data = static_cast<DataKind>(seed % kDataKinds);
    if (argc == 4 && data != DataKind::kSmallWhole && data != DataKind::kOneDecimal &&
        data != DataKind::kDegenerate)
      continue;
    const TypedProblem problem = RandomTypedProblem(random, data);
    if (CutsFillTheTables(problem)) set.push_back({seed, problem, {}});
  }
  std::vector<TypedProblem> problems;
  for (const HardProblem& hard : set) problems.push_back(hard.problem);
  ScopedReportDir dir;
  const std::vector<ReferenceAnswer> answers = SolveWithGlpsol(problems, dir.path());
  for (std::size_t n = 0; n < set.size(); ++n) set[n].reference = answers[n];
  std::fputs(HardProblemsText(set).c_str(), stdout);
  return 0;
}
