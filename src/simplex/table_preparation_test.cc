#include "simplex/table_preparation.h"

#include <gtest/gtest.h>

#include "base/run_end.h"
#include "simplex/table_fixture.h"

namespace {

TEST(ZeroCleanedTest, OnlyValuesBelowATenThousandthBecomeZero) {
  const struct {
    double v;
    double cleaned;
  } kCases[] = {
      {0.00009, 0},
      {-0.00005, 0},
      {0.0002, 0.0002},
      {-0.0002, -0.0002},
      {0.0, 0},
      {123456.789, 123456.789},
      {-7.25, -7.25},
      {500000.0, 500000.0},  // the product 5e9 is truncated as a Real, not as a 32-bit integer
  };
  for (const auto& c : kCases) EXPECT_EQ(ZeroCleaned(c.v), Real(c.cleaned)) << c.v;
}

TEST(ZeroCleanedTest, TheProductOutOfRangeIsAnOverflow) {
  try {
    ZeroCleaned(1.0e36);
    FAIL() << "no run-time error";
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.error_number(), kOverflowError);
  }
}

TEST(PrepareCurrentTableTest, CopiesTheNextTableWithCleaningAndKeepsItUnchanged) {
  ProblemState state = FixtureTable(2, {{"X1", 0.00001}, {"x2"}}, {{"x2", 0, {0, 1}}, {"x2", 0, {0, 1}}});
  state.BNext[1] = 0.00003, state.TabNext[1][1] = -0.00009, state.TabNext[2][1] = 2.5;
  state.CBNext[1] = 0.000001, state.MBNext[2] = 0.9999999;
  PrepareCurrentTable(state);
  EXPECT_EQ(state.B[1], 0.0);
  EXPECT_EQ(state.Tab[1][1], 0.0);
  EXPECT_EQ(state.Tab[2][1], 2.5);
  EXPECT_EQ(state.CB[1], 0.000001);  // CB and MB as they are
  EXPECT_EQ(state.MB[2], 0.9999999);
  EXPECT_EQ(state.C(1), 0.00001);      // the objective row is not cleaned
  EXPECT_EQ(state.BNext[1], 0.00003);  // the next table keeps its values for a pass after a cut
  EXPECT_EQ(state.TabNext[1][1], -0.00009);
}

}  // namespace
