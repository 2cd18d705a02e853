#include "model/columns.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Column j of a 2 × 4 table carries j in every field: name "c<j>", cost j, index value 10·j, M part
// 100·j, M flag j % 2, entries 1000·i + j in both generations.
ProblemState NumberedColumns() {
  ProblemState state;
  state.NRows = 2;
  state.NCols = 4;
  for (int j = 1; j <= state.NCols; ++j) {
    state.ColName[j] = "c" + std::to_string(j);
    state.C(j) = j;
    state.Delta[j] = 10 * j;
    state.DeltaM[j] = 100 * j;
    state.ColMFlag[j] = j % 2;
    for (int i = 1; i <= state.NRows; ++i) state.Tab[i][j] = state.TabNext[i][j] = 1000 * i + j;
  }
  return state;
}

// Column `at` holds every field of column `was` of NumberedColumns(), its entries in `generation`; the
// other generation's entries stay those of column `at`.
void ExpectColumnCame(const ProblemState& state, int at, int was, TableGeneration generation) {
  SCOPED_TRACE("column " + std::to_string(at));
  EXPECT_EQ(state.ColName[at], VarName("c" + std::to_string(was)));
  EXPECT_EQ(state.C(at), Real(was));
  EXPECT_EQ(state.Delta[at], Real(10 * was));
  EXPECT_EQ(state.DeltaM[at], Real(100 * was));
  EXPECT_EQ(state.ColMFlag[at], Real(was % 2));
  const Table& moved = generation == TableGeneration::kNext ? state.TabNext : state.Tab;
  const Table& kept = generation == TableGeneration::kNext ? state.Tab : state.TabNext;
  for (int i = 1; i <= state.NRows; ++i) {
    EXPECT_EQ(moved[i][at], Real(1000 * i + was));
    EXPECT_EQ(kept[i][at], Real(1000 * i + at));
  }
}

class ColumnsTest : public testing::TestWithParam<TableGeneration> {};

TEST_P(ColumnsTest, AnExchangeMovesEveryFieldOfBothColumns) {
  ProblemState state = NumberedColumns();
  ExchangeColumns(state, 1, 3, GetParam());
  ExpectColumnCame(state, 1, 3, GetParam());
  ExpectColumnCame(state, 3, 1, GetParam());
  ExpectColumnCame(state, 2, 2, GetParam());
  ExpectColumnCame(state, 4, 4, GetParam());
}

TEST_P(ColumnsTest, ARemovedColumnTakesItsFieldsAlongAndTheLaterOnesMoveDown) {
  ProblemState state = NumberedColumns();
  RemoveColumn(state, 2, GetParam());
  EXPECT_EQ(state.NCols, 3);
  ExpectColumnCame(state, 1, 1, GetParam());
  ExpectColumnCame(state, 2, 3, GetParam());
  ExpectColumnCame(state, 3, 4, GetParam());
}

INSTANTIATE_TEST_SUITE_P(BothGenerations, ColumnsTest,
                         testing::Values(TableGeneration::kCurrent, TableGeneration::kNext));

}  // namespace
