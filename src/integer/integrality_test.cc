#include "integer/integrality.h"

#include <gtest/gtest.h>

#include "base/run_end.h"

namespace {

// One row whose basic variable X1 stands in column 1; column 2 holds `entry`.
ProblemState OneRow(double b, double entry) {
  ProblemState state;
  state.Eps = 1.0e-5;
  state.NRows = 1, state.NCols = 2;
  state.ColName[1] = "X1", state.ColName[2] = "x2";
  state.BasisName[1] = "X1";
  state.B[1] = b;
  state.Tab[1][1] = 1.0;
  state.Tab[1][2] = entry;
  return state;
}

TEST(RoundNearIntegersTest, OnlyValuesCloserThanEpsMove) {
  const struct {
    double value, rounded;
  } kCases[] = {
      {2.999995, 3},   {2.99998, 2.99998}, {2.00005, 2.00005}, {0.999996, 1},
      {-1.000004, -1}, {0.4999, 0.4999},   {-0.000004, 0},     {7, 7},
  };
  for (const auto& c : kCases) {
    ProblemState state = OneRow(c.value, c.value);
    RoundNearIntegers(state);
    EXPECT_EQ(state.B[1], c.rounded) << c.value;
    EXPECT_EQ(state.Tab[1][2], c.rounded) << c.value;
  }
}

TEST(RoundNearIntegersTest, AValueOf2To31IsAnInvalidRounding) {
  ProblemState state = OneRow(2147483648.0, 0);
  try {
    RoundNearIntegers(state);
    FAIL() << "no run-time error";
  } catch (const RunEnd& end) {
    EXPECT_EQ(end.error_number(), kInvalidRoundingError);
  }
}

TEST(TestIntegralityTest, FreeTermsBy0Point0001BasicColumnsByEps) {
  const struct {
    double b, basic_entry;
    double non_integer;
  } kCases[] = {
      {3, 1, 0},        {2.99998, 1, 1},  // fractional part 0.99998
      {2.00005, 1, 0},                    // 0.5 ten-thousandths: counts as whole
      {-0.5, 1, 1},     {4, 1.00002, 1},  // a basic column's entry 0.00002 from whole
      {4, 1.000005, 0},
  };
  for (const auto& c : kCases) {
    ProblemState state = OneRow(c.b, 0.5);  // a non-basic column's fraction does not count
    state.Tab[1][1] = c.basic_entry;
    TestIntegrality(state);
    EXPECT_EQ(state.NonInteger, c.non_integer) << c.b << " " << c.basic_entry;
  }
}

TEST(WantsCutRowTest, OnlyForAFractionalOptimumWhenAnIntegerSolutionIsWanted) {
  ProblemState state;
  state.NonInteger = 1.0;
  state.IntAnswer = "N";
  EXPECT_FALSE(WantsCutRow(state));
  state.IntAnswer = "Y";
  EXPECT_TRUE(WantsCutRow(state));
  state.NonInteger = 0.0;
  EXPECT_FALSE(WantsCutRow(state));
}

}  // namespace
