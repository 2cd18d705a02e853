// Times the solver from the entered problem to the end of the run on the seeded random problem set
// (linear and integer). Built twice: `solver_benchmark` writes the real report file item by item;
// `solver_benchmark_no_report` is linked with a stand-in for the report writer that only counts the
// items, so that the cost per pivot and, from the difference, the cost per report item can be seen.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "base/run_end.h"
#include "random_problems.h"
#include "report/report_file.h"
#include "simplex/simplex_loop.h"
#include "testing/report_dir.h"

#ifdef SIMPLEX_COUNTED_REPORT
namespace {
std::int64_t report_items = 0;
}  // namespace

// The stand-in: the report library's file writer is not linked into this variant.
void CreateReport() {}
void WriteReport(const Real&, std::string_view, std::int16_t) {
  ++report_items;
}
#endif

namespace {

// `count` linear and `count` integer problems, the first of the agreement test's sets.
std::vector<ProblemState> EnteredSet(int count) {
  std::vector<ProblemState> entered;
  for (bool integer : {false, true}) {
    for (const LinearProblem& problem : RandomProblems(integer ? 500000 : 1000, count, integer)) {
      entered.push_back(EnteredProblem(problem));
    }
  }
  return entered;
}

void BM_SolveRandomProblems(benchmark::State& benchmark_state) {
  ScopedReportDir dir;
  const std::vector<ProblemState> entered = EnteredSet(static_cast<int>(benchmark_state.range(0)));
  std::int64_t pivots = 0, problems = 0;
#ifdef SIMPLEX_COUNTED_REPORT
  report_items = 0;
#endif
  for (auto _ : benchmark_state) {
    for (const ProblemState& problem : entered) {
      ProblemState state = problem;
      CreateReport();
      try {
        SolveEnteredProblem(state, {});
      } catch (const RunEnd&) {
      }
      pivots += static_cast<std::uint16_t>(state.Iter) - 1;
      ++problems;
    }
  }
  using benchmark::Counter;
  benchmark_state.counters["per_problem"] =
      Counter(static_cast<double>(problems), Counter::kIsRate | Counter::kInvert);
  benchmark_state.counters["per_pivot"] =
      Counter(static_cast<double>(pivots), Counter::kIsRate | Counter::kInvert);
#ifdef SIMPLEX_COUNTED_REPORT
  benchmark_state.counters["items_per_problem"] =
      static_cast<double>(report_items) / static_cast<double>(problems);
#endif
  benchmark_state.counters["pivots_per_problem"] =
      static_cast<double>(pivots) / static_cast<double>(problems);
}
BENCHMARK(BM_SolveRandomProblems)->Arg(20)->Arg(300)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
