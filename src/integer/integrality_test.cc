#include "integer/integrality.h"

#include <gtest/gtest.h>

namespace {

// One row whose basic variable X1 stands in column 1; column 2 holds `entry`.
ProblemState OneRow(double b, double entry) {
  ProblemState state;
  state.NRows = 1, state.NCols = 2;
  state.ColName[1] = "X1", state.ColName[2] = "x2";
  state.BasisName[1] = "X1";
  state.B[1] = b;
  state.Tab[1][1] = 1.0;
  state.Tab[1][2] = entry;
  return state;
}

// Whole means whole: no distance to a whole number is small enough, and none is too large.
TEST(TestIntegralityTest, FreeTermsAndBasicColumnsMustBeExactlyWhole) {
  const struct {
    double b, basic_entry;
    double non_integer;
  } kCases[] = {
      {3, 1, 0},
      {2.999995, 1, 1},  // 0.000005 from whole
      {2.00005, 1, 1},   // half a ten-thousandth from whole
      {-0.5, 1, 1},
      {4, 1.000005, 1},      // a basic column's entry 0.000005 from whole
      {4, 2, 0},             // whole, though not 1
      {3000000000.0, 1, 0},  // beyond 32 bits
      {3000000000.5, 1, 1},
      {1.0e30, 1, 0},
  };
  for (const auto& c : kCases) {
    ProblemState state = OneRow(c.b, 0.5);  // a non-basic column's fraction does not count
    state.Tab[1][1] = c.basic_entry;
    TestIntegrality(state);
    EXPECT_EQ(state.NonInteger, c.non_integer) << c.b << " " << c.basic_entry;
  }
  ProblemState state = OneRow(3, 0);
  state.B[1] = Real(mpq_class(36001, 12345)) * Real(12345.0) / Real(12000.0);  // 3.00008333...
  TestIntegrality(state);
  EXPECT_EQ(state.NonInteger, 1.0);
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
