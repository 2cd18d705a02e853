/*
 * Checks the index row's values on small tables, then the optimality verdict on index rows set by
 * hand. The first group runs ComputeIndexRow and looks at the plain and M parts separately; the
 * second bypasses it with SetIndexRow, so the sign rules are tested apart from the arithmetic.
 */
#include "simplex/index_row.h"

#include <gtest/gtest.h>

#include "simplex/table_fixture.h"

namespace {

TEST(ComputeIndexRowTest, AllSlackBasisGivesMinusTheCosts) {
  // Both basic variables cost 0, so the rows add nothing and only the costs remain: 0 - 3 = -3 for
  // X1, 0 - (-1) = 1 for X2.
  ProblemState state = FixtureTable(1, {{"X1", 3}, {"X2", -1}, {"x3"}, {"x4"}},
                                    {{"x3", 4, {1, 1, 1, 0}}, {"x4", 6, {2, 1, 0, 1}}});
  ComputeIndexRow(state);
  EXPECT_EQ(state.FVal, 0.0);
  EXPECT_EQ(state.Delta[1], -3.0);
  EXPECT_EQ(state.Delta[2], 1.0);
  EXPECT_EQ(state.Delta[3], 0.0);
  EXPECT_EQ(state.FValM, 0.0);
}

TEST(ComputeIndexRowTest, SmallContributionsAreKept) {
  // Each row adds 0.000006 to column X1; nothing is zeroed on the way.
  ProblemState state =
      FixtureTable(2, {{"X1", 2}, {"X2", 1}}, {{"X2", 1, {0.000006, 1}}, {"X2", 1, {0.000006, 1}}});
  ComputeIndexRow(state);
  // The expected value is built from Real operands, so it goes through the same type's subtraction
  // as the computed one. Column X2 gets 1 + 1 - 1 = 1.
  EXPECT_EQ(state.Delta[1], Real(0.000012) - Real(2.0));
  EXPECT_EQ(state.Delta[2], 1.0);
}

TEST(ComputeIndexRowTest, ArtificialRowsAndColumnsGoToTheMPart) {
  // Minimise 2 X1 + 3 X2 subject to X1 + X2 >= 4: the first table with y1 basic.
  ProblemState state = FixtureTable(2, {{"X1", 2}, {"X2", 3}, {"x3"}, {"y1", 1}}, {{"y1", 4, {1, 1, -1, 1}}});
  ComputeIndexRow(state);
  EXPECT_EQ(state.FVal, 0.0);
  EXPECT_EQ(state.FValM, 4.0);
  // The only row is artificial, so its entries land in the M part while the costs of X1 and X2
  // come off the plain part. X1 gets 1·1 = 1 and 0 - 2 = -2; FValM is 4·1.
  const double plain[] = {-2, -3, 0, 0}, m_part[] = {1, 1, -1, 0};
  for (int j = 1; j <= 4; ++j) {
    EXPECT_EQ(state.Delta[j], plain[j - 1]) << j;
    EXPECT_EQ(state.DeltaM[j], m_part[j - 1]) << j;
  }
}

// Even 1e-30 counts, since no tolerance is applied. With a maximum and the pair (-0.5, 100) the M
// part alone decides: the pair lies below (0, 0), so the column violates.
TEST(OptimalityTest, ExactSignsWithTheMPartFirst) {
  const struct {
    int kind;
    double m, v;
    bool violates;
  } kCases[] = {
      {1, 0, -0.000005, true},   {1, 0, -1e-30, true},
      {1, 0, 0, false},          {1, 0, 1e-30, false},
      {2, 0, 0.000005, true},    {2, 0, -1e-5, false},
      {2, 0, 0, false},          {2, 0, 1e-30, true},
      {2, 0.5, -100, true},  // any positive multiple of M outweighs a number
      {2, -0.5, 100, false},     {1, -0.5, 100, true},
      {1, 0.5, -100, false},     {2, 0.00001, -1e6, true},  // however small the M part
      {2, -0.00001, 1e6, false}, {1, -0.00001, 1, true},
  };
  for (const auto& c : kCases) {
    ProblemState state = FixtureTable(c.kind, {{"X1"}}, {});
    SetIndexRow(state, {c.v}, {c.m});
    EXPECT_EQ(ViolatesOptimality(state, 1), c.violates) << c.kind << " " << c.m << " " << c.v;
    // With a single column the table is optimal exactly when that column does not violate.
    EXPECT_EQ(IsOptimal(state), !c.violates);
  }
}

TEST(OptimalityTest, AnArtificialColumnAloneMakesTheTableNonOptimal) {
  ProblemState state = FixtureTable(2, {{"X1"}, {"y1", 1}}, {});
  // X1 stands at (0, 0) and y1 at (2, 0), which improves a minimum. IsOptimal counts artificial
  // columns too, although ChooseKeyColumn does not accept them as candidates.
  SetIndexRow(state, {0, 0}, {0, 2});
  EXPECT_FALSE(IsOptimal(state));
}

}  // namespace
