/*
 * Checks which tables BasisHistory takes for a repeat: the same columns in another row order are
 * one, the same variables under another row or column count are not. WithBasis and SetBasis give a
 * basic variable both its column's name and exact unit entries, because BasicColumn looks for
 * both. The last test overfills the ring to show which entries survive.
 */
#include "simplex/basis_history.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "simplex/table_fixture.h"

namespace {

// Three slack columns and two rows; row 1's basic variable given by its column.
ProblemState WithBasis(int row1_column, int columns = 3) {
  // Row 2 keeps x3 in column 3, so row1_column has to be 1 or 2: with 3, that column would hold
  // two ones and be no unit column.
  ProblemState state =
      FixtureTable(1, {{"x1"}, {"x2"}, {"x3"}}, {{"x1", 0, {1, 0, 0}}, {"x3", 0, {0, 0, 1}}});
  state.NCols = static_cast<std::int16_t>(columns);
  state.BasisName[1] = state.ColName[row1_column];
  for (int j = 1; j <= 3; ++j) state.Tab[1][j] = j == row1_column ? 1.0 : 0.0;
  return state;
}

TEST(BasisHistoryTest, AComingBackBasisIsReported) {
  BasisHistory history;
  EXPECT_FALSE(history.RecordAndCheck(WithBasis(1)));
  EXPECT_FALSE(history.RecordAndCheck(WithBasis(2)));
  EXPECT_TRUE(history.RecordAndCheck(WithBasis(1)));
}

TEST(BasisHistoryTest, TheSameVariablesInOtherRowsAreTheSameBasis) {
  ProblemState state =
      FixtureTable(1, {{"x1"}, {"x2"}, {"x3"}}, {{"x1", 0, {1, 0, 0}}, {"x3", 0, {0, 0, 1}}});
  BasisHistory history;
  EXPECT_FALSE(history.RecordAndCheck(state));
  state.BasisName[1] = "x3", state.BasisName[2] = "x1";
  // The unit entries trade rows along with the names, so the mask still has bits 1 and 3.
  state.Tab[1][1] = 0, state.Tab[1][3] = 1, state.Tab[2][1] = 1, state.Tab[2][3] = 0;
  EXPECT_TRUE(history.RecordAndCheck(state));
}

TEST(BasisHistoryTest, TheSameColumnsWithAnotherRowCountAreAnotherBasis) {
  ProblemState state = WithBasis(1);
  BasisHistory history;
  EXPECT_FALSE(history.RecordAndCheck(state));
  state.NRows = 3;  // a table with one row more
  // x9 names no column, so BasicColumn gives 0 for row 3 and bit 0 joins the mask.
  state.BasisName[3] = "x9";
  EXPECT_FALSE(history.RecordAndCheck(state));
}

TEST(BasisHistoryTest, TheSameNamesWithAnotherColumnCountAreAnotherBasis) {
  BasisHistory history;
  EXPECT_FALSE(history.RecordAndCheck(WithBasis(1, 3)));
  // With NCols 2 the search stops before x3 in column 3, so row 2 gives bit 0 and the mask changes
  // along with the column count.
  EXPECT_FALSE(history.RecordAndCheck(WithBasis(1, 2)));
}

TEST(BasisHistoryTest, ClearForgetsEverything) {
  BasisHistory history;
  history.RecordAndCheck(WithBasis(1));
  history.Clear();
  // Clear resets only the count; the old entry is still in the array but is no longer compared.
  EXPECT_FALSE(history.RecordAndCheck(WithBasis(1)));
}

// Two rows over up to 30 slack columns, row 1's basic variable in column j1, row 2's in j2.
void SetBasis(ProblemState& state, int columns, int j1, int j2) {
  state.NRows = 2;
  state.NCols = static_cast<std::int16_t>(columns);
  // Every column up to kMaxCols is rewritten, not just the first `columns`, so the reused state
  // keeps nothing of the previous basis.
  for (int j = 1; j <= kMaxCols; ++j) {
    state.ColName[j] = "x" + std::to_string(j);
    state.Tab[1][j] = j == j1 ? 1.0 : 0.0;
    state.Tab[2][j] = j == j2 ? 1.0 : 0.0;
  }
  state.BasisName[1] = state.ColName[j1];
  state.BasisName[2] = state.ColName[j2];
}

TEST(BasisHistoryTest, TheLastCapacityBasesAreKept) {
  std::vector<std::array<int, 3>> bases;  // column count, j1, j2: all distinct sets
  for (int columns : {30, 29, 28}) {
    for (int j1 = 1; j1 <= columns; ++j1) {
      for (int j2 = j1 + 1; j2 <= columns; ++j2) bases.push_back({columns, j1, j2});
    }
  }
  // 30, 29 and 28 columns give 435, 406 and 378 pairs, 1219 in all, which is enough to cut down to
  // 1034.
  bases.resize(BasisHistory::kCapacity + 10);
  BasisHistory history;
  ProblemState state;
  for (const auto& [columns, j1, j2] : bases) {
    SetBasis(state, columns, j1, j2);
    EXPECT_FALSE(history.RecordAndCheck(state)) << columns << " " << j1 << " " << j2;
  }
  // The last 10 of the 1034 records overwrote entries 0 to 9, so entry 20 is still held. Recording
  // it again overwrites entry 10.
  SetBasis(state, bases[20][0], bases[20][1], bases[20][2]);
  EXPECT_TRUE(history.RecordAndCheck(state));
  SetBasis(state, bases[0][0], bases[0][1], bases[0][2]);
  EXPECT_FALSE(history.RecordAndCheck(state));  // dropped out of the ring
}

}  // namespace
