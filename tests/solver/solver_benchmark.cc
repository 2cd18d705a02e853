// Times the solver from the entered problem to the end of the run on the seeded random problem set
// (linear and integer), once with the real report file written item by item and once with the report kept
// in memory, so that the cost per pivot and, from the difference, the cost of the report file can be seen;
// and whole runs of two single problems with the report file: the README's example and a 9 x 9 problem
// with cuts.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <type_traits>
#include <vector>

#include "base/run_end.h"
#include "page/page_report.h"
#include "random_problems.h"
#include "report/listing_report.h"
#include "report/memory_report.h"
#include "report/report_file.h"
#include "report/report_pair.h"
#include "simplex/simplex_loop.h"
#include "testing/report_dir.h"

namespace {

// `count` linear and `count` integer problems, the first of the agreement test's sets.
std::vector<ProblemState> EnteredSet(int count) {
  std::vector<ProblemState> entered;
  for (bool integer : {false, true}) {
    for (const TypedProblem& problem : RandomProblems(integer ? 500000 : 1000, count, integer)) {
      entered.push_back(EnteredProblem(problem));
    }
  }
  return entered;
}

template <typename Report>
void BM_SolveRandomProblems(benchmark::State& benchmark_state) {
  ScopedReportDir dir;
  Report report;
  const std::vector<ProblemState> entered = EnteredSet(static_cast<int>(benchmark_state.range(0)));
  std::int64_t pivots = 0, problems = 0, report_bytes = 0;
  for (auto _ : benchmark_state) {
    for (const ProblemState& problem : entered) {
      ProblemState state = problem;
      report.CreateReport();
      try {
        ListingReport listing(report);
        SolveEnteredProblem(state, listing, {});
      } catch (const RunEnd&) {
      }
      pivots += static_cast<std::uint16_t>(state.Iter) - 1;
      ++problems;
      if constexpr (std::is_same_v<Report, MemoryReport>)
        report_bytes += static_cast<std::int64_t>(report.bytes().size());
    }
  }
  using benchmark::Counter;
  benchmark_state.counters["per_problem"] =
      Counter(static_cast<double>(problems), Counter::kIsRate | Counter::kInvert);
  benchmark_state.counters["per_pivot"] =
      Counter(static_cast<double>(pivots), Counter::kIsRate | Counter::kInvert);
  if constexpr (std::is_same_v<Report, MemoryReport>) {
    benchmark_state.counters["report_bytes_per_problem"] =
        static_cast<double>(report_bytes) / static_cast<double>(problems);
  }
  benchmark_state.counters["pivots_per_problem"] =
      static_cast<double>(pivots) / static_cast<double>(problems);
}
BENCHMARK(BM_SolveRandomProblems<ReportFile>)->Arg(20)->Arg(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SolveRandomProblems<MemoryReport>)->Arg(20)->Arg(300)->Unit(benchmark::kMillisecond);

// A 9 x 9 integer problem: 12 pivots and 3 cutting rows.
constexpr const char* kNineByNine =
    "int min: -7 1 6 -4 -7 4 9 -6 -5; 1 -8 -3 8 0 5 1 -1 -8 <= -18; 1 8 8 0 1 -2 0 0 -8 >= -1; "
    "-4 0 1 4 6 8 6 0 0 >= 13; 0 0 -7 7 4 0 0 0 0 <= 18; -5 6 0 9 0 0 3 -5 9 <= 15; "
    "9 8 8 -3 3 2 6 -6 4 = -3; 5 -5 0 6 -3 -7 8 -3 -4 = 19; -3 -9 0 -7 0 0 0 0 6 <= 9; "
    "3 0 0 0 -7 -5 2 -3 0 = -16";

// One whole run, from the entered problem to the end of the report.
void BM_SolveOneProblem(benchmark::State& benchmark_state, const char* text) {
  ScopedReportDir dir;
  const ProblemState entered = EnteredProblem(text);
  ReportFile report;
  for (auto _ : benchmark_state) {
    ProblemState state = entered;
    report.CreateReport();
    ListingReport listing(report);
    SolveEnteredProblem(state, listing, {});
  }
}
// The README's example: one pivot to the optimum.
BENCHMARK_CAPTURE(BM_SolveOneProblem, readme_example, "max: 3 -1; 1 1 <= 4; 2 1 <= 6")
    ->Unit(benchmark::kMicrosecond);

// The same run with the page beside the listing, built and written to its file as the program does.
void BM_SolveOneProblemWithPage(benchmark::State& benchmark_state, const char* text) {
  ScopedReportDir dir;
  const TypedProblem typed = ParseProblem(text);
  ReportFile report;
  for (auto _ : benchmark_state) {
    ProblemState state;
    LoadTypedProblem(typed, state);
    report.CreateReport();
    ListingReport listing(report);
    PageReport page("FileOut.html");
    page.Begin(typed);
    ReportPair reports(page, listing);
    SolveEnteredProblem(state, reports, {});
    page.Write();
  }
}
BENCHMARK_CAPTURE(BM_SolveOneProblemWithPage, readme_example, "max: 3 -1; 1 1 <= 4; 2 1 <= 6")
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_SolveOneProblemWithPage, nine_by_nine_with_cuts, kNineByNine)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_SolveOneProblem, nine_by_nine_with_cuts, kNineByNine)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
