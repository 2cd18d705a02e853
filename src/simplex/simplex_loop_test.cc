#include "simplex/simplex_loop.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "base/cp866.h"
#include "base/interrupt.h"
#include "base/run_end.h"
#include "model/canonical_form.h"
#include "report/listing_report.h"
#include "report/report_file.h"
#include "report/report_pair.h"
#include "testing/report_dir.h"

namespace {

// Maximise 3 X1 - X2 subject to X1 + X2 <= 4 and 2 X1 + X2 <= 6, as the entry form leaves it.
ProblemState ExampleProblem() {
  ProblemState state;
  state.NRows = 2, state.NCols = 2, state.Kind = 1, state.IntAnswer = "N";
  SetUpSolve(state);
  state.TabNext[1][1] = 1, state.TabNext[1][2] = 1, state.RowSign[1] = "<=", state.RowAux[1] = 4;
  state.TabNext[2][1] = 2, state.TabNext[2][2] = 1, state.RowSign[2] = "<=", state.RowAux[2] = 6;
  state.C(1) = 3, state.C(2) = -1;
  return state;
}

// The last line of the report, without its line end, in UTF-8.
std::string LastLine(const std::string& report) {
  const std::string text = Cp866ToUtf8(report);
  const std::size_t end = text.rfind("\r\n");
  const std::size_t start = text.rfind("\r\n", end - 1);
  return text.substr(start == std::string::npos ? 0 : start + 2,
                     end - (start == std::string::npos ? 0 : start + 2));
}

class SimplexLoopTest : public ::testing::Test {
 protected:
  void SetUp() override { report_.CreateReport(); }
  ScopedReportDir dir_;
  ReportFile report_;
  ListingReport listing_{report_};
};

TEST_F(SimplexLoopTest, TheWaitScreenComesAfterTheCanonicalFormAndBeforeTheFirstBasis) {
  ProblemState state = ExampleProblem();
  int shown = 0;
  const MethodOutcome outcome = SolveEnteredProblem(state, listing_, [&] {
    ++shown;
    EXPECT_EQ(state.Iter, 1);
    EXPECT_EQ(state.NCols, 4);                // the slack columns are built
    EXPECT_TRUE(state.BasisName[1].empty());  // the first basis is not yet found
    EXPECT_EQ(ReadReport(), "");              // nothing is written before the wait screen
  });
  EXPECT_EQ(shown, 1);
  EXPECT_EQ(outcome, MethodOutcome::kSolved);
}

TEST_F(SimplexLoopTest, TheWrappingPassCounterEndsTheRunWithItsSentence) {
  ProblemState state = ExampleProblem();
  BringToCanonicalForm(state);
  FindFirstBasis(state);
  state.Iter = -1;  // 65535 as an unsigned count: the next pivot wraps it to 0
  EXPECT_EQ(RunSimplexLoop(state, listing_), MethodOutcome::kIterationLimit);
  EXPECT_EQ(state.Iter, 0);
  EXPECT_EQ(LastLine(ReadReport()), "РАСЧЁТ ПРЕРВАН т.к. превышено допустимое число итераций");
}

TEST_F(SimplexLoopTest, TheIterationNumberIsASigned16BitValue) {
  ProblemState state = ExampleProblem();
  BringToCanonicalForm(state);
  FindFirstBasis(state);
  state.Iter = 32767;
  EXPECT_EQ(RunSimplexLoop(state, listing_), MethodOutcome::kSolved);
  EXPECT_NE(Cp866ToUtf8(ReadReport()).find("В -32768  -й итерации"), std::string::npos);
}

TEST_F(SimplexLoopTest, ANegativeRowCountIsAProblemWithoutRows) {
  ProblemState state;
  state.NRows = -3, state.NCols = 1, state.Kind = 2, state.IntAnswer = "Y";
  SetUpSolve(state);
  state.C(1) = 5;
  EXPECT_EQ(SolveEnteredProblem(state, listing_, {}), MethodOutcome::kSolved);
  EXPECT_EQ(state.NRows, 0);
  EXPECT_EQ(LastLine(ReadReport()), "Fmin=    0.0000  ");
}

// The numbers have no range: an index value of 3 × 1E38, beyond the 1.7E38 of a 48-bit real, is no
// run-time error, and the result is written whole.
TEST_F(SimplexLoopTest, ValuesBeyondTheTypedLimitsEndWithAnOutcome) {
  ProblemState state = ExampleProblem();
  state.C(1) = *RealFromDecimal("1E38");  // X1 = 3 enters the basis, and the second index row takes 3 × 1E38
  EXPECT_EQ(SolveEnteredProblem(state, listing_, {}), MethodOutcome::kSolved);
  const std::string report = Cp866ToUtf8(ReadReport());
  EXPECT_NE(
      report.find("Fmax=3" + std::string(38, '0') + ".0000  \r\n  x3=    1.0000  \r\n  X1=    3.0000  "),
      std::string::npos);
}

// The interrupt key as it comes while the first pass runs, once that pass's index row is told.
class InterruptInTheFirstPass final : public MethodEvents {
 public:
  void IndexRow(const ProblemState&) override {
    if (++passes == 1) NoteInterrupt();
  }
  int passes = 0;
};

// The interrupt key, noted while a pass runs, ends the method before the next pass: the report holds the
// passes up to it whole (the first table with its key line) and nothing of the next.
TEST(SimplexLoopDeathTest, TheInterruptKeyEndsTheMethodBetweenTwoPasses) {
  const auto interrupted_in_the_first_pass = [] {
    ScopedReportDir dir;
    ReportFile report;
    report.CreateReport();
    ProblemState state = ExampleProblem();
    BringToCanonicalForm(state);
    state.Iter = 1;
    FindFirstBasis(state);
    InterruptInTheFirstPass interrupt;
    ListingReport listing(report);
    ReportPair events(interrupt, listing);
    try {
      RunSimplexLoop(state, events);
    } catch (const RunEnd& end) {
      const bool whole = LastLine(ReadReport()) == "Ключевой столбец: 1  Ключевая строка: 2  ";
      std::exit(interrupt.passes == 1 && whole ? end.ExitStatus() : 1);
    }
    std::exit(0);
  };
  EXPECT_EXIT(interrupted_in_the_first_pass(), testing::ExitedWithCode(kInterruptExitStatus), "");
}

}  // namespace
