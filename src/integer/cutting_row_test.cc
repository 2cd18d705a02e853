/*
 * Checks the cut on small hand-made tables: which row it is taken from, what its numbers become,
 * and how its two columns enter the table and the basis. Optimum fills the current table, the cut
 * is read back from the next one, and HookUpCutRow runs only after AddCutRow has appended the row.
 */
#include "integer/cutting_row.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The rounded optimal table's rows: free terms, and the coefficients of one source candidate per row.
ProblemState Optimum(const std::vector<double>& free_terms, const std::vector<double>& coefficients = {}) {
  ProblemState state;
  state.Kind = 2;
  state.NRows = static_cast<std::int16_t>(free_terms.size());
  state.NCols = static_cast<std::int16_t>(coefficients.size());
  for (int i = 1; i <= state.NRows; ++i) {
    state.B[i] = free_terms[i - 1];
    for (int j = 1; j <= state.NCols; ++j) state.Tab[i][j] = coefficients[j - 1];
  }
  // Names start at x3 and the slack counter goes on after them: two columns are x3 and x4, so the
  // cut's slack is x5.
  for (int j = 1; j <= state.NCols; ++j) state.ColName[j] = "x" + std::to_string(j + 2);
  state.NextSlackNo = static_cast<std::int16_t>(state.NCols + 3);
  return state;
}

TEST(AddCutRowTest, TheSourceRowHasTheLargestFractionalPartTheLastOfEquals) {
  // In the first case the fractions are 0.5, 0.25 and 0.5, and the tie goes to row 3. In the last
  // one all are 0, so the last row is taken and its cut has free term 0: AddCutRow does not itself
  // ask whether a cut is needed.
  const struct {
    std::vector<double> free_terms;
    int source;
    double cut_free_term;
  } kCases[] = {
      {{1.5, 2.25, 0.5}, 3, 0.5}, {{0.6, 3.4}, 1, 0.6}, {{3.4, 0.6}, 2, 0.6},
      {{0.2, 1.3, 0.5}, 3, 0.5},  {{2.75}, 1, 0.75},    {{2, 3, 4}, 3, 0},
  };
  for (const auto& c : kCases) {
    ProblemState state = Optimum(c.free_terms);
    AddCutRow(state);
    EXPECT_EQ(state.KeyRow, c.source);
    const int n = static_cast<int>(c.free_terms.size()) + 1;
    EXPECT_EQ(state.NRows, n);
    EXPECT_EQ(state.BNext[n], c.cut_free_term);
    EXPECT_EQ(state.RowSign[n], VarName(">="));
  }
}

TEST(AddCutRowTest, CoefficientsBecomeFractionalPartsInZeroToOne) {
  // One row only, so the cut is row 2. Whole entries of either sign give 0, while -0.5 and 0.5
  // give the same 0.5.
  ProblemState state = Optimum({1.5}, {0.5, -0.5, 1.25, -1, 0, 1});
  AddCutRow(state);
  const double cut[] = {0.5, 0.5, 0.25, 0, 0, 0};
  for (int j = 1; j <= 6; ++j) EXPECT_EQ(state.TabNext[2][j], cut[j - 1]) << j;
}

TEST(HookUpCutRowTest, ASlackAndTheArtificialY1WithTheCostOfTheDirection) {
  for (int kind : {1, 2}) {
    ProblemState state = Optimum({2.5, 1.75}, {0, 1});
    state.Kind = static_cast<std::int16_t>(kind);
    // A counter left at 3 shows that HookUpCutRow restarts the artificial names: the column must
    // be y1, not y3.
    state.NextArtNo = 3;
    state.TabNext[1][3] = 9, state.TabNext[1][4] = 9;  // what a removed column left behind
    AddCutRow(state);
    HookUpCutRow(state);
    EXPECT_EQ(state.NOrig, 2);
    EXPECT_EQ(state.NCols, 4);
    EXPECT_EQ(state.ColName[3], VarName("x5"));
    EXPECT_EQ(state.TabNext[3][3], -1.0);
    EXPECT_EQ(state.ColName[4], VarName("y1"));
    EXPECT_EQ(state.TabNext[1][3], 0.0);
    EXPECT_EQ(state.TabNext[1][4], 0.0);
    EXPECT_EQ(state.BasisName[3], VarName("y1"));
    EXPECT_EQ(state.MBNext[3], 1.0);
    EXPECT_EQ(state.CBNext[3], kind == 1 ? -1.0 : 1.0);
  }
}

TEST(CutRowFitsTest, OneMoreRowAndTwoMoreColumnsWithinThirty) {
  const struct {
    int rows, columns;
    bool fits;
  } kCases[] = {{29, 28, true}, {30, 10, false}, {10, 29, false}, {1, 2, true}};
  // 29 + 1 rows and 28 + 2 columns just reach the limit of 30; 29 columns would become 31.
  for (const auto& c : kCases) {
    ProblemState state;
    state.NRows = static_cast<std::int16_t>(c.rows);
    state.NCols = static_cast<std::int16_t>(c.columns);
    EXPECT_EQ(CutRowFits(state), c.fits) << c.rows << " " << c.columns;
  }
}

}  // namespace
