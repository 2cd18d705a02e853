/*
 * Checks the copy by changing next-table values first, since the fixture fills both tables alike.
 */
#include "simplex/table_preparation.h"

#include <gtest/gtest.h>

#include "simplex/table_fixture.h"

namespace {

// Exact values carry no noise: nothing is cleaned, however small.
TEST(PrepareCurrentTableTest, CopiesTheNextTableAsItIsAndKeepsIt) {
  ProblemState state = FixtureTable(2, {{"X1", 0.00001}, {"x2"}}, {{"x2", 0, {0, 1}}, {"x2", 0, {0, 1}}});
  state.BNext[1] = 0.00003, state.TabNext[1][1] = -0.00009, state.TabNext[2][1] = 2.5;
  // 1/71929 has no finite decimal or binary form, so a rounded copy would not compare equal.
  state.BNext[2] = Real(1.0) / Real(71929.0);
  state.CBNext[1] = 0.000001, state.MBNext[2] = 1.0;
  PrepareCurrentTable(state);
  EXPECT_EQ(state.B[1], 0.00003);
  EXPECT_EQ(state.B[2], Real(1.0) / Real(71929.0));
  EXPECT_EQ(state.Tab[1][1], -0.00009);
  EXPECT_EQ(state.Tab[2][1], 2.5);
  EXPECT_EQ(state.CB[1], 0.000001);
  EXPECT_EQ(state.MB[2], 1.0);
  EXPECT_EQ(state.C(1), 0.00001);
  // A swap instead of a copy would leave the fixture's 0 here.
  EXPECT_EQ(state.BNext[1], 0.00003);
}

}  // namespace
