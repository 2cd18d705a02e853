/*
 * Checks the set-up of the first simplex table on small problems whose results can be worked out
 * by hand. Entered builds the state from zero-based test data and runs SetUpSolve, and a test then
 * runs either one step or the whole of BringToCanonicalForm, with FindFirstBasis after it where
 * the basis matters. Tests of a single step see the state before the later steps change it, so
 * costs and column order can differ from those after the full run. Kind 1 is a maximum and kind 2
 * a minimum.
 */
#include "model/canonical_form.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/run_end.h"

namespace {

// One typed constraint. Its coefficients are zero-based and must number at least as many as the
// variables passed to Entered, which indexes them without a check.
struct TypedRow {
  std::vector<double> coefficients;
  std::string sign;
  double free_term;
};

// The state as the entry form leaves it, after the set-up that precedes the form.
ProblemState Entered(int kind, int variables, const std::vector<TypedRow>& rows, const std::vector<double>& c,
                     const char* int_answer = "N") {
  ProblemState state;
  state.NRows = static_cast<std::int16_t>(rows.size());
  state.NCols = static_cast<std::int16_t>(variables);
  state.Kind = static_cast<std::int16_t>(kind);
  state.IntAnswer = int_answer;
  // NCols must be set by now, since NOrig and the first slack number come from it: with 2
  // variables the first slack is x3.
  SetUpSolve(state);
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const int i = static_cast<int>(r) + 1;
    for (int j = 1; j <= variables; ++j) state.TabNext[i][j] = rows[r].coefficients[j - 1];
    state.RowSign[i] = rows[r].sign;
    state.RowAux[i] = rows[r].free_term;
  }
  for (int j = 1; j <= variables; ++j) state.C(j) = c[j - 1];
  return state;
}

std::vector<std::string> ColumnNames(const ProblemState& state) {
  std::vector<std::string> names;
  for (int j = 1; j <= state.NCols; ++j) names.emplace_back(state.ColName[j].view());
  return names;
}

// The rows in which column j is non-zero, with their entries, as "row:entry" items.
std::string ColumnEntries(const ProblemState& state, int j) {
  std::string text;
  for (int i = 1; i <= state.NRows; ++i) {
    // The cast to int drops fractions, so the text suits whole entries such as the 1 and -1 of
    // added columns. An item ends in a space, which the expected strings carry too.
    if (state.TabNext[i][j] != 0.0)
      text += std::to_string(i) + ":" + std::to_string(int(state.TabNext[i][j].ToDouble())) + " ";
  }
  return text;
}

using Names = std::vector<std::string>;

TEST(MakeName, LetterAndDecimalDigits) {
  EXPECT_EQ(MakeName(4, 'x'), "x4");
  EXPECT_EQ(MakeName(10, 'x'), "x10");
  EXPECT_EQ(MakeName(1, 'y'), "y1");
  EXPECT_EQ(MakeName(-3, 'y'), "y-3");
  // VarName keeps only the first three characters of X123.
  EXPECT_EQ(VarName(MakeName(123, 'X')).view(), "X12");
}

// With three variables the "<=" row adds x4, the ">=" row x5 and y1, and the "=" row y2. The
// counters end one past the last number used, at 6 and 3.
TEST(ColumnBuilding, EachSignGetsItsColumns) {
  for (const int kind : {1, 2}) {
    ProblemState state =
        Entered(kind, 3, {{{1, 1, 1}, "<=", 1}, {{1, 1, 1}, ">=", 1}, {{1, 1, 1}, "=", 1}}, {1, 1, 1});
    BuildCanonicalColumns(state);
    EXPECT_EQ(ColumnNames(state), (Names{"X1", "X2", "X3", "x4", "x5", "y1", "y2"}));
    EXPECT_EQ(state.NCols, 7);
    EXPECT_EQ(state.NextSlackNo, 6);
    EXPECT_EQ(state.NextArtNo, 3);
    const char* expected_entries[] = {"1:1 ", "2:-1 ", "2:1 ", "3:1 "};
    // Only the column step has run, so a maximum still shows the artificial cost -1 that
    // ConvertDirection would turn round.
    const double expected_c[] = {0, 0, kind == 1 ? -1.0 : 1.0, kind == 1 ? -1.0 : 1.0};
    const double expected_flag[] = {0, 0, 1, 1};
    for (int j = 4; j <= 7; ++j) {
      EXPECT_EQ(ColumnEntries(state, j), expected_entries[j - 4]) << "column " << j;
      EXPECT_EQ(state.C(j), expected_c[j - 4]) << "column " << j;
      EXPECT_EQ(state.ColMFlag[j], expected_flag[j - 4]) << "column " << j;
    }
  }
}

TEST(ColumnBuilding, ZerosOverwriteWhatARemovedColumnLeft) {
  ProblemState state = Entered(2, 1, {{{1}, "<=", 1}, {{1}, "<=", 1}}, {1});
  // Column 2 goes to the slack of row 1 and column 3 to that of row 2, so row 1 of column 3 must
  // be cleared.
  state.TabNext[1][3] = 7.0;  // left behind at a position past NCols
  BuildCanonicalColumns(state);
  EXPECT_EQ(state.TabNext[1][3], 0.0);
  EXPECT_EQ(state.TabNext[2][3], 1.0);
}

// NCols is 0 when SetUpSolve runs, so slack numbering starts at 1. The lower-case letter tells
// this x1 from a structural X1.
TEST(ColumnBuilding, WithoutVariablesTheFirstSlackIsX1) {
  ProblemState state = Entered(1, 0, {{{}, "<=", 1}}, {});
  BuildCanonicalColumns(state);
  EXPECT_EQ(ColumnNames(state), (Names{"x1"}));
}

// In the first case the columns are created as x3, y1, x4, y2 and sorting brings the slacks
// together. The other two take slack numbers to two digits, where byte order parts from numeric
// order in the second.
TEST(ColumnOrder, AddedColumnsInByteOrderOfTheirNames) {
  struct Case {
    int variables;
    std::vector<std::string> signs;
    Names expected;
  } cases[] = {
      {2, {">=", "<=", "="}, {"X1", "X2", "x3", "x4", "y1", "y2"}},
      {5,
       {"<=", "<=", "<=", "<=", "<=", "<="},
       {"X1", "X2", "X3", "X4", "X5", "x10", "x11", "x6", "x7", "x8", "x9"}},
      {9,
       {">=", ">=", ">=", ">=", ">=", ">=", ">=", ">=", ">="},
       {"X1",  "X2",  "X3",  "X4",  "X5", "X6", "X7", "X8", "X9", "x10", "x11", "x12", "x13", "x14",
        "x15", "x16", "x17", "x18", "y1", "y2", "y3", "y4", "y5", "y6",  "y7",  "y8",  "y9"}},
  };
  for (const Case& c : cases) {
    std::vector<TypedRow> rows;
    for (const std::string& sign : c.signs) rows.push_back({std::vector<double>(c.variables, 1.0), sign, 1});
    ProblemState state = Entered(2, c.variables, rows, std::vector<double>(c.variables, 1.0));
    BringToCanonicalForm(state);
    EXPECT_EQ(ColumnNames(state), c.expected);
  }
}

// Creation order is x3, y1, x4, y2, so y1 and x4 change places. Entries, M flag and cost are
// checked to show that more than the names moved.
TEST(ColumnOrder, EntriesMoveWithTheirColumn) {
  ProblemState state = Entered(2, 2, {{{1, 1}, ">=", 1}, {{1, 1}, "<=", 1}, {{1, 1}, "=", 1}}, {1, 1});
  BringToCanonicalForm(state);
  ASSERT_EQ(ColumnNames(state), (Names{"X1", "X2", "x3", "x4", "y1", "y2"}));
  EXPECT_EQ(ColumnEntries(state, 3), "1:-1 ");
  EXPECT_EQ(ColumnEntries(state, 4), "2:1 ");
  EXPECT_EQ(ColumnEntries(state, 5), "1:1 ");
  EXPECT_EQ(ColumnEntries(state, 6), "3:1 ");
  EXPECT_EQ(state.ColMFlag[4], 0.0);
  EXPECT_EQ(state.ColMFlag[5], 1.0);
  EXPECT_EQ(state.C(5), 1.0);
}

// The columns are X1, X2, x3, x4, y1, and before the conversion their costs are 3, 0, 0, 0, -1.
// Maximising 3X1 becomes minimising -3X1.
TEST(DirectionConversion, MaximumWithArtificialsBecomesMinimum) {
  ProblemState state = Entered(1, 2, {{{1, 1}, "<=", 4}, {{1, 2}, ">=", 1}}, {3, 0});
  BringToCanonicalForm(state);
  EXPECT_EQ(state.Kind, 2);
  EXPECT_EQ(state.OrigKind, 1);
  const double expected[] = {-3, 0, 0, 0, 1};
  for (int j = 1; j <= 5; ++j) EXPECT_EQ(state.C(j), expected[j - 1]) << "column " << j;
  // Negating the zero cost of X2 must leave a zero of sign 0.
  EXPECT_EQ(state.C(2).Sign(), 0);
}

// A maximum with only "<=" rows has no artificial and keeps its costs. A minimum is left alone
// even with one: column 3 is y1, whose cost is 1 from the start.
TEST(DirectionConversion, OtherProblemsKeepTheirDirection) {
  ProblemState maximum = Entered(1, 2, {{{1, 1}, "<=", 4}}, {3, -1});
  BringToCanonicalForm(maximum);
  EXPECT_EQ(maximum.Kind, 1);
  EXPECT_EQ(maximum.OrigKind, 0);
  EXPECT_EQ(maximum.C(1), 3.0);
  ProblemState minimum = Entered(2, 1, {{{1}, ">=", 4}}, {2});
  BringToCanonicalForm(minimum);
  EXPECT_EQ(minimum.Kind, 2);
  EXPECT_EQ(minimum.OrigKind, 0);
  EXPECT_EQ(minimum.C(3), 1.0);
}

// Both kinds expect the same basis costs, because the maximum has artificials and is converted to
// a minimum before FindFirstBasis copies them. The free terms equal the row numbers, hence
// Real(i).
TEST(FirstBasis, LastAddedUnitColumnOfEachRow) {
  for (const int kind : {1, 2}) {
    ProblemState state = Entered(kind, 2, {{{1, 0}, ">=", 1}, {{0, 1}, "<=", 2}, {{1, 1}, "=", 3}}, {1, 1});
    BringToCanonicalForm(state);
    FindFirstBasis(state);
    const char* names[] = {"y1", "x4", "y2"};
    const double cb[] = {1, 0, 1};
    const double mb[] = {1, 0, 1};
    for (int i = 1; i <= 3; ++i) {
      EXPECT_EQ(state.BasisName[i].view(), names[i - 1]) << "row " << i;
      EXPECT_EQ(state.CBNext[i], cb[i - 1]) << "row " << i;
      EXPECT_EQ(state.MBNext[i], mb[i - 1]) << "row " << i;
      EXPECT_EQ(state.BNext[i], Real(i));
    }
  }
}

// X1 has entry 1 in row 1 and 0 in row 2, a unit column already, yet the basis takes the slack x3.
// The tiny free term must arrive in BNext unrounded.
TEST(FirstBasis, StructuralUnitColumnNeverBasicAndSmallFreeTermKept) {
  ProblemState state = Entered(1, 2, {{{1, 1}, "<=", 0.00003}, {{0, 1}, "<=", 5}}, {1, 1});
  BringToCanonicalForm(state);
  FindFirstBasis(state);
  EXPECT_EQ(state.BasisName[1].view(), "x3");
  EXPECT_EQ(state.BNext[1], 0.00003);
}

// Row 2 is multiplied by -1 too but keeps its sign: X1 + X2 = -3 becomes -X1 - X2 = 3. Row 3 has a
// positive free term and stays as typed.
TEST(NegativeFreeTerm, RowIsTurnedRound) {
  // X1 - X2 <= -2 is the row -X1 + X2 >= 2.
  ProblemState state = Entered(2, 2, {{{1, -1}, "<=", -2}, {{1, 1}, "=", -3}, {{1, 1}, "<=", 5}}, {1, 1});
  BringToCanonicalForm(state);
  FindFirstBasis(state);
  EXPECT_EQ(state.RowSign[1].view(), ">=");
  EXPECT_EQ(state.RowSign[2].view(), "=");
  EXPECT_EQ(state.RowAux[1], 2.0);
  EXPECT_EQ(state.RowAux[2], 3.0);
  EXPECT_EQ(state.TabNext[1][1], -1.0);
  EXPECT_EQ(state.TabNext[1][2], 1.0);
  EXPECT_EQ(state.TabNext[2][1], -1.0);
  EXPECT_EQ(state.HasArt, 1);
  ASSERT_EQ(ColumnNames(state), (Names{"X1", "X2", "x3", "x4", "y1", "y2"}));
  EXPECT_EQ(ColumnEntries(state, 3), "1:-1 ");  // the slack of the turned row
  EXPECT_EQ(ColumnEntries(state, 5), "1:1 ");   // its artificial
  EXPECT_EQ(state.BasisName[1].view(), "y1");
  EXPECT_EQ(state.BNext[1], 2.0);
}

TEST(NegativeFreeTerm, HasArtIsSetByAnEqualsOrGreaterRowAnywhere) {
  struct Case {
    const char* first;
    const char* second;
    int has_art;
  };
  // The pair ">=", "<=" shows that a later row without an artificial does not clear the flag.
  const Case cases[] = {{"<=", "<=", 0}, {"<=", "=", 1}, {">=", "<=", 1}, {"=", "=", 1}};
  for (const Case& c : cases) {
    ProblemState state = Entered(1, 1, {{{1}, c.first, 1}, {{1}, c.second, 1}}, {1});
    NormaliseNegativeFreeTerms(state);
    EXPECT_EQ(state.HasArt, c.has_art) << c.first << " " << c.second;
  }
}

TEST(NegativeFreeTerm, GreaterEqualRowTurnedToLessEqualNeedsNoArtificial) {
  ProblemState state = Entered(1, 1, {{{-1}, ">=", -4}}, {1});
  // A value left from before must be reset. If HasArt stayed 1, ConvertDirection would make this
  // maximum a minimum.
  state.HasArt = 1;
  BringToCanonicalForm(state);
  EXPECT_EQ(state.RowSign[1].view(), "<=");
  EXPECT_EQ(state.HasArt, 0);
  EXPECT_EQ(state.Kind, 1);  // no artificial: the maximum stays a maximum
  EXPECT_EQ(ColumnNames(state), (Names{"X1", "x2"}));
}

// The expected numbers rest on Real taking a double at its decimal value: 0.2 counts as 1/5, so
// row 4 has denominators 10, 5 and 10 and the factor 10.
TEST(WholeNumberRows, MultipliedByTheLeastWholeNumberForAnIntegerSolution) {
  ProblemState state = Entered(1, 2,
                               {{{0.5, 1.25}, "<=", 2.5},
                                {{1, 2}, "<=", 3},
                                {{0, 1}, "<=", 1},
                                {{0.1, 0.2}, "<=", 0.7},
                                {{0.0000001, 1}, "<=", 12345.5},
                                {{3e-39, 0}, ">=", 6e-39}},
                               {1, 1}, "Y");
  // Set after Entered, since the doubles of TypedRow cannot hold one third. Dividing two Reals
  // gives it exactly, and row 3 becomes X1 + 3X2 <= 3.
  state.TabNext[3][1] = Real(1.0) / Real(3.0);  // a typed fraction: no power of ten makes it whole
  BringToCanonicalForm(state);
  EXPECT_EQ(state.TabNext[1][1], 2.0);  // 1/2, 5/4 and 5/2: times 4, not 100
  EXPECT_EQ(state.TabNext[1][2], 5.0);
  EXPECT_EQ(state.RowAux[1], 10.0);
  EXPECT_EQ(state.TabNext[2][2], 2.0);  // already whole: untouched
  EXPECT_EQ(state.TabNext[3][1], 1.0);  // times 3
  EXPECT_EQ(state.TabNext[3][2], 3.0);
  EXPECT_EQ(state.RowAux[3], 3.0);
  EXPECT_EQ(state.TabNext[4][1], 1.0);  // 0.1 is 1/10: ten times it is 1
  EXPECT_EQ(state.TabNext[4][2], 2.0);
  EXPECT_EQ(state.RowAux[4], 7.0);
  EXPECT_EQ(state.TabNext[5][1], 1.0);  // seven decimals: 10^7
  EXPECT_EQ(state.TabNext[5][2], 10000000.0);
  EXPECT_EQ(state.RowAux[5], 123455000000.0);
  // No upper limit: 10^39 makes 3E-39 whole, though 10^39 itself is beyond the limits of a typed number.
  EXPECT_EQ(state.TabNext[6][1], 3.0);
  EXPECT_EQ(state.RowAux[6], 6.0);
}

// Fractions and decimals in one row: the least common multiple of 3, 7 and the 4 of 0.25; the products
// are exact beyond any range.
TEST(WholeNumberRows, FractionsAndDecimalsTogether) {
  // The first two coefficients are replaced below by 1/3 and -2/7. The factor is then 3 · 7 · 4 =
  // 84, which gives 28, -24 and 21.
  ProblemState state = Entered(1, 3, {{{1.5e-20, 1, 0.25}, "<=", 1e18}}, {1, 1, 1}, "Y");
  state.TabNext[1][1] = Real(1.0) / Real(3.0);
  state.TabNext[1][2] = Real(-2.0) / Real(7.0);
  BringToCanonicalForm(state);
  EXPECT_EQ(state.TabNext[1][1], 28.0);
  EXPECT_EQ(state.TabNext[1][2], -24.0);
  EXPECT_EQ(state.TabNext[1][3], 21.0);
  EXPECT_EQ(state.RowAux[1], Real(84.0) * Real(1e18));
  // Here 1.5e-20 stays in the row, so its denominator 2 · 10^20 is the factor for the entry 1 and
  // the free term as well.
  ProblemState large = Entered(1, 2, {{{1.5e-20, 1}, "<=", 1e18}}, {1, 1}, "Y");
  BringToCanonicalForm(large);
  EXPECT_EQ(large.TabNext[1][1], 3.0);  // 1.5E-20 is 3 / (2 · 10^20)
  EXPECT_EQ(large.TabNext[1][2], Real(2e20));
  EXPECT_EQ(large.RowAux[1], Real(1e18) * Real(2e20));
}

// The row would become X1 <= 5 under the factor 2 if the integer answer were asked for; with "N"
// it keeps its fractions.
TEST(WholeNumberRows, NotWithoutIntegerSolution) {
  ProblemState state = Entered(1, 1, {{{0.5}, "<=", 2.5}}, {1}, "N");
  BringToCanonicalForm(state);
  EXPECT_EQ(state.TabNext[1][1], 0.5);
}

}  // namespace
