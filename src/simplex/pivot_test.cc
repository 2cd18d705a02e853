#include "simplex/pivot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "simplex/table_fixture.h"

namespace {

std::vector<std::string> ColumnNames(const ProblemState& state) {
  std::vector<std::string> names;
  for (int j = 1; j <= state.NCols; ++j) names.emplace_back(state.ColName[j].view());
  return names;
}

TEST(PivotTest, JordanGaussIntoTheNextTable) {
  ProblemState state = FixtureTable(2, {{"X1", 1}, {"X2"}, {"x3"}, {"x4"}},
                                    {{"x3", 8, {2, 1, 1, 0}}, {"x4", 9, {1, 3, 0, 1}}});
  state.KeyCol = 1, state.KeyRow = 1;
  Pivot(state);
  const double row1[] = {4, 1, 0.5, 0.5, 0}, row2[] = {5, 0, 2.5, -0.5, 1};
  EXPECT_EQ(state.BNext[1], row1[0]);
  EXPECT_EQ(state.BNext[2], row2[0]);
  for (int j = 1; j <= 4; ++j) {
    EXPECT_EQ(state.TabNext[1][j], row1[j]) << j;
    EXPECT_EQ(state.TabNext[2][j], row2[j]) << j;
  }
  EXPECT_EQ(state.BasisName[1], VarName("X1"));
  EXPECT_EQ(state.CBNext[1], 1.0);
  EXPECT_EQ(state.MBNext[1], 0.0);
  EXPECT_EQ(state.Tab[1][1], 2.0);  // the current table is only read
  EXPECT_EQ(state.NCols, 4);        // a leaving slack removes no column
}

TEST(PivotTest, TheKeyColumnIsExactlyAUnitColumn) {
  // The key column is stored as 1 and 0, not computed (in binary arithmetic 0.1 / 0.3 and the like would
  // leave residues).
  ProblemState state =
      FixtureTable(2, {{"X1"}, {"x2"}, {"x3"}, {"x4"}},
                   {{"x2", 1, {0.3, 1, 0, 0}}, {"x3", 1, {0.1, 0, 1, 0}}, {"x4", 1, {0.7, 0, 0, 1}}});
  state.KeyCol = 1, state.KeyRow = 1;
  Pivot(state);
  EXPECT_EQ(state.TabNext[1][1], 1.0);
  EXPECT_EQ(state.TabNext[2][1], 0.0);
  EXPECT_EQ(state.TabNext[3][1], 0.0);
}

TEST(DropArtificialColumnTest, TheLeavingArtificialsOwnColumnGoesWhereverItStands) {
  const struct {
    const char* leaving;
    int key_row;
    std::vector<std::string> after;
  } kCases[] = {
      {"y1", 1, {"X1", "X2", "x3", "x4", "y2"}},
      {"y2", 2, {"X1", "X2", "x3", "x4", "y1"}},
  };
  for (const auto& c : kCases) {
    ProblemState state = FixtureTable(2, {{"X1", 1}, {"X2", 1}, {"x3"}, {"x4"}, {"y1", 1}, {"y2", 1}},
                                      {{"y1", 1, {1, 1, -1, 0, 1, 0}}, {"y2", 2, {1, 2, 0, -1, 0, 1}}});
    state.NOrig = 2;
    state.TabNext[2][6] = 7;  // marks y2's column in the next table
    state.KeyRow = static_cast<std::int16_t>(c.key_row);
    DropArtificialColumn(state, c.leaving);
    EXPECT_EQ(ColumnNames(state), c.after);
    if (c.after.back() == "y2") {
      EXPECT_EQ(state.TabNext[2][5], 7.0);  // y2 moved with its entries, cost and flag
      EXPECT_EQ(state.C(5), 1.0);
      EXPECT_EQ(state.ColMFlag[5], 1.0);
    }
  }
}

TEST(DropArtificialColumnTest, AnArtificialOfTheFirstTableLeavingAfterACut) {
  // After a cut NOrig counts every column before the cut's own, so the old y1 of the first table lies
  // before NOrig; a cut's y1 of the same name is the last column.
  ProblemState state =
      FixtureTable(2, {{"X1", 1}, {"y1", 1}, {"x2"}, {"x3"}, {"y1", 1}},
                   {{"y1", 2, {1, 1, 0, 0, 0}}, {"X1", 1, {1, 0, 1, 0, 0}}, {"y1", 0.5, {0.5, 0, 0, -1, 1}}});
  state.NOrig = 3;
  state.KeyRow = 1;
  DropArtificialColumn(state, "y1");
  EXPECT_EQ(ColumnNames(state), (std::vector<std::string>{"X1", "x2", "x3", "y1"}));
  state =
      FixtureTable(2, {{"X1", 1}, {"y1", 1}, {"x2"}, {"x3"}, {"y1", 1}},
                   {{"y1", 2, {1, 1, 0, 0, 0}}, {"X1", 1, {1, 0, 1, 0, 0}}, {"y1", 0.5, {0.5, 0, 0, -1, 1}}});
  state.NOrig = 3;
  state.KeyRow = 3;  // now the cut's y1 leaves
  DropArtificialColumn(state, "y1");
  EXPECT_EQ(ColumnNames(state), (std::vector<std::string>{"X1", "y1", "x2", "x3"}));
}

TEST(DropArtificialColumnTest, AbortsWhenTheLeavingArtificialHasNoUnitColumn) {
  // y1 leaves row 1, but its column holds 2 there: no column is the leaving variable's own, and removing
  // another one would corrupt the table.
  ProblemState state =
      FixtureTable(2, {{"X1", 1}, {"x2"}, {"y1", 1}}, {{"y1", 2, {1, 0, 2}}, {"x2", 1, {1, 1, 0}}});
  state.KeyRow = 1;
  EXPECT_DEATH(DropArtificialColumn(state, "y1"), "broken invariant");
}

TEST(PivotTest, ALeavingArtificialVariableRemovesItsColumn) {
  ProblemState state = FixtureTable(2, {{"X1", 2}, {"X2", 3}, {"x3"}, {"y1", 1}}, {{"y1", 4, {1, 1, -1, 1}}});
  state.KeyCol = 1, state.KeyRow = 1;
  Pivot(state);
  EXPECT_EQ(ColumnNames(state), (std::vector<std::string>{"X1", "X2", "x3"}));
  EXPECT_EQ(state.BasisName[1], VarName("X1"));
  EXPECT_EQ(state.MBNext[1], 0.0);
  EXPECT_EQ(state.BNext[1], 4.0);
}

}  // namespace
