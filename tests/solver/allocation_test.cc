// What the simplex loop allocates. Its tables are of fixed size: no operator new is called while
// RunSimplexLoop runs, over seeded random problems and the loop's less common paths. Branch and bound keeps
// the tables of its open nodes, so that it allocates between two nodes, but never while a node's passes
// run. The exact numbers
// take their digits from GMP as they grow, but writing report items allocates nothing once the writer's
// working numbers have grown to the size the items need.

#include <gmp.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>

#include "model/canonical_form.h"
#include "random_problems.h"
#include "report/listing_report.h"
#include "report/report_file.h"
#include "report/report_pair.h"
#include "report/table_layout.h"
#include "simplex/simplex_loop.h"
#include "testing/report_dir.h"

namespace {

bool counting = false;
long allocations = 0;
long gmp_allocations = 0;  // counted always

void* CountedAllocate(std::size_t size) {
  ++gmp_allocations;
  return std::malloc(size);
}

void* CountedReallocate(void* memory, std::size_t, std::size_t size) {
  ++gmp_allocations;
  return std::realloc(memory, size);
}

void CountedFree(void* memory, std::size_t) {
  std::free(memory);
}

}  // namespace

// Not inlined, so that the compiler does not pair a malloc it sees with an operator delete.
[[gnu::noinline]] void* operator new(std::size_t size) {
  if (counting) ++allocations;
  if (void* memory = std::malloc(size == 0 ? 1 : size)) return memory;
  throw std::bad_alloc();
}

[[gnu::noinline]] void operator delete(void* memory) noexcept {
  std::free(memory);
}

[[gnu::noinline]] void operator delete(void* memory, std::size_t) noexcept {
  std::free(memory);
}

namespace {

// Told each event before the listing: counts from the start and from each table on, but not from where
// branch and bound begins or a node ends to the next node's first table.
class CountingSwitch final : public MethodEvents {
 public:
  void Table(const ProblemState&) override { counting = true; }
  void BranchAndBoundStart(const ProblemState&, bool) override {
    counting = false;
    ++searches;
  }
  void NodeEnd(const SearchNode&) override { counting = false; }
  int searches = 0;
};

struct LoopAllocations {
  long allocations = 0;
  int searches = 0;  // runs of branch and bound
};

// Branch and bound goes through all its steps, the node limit's end among them, well before the program's
// limit, which would make these runs, each report item written to its file, last minutes.
constexpr IntegerSearch Searched(IntegerMethod method) {
  return {method, kAllInteger, 50};
}

LoopAllocations AllocationsInTheLoop(const TypedProblem& problem,
                                     IntegerMethod method = IntegerMethod::kCuts) {
  ProblemState state = EnteredProblem(problem);
  ReportFile report;
  ListingReport listing(report);
  CountingSwitch counting_switch;
  ReportPair reports(counting_switch, listing);
  report.CreateReport();
  BringToCanonicalForm(state);
  state.Iter = 1;
  FindFirstBasis(state);
  allocations = 0;
  counting = true;
  RunSimplexLoop(state, reports, KeyRule::kUsual, Searched(method));
  counting = false;
  return {allocations, counting_switch.searches};
}

TEST(AllocationTest, TheCounterSeesAnAllocation) {
  counting = true;
  allocations = 0;
  ::operator delete(::operator new(8));  // a call, which unlike a new-expression cannot be left out
  counting = false;
  EXPECT_EQ(allocations, 1);
}

TEST(AllocationTest, TheSimplexLoopCallsNoOperatorNew) {
  ScopedReportDir dir;
  int searches = 0;
  for (bool integer : {false, true}) {
    for (const TypedProblem& problem : RandomProblems(integer ? 30000 : 40000, 100, integer)) {
      EXPECT_EQ(AllocationsInTheLoop(problem).allocations, 0) << ProblemText(problem);
      if (integer) {
        const LoopAllocations by_branching = AllocationsInTheLoop(problem, IntegerMethod::kBranchAndBound);
        EXPECT_EQ(by_branching.allocations, 0) << ProblemText(problem);
        searches += by_branching.searches;
      }
    }
  }
  EXPECT_GT(searches, 5);
  // Cycling under Bland's rule and a cut's y1 beside an older y1, the loop's less common paths.
  for (const char* text : {"max: 8 9 -3 8; -4 3 1 0 <= 0; -2 -1 -4 4 <= 0; 4 -1 3 4 <= 0; 4 2 4 2 <= 1",
                           "int min: 6.2 1.7 4.6; 6.6 4.3 -4.3 <= 6.7; -5.6 8.2 8.4 >= 18"}) {
    EXPECT_EQ(AllocationsInTheLoop(ParseProblem(text)).allocations, 0) << text;
  }
}

// The last table of each run written again, once to let the writer's working numbers grow, then with
// every allocation counted. The answer the writer keeps is dropped first: it would keep these tables too,
// beyond the room it takes for an answer.
TEST(AllocationTest, ReportItemsAllocateNothing) {
  ScopedReportDir dir;
  ReportFile report;
  mp_set_memory_functions(CountedAllocate, CountedReallocate, CountedFree);
  int written = 0;
  for (bool integer : {false, true}) {
    for (const TypedProblem& problem : RandomProblems(integer ? 30000 : 40000, 100, integer)) {
      ProblemState state = EnteredProblem(problem);
      report.CreateReport();
      ListingReport listing(report);
      SolveEnteredProblem(state, listing, {}, KeyRule::kUsual, Searched(IntegerMethod::kCuts));
      report.DropOutcome();
      WriteTable(report, state);
      WriteIndexRow(report, state);
      gmp_allocations = 0;
      allocations = 0;
      counting = true;
      WriteTable(report, state);
      WriteIndexRow(report, state);
      counting = false;
      EXPECT_EQ(allocations + gmp_allocations, 0) << ProblemText(problem);
      ++written;
    }
  }
  mp_set_memory_functions(nullptr, nullptr, nullptr);
  // The counter sees GMP's allocations: those of a number beyond 64 bits.
  gmp_allocations = 0;
  mp_set_memory_functions(CountedAllocate, CountedReallocate, CountedFree);
  { const Real beyond = Real(0x1p40) * Real(0x1p40) / Real(3.0); }
  mp_set_memory_functions(nullptr, nullptr, nullptr);
  EXPECT_GT(gmp_allocations, 0);
  EXPECT_EQ(written, 200);
}

}  // namespace
