// Runs many seeded random problems through the solver and checks that every run ends in a defined way:
// an outcome of the method (the numbers have no range, so no run-time error is one), within a bounded
// number of pivots, with a report that ends with a complete line. Prints the distribution of outcomes.
// Branch and bound may be given a node limit of its own, so that the run's time stays bounded: a search
// that reaches it ends in the same defined way as one that reaches the program's limit.
//
// Usage: random_problems_run <first seed> <count> [node limit]

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <string>

#include "base/cp866.h"
#include "base/run_end.h"
#include "random_problem.h"
#include "report/listing_report.h"
#include "report/memory_report.h"
#include "simplex/simplex_loop.h"

namespace {

// Bland's rule ends every cycle; a run that needs more pivots than this has not ended in a defined way.
constexpr int kPivotBound = 5000;

bool EndsWithCompleteLine(const std::string& report) {
  return report.empty() || (report.size() >= 2 && report.compare(report.size() - 2, 2, "\r\n") == 0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3 && argc != 4) {
    std::fprintf(stderr, "usage: %s <first seed> <count> [node limit]\n", argv[0]);
    return 2;
  }
  const unsigned long long first_seed = std::strtoull(argv[1], nullptr, 10);
  const long count = std::strtol(argv[2], nullptr, 10);
  IntegerSearch search;
  if (argc == 4) search.node_limit = static_cast<int>(std::strtol(argv[3], nullptr, 10));

  // The reports stay in memory: this run checks the solver, while the writer's file handling has tests of
  // its own (a file write per item would make the run thirty times longer).
  MemoryReport report;
  // One state for every run, set back to zero before each: assigning keeps the numbers' storage, where a
  // fresh state would allocate each of its thousands of numbers anew.
  const auto zero = std::make_unique<const ProblemState>();
  const auto state = std::make_unique<ProblemState>();
  std::map<std::string, long> outcomes;
  long failures = 0;
  int most_pivots = 0;
  for (long n = 0; n < count; ++n) {
    const unsigned long long seed = first_seed + static_cast<unsigned long long>(n);
    std::mt19937_64 random(seed);
    const auto data = static_cast<DataKind>(seed % kDataKinds);
    *state = *zero;
    LoadTypedProblem(RandomTypedProblem(random, data), *state);
    std::string outcome;
    report.CreateReport();
    try {
      ListingReport listing(report);
      outcome = OutcomeName(SolveEnteredProblem(*state, listing, {}, KeyRule::kUsual, search));
    } catch (const RunEnd& end) {
      outcome = "error " + std::to_string(end.error_number());
      std::fprintf(stderr, "seed %llu: %s\n", seed, end.ConsoleLine().c_str());
      ++failures;
    }
    ++outcomes[outcome];
    const int pivots = static_cast<std::uint16_t>(state->Iter);
    if (pivots > most_pivots) most_pivots = pivots;
    if (pivots > kPivotBound || outcome == "iteration limit") {
      std::fprintf(stderr, "seed %llu: %d pivots (%s)\n", seed, pivots, outcome.c_str());
      ++failures;
    }
    if (!EndsWithCompleteLine(report.bytes())) {
      const std::string& bytes = report.bytes();
      const std::string tail = bytes.substr(bytes.size() - std::min<std::size_t>(bytes.size(), 400));
      std::fprintf(stderr, "seed %llu: the report ends in the middle of a line (%s); it ends with:\n%s\n",
                   seed, outcome.c_str(), Cp866ToUtf8(tail).c_str());
      ++failures;
    }
  }
  std::printf("%ld random problems from seed %llu:\n", count, first_seed);
  for (const auto& [outcome, n] : outcomes)
    std::printf("  %-18s %7ld  (%.2f%%)\n", outcome.c_str(), n, 100.0 * n / count);
  std::printf("  most pivots in one run: %d\n", most_pivots);
  if (failures > 0) std::printf("%ld runs did not end in a defined way\n", failures);
  return failures == 0 ? 0 : 1;
}
