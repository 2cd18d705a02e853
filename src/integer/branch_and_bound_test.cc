#include "integer/branch_and_bound.h"

#include <gtest/gtest.h>

namespace {

TEST(ChooseBranchRowTest, TheLargestFractionalPartOfAnIntegerVariableTheLastOfEquals) {
  const struct {
    const char* names[3];
    double free_terms[3];
    int row;
  } kCases[] = {
      {{"X1", "X2", "x3"}, {1.5, 2.25, 0.75}, 1},  // a slack is never branched on
      {{"X1", "X2", "X3"}, {1.5, 2.5, 3}, 2},
      {{"X1", "X2", "X3"}, {1.25, 0.75, 3}, 2},
      {{"X1", "x4", "y1"}, {2, 0.5, 0.5}, 0},
      {{"X2", "X1", "X3"}, {0.4, 0.4, 0.1}, 2},
  };
  for (const auto& c : kCases) {
    ProblemState state;
    state.NRows = 3;
    for (int i = 1; i <= 3; ++i) {
      state.BasisName[i] = c.names[i - 1];
      state.B[i] = c.free_terms[i - 1];
    }
    EXPECT_EQ(ChooseBranchRow(state), c.row) << c.free_terms[0];
  }
  ProblemState state;
  state.NRows = 2;
  state.BasisName[1] = "X1", state.B[1] = 0.5;
  state.BasisName[2] = "X2", state.B[2] = 0.25;
  IntegerVariables only_x2{};
  only_x2[2] = true;
  EXPECT_EQ(ChooseBranchRow(state, only_x2), 2);
}

}  // namespace
