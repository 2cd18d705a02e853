#include "simplex/key_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/cp866.h"
#include "report/listing_report.h"
#include "report/report_file.h"
#include "simplex/table_fixture.h"
#include "testing/report_dir.h"

namespace {

struct KeyColumnCase {
  int kind;
  std::vector<const char*> names;
  std::vector<double> plain;
  std::vector<double> m_parts;
  KeyRule rule;
  int key_col;
};

ProblemState WithIndexRow(const KeyColumnCase& c) {
  ProblemState state = FixtureTable(c.kind, {}, {});
  for (std::size_t n = 0; n < c.names.size(); ++n) {
    const int j = ++state.NCols;
    state.ColName[j] = c.names[n];
    state.ColMFlag[j] = c.names[n][0] == 'y' ? 1.0 : 0.0;
    state.Delta[j] = c.plain[n];
    state.DeltaM[j] = n < c.m_parts.size() ? c.m_parts[n] : 0.0;
  }
  return state;
}

TEST(ChooseKeyColumnTest, CandidateWithTheGreatestIndexValueTheLastOfEquals) {
  const KeyRule usual = KeyRule::kUsual, bland = KeyRule::kBland;
  const KeyColumnCase kCases[] = {
      // A maximum takes the negative value nearest to 0.
      {1, {"X1", "X2", "x3", "x4"}, {-3, -1, 0, 0}, {}, usual, 2},
      {1, {"X1", "X2", "x3"}, {-1, -1, 0}, {}, usual, 2},
      {2, {"X1", "X2", "x3", "x4"}, {3, 5, 5, 0}, {}, usual, 3},
      // Only an artificial column is positive: no candidate, KeyCol stays 1.
      {2, {"X1", "y1"}, {-1, 4}, {}, usual, 1},
      // The M part decides first, the plain part among equal M parts.
      {2, {"X1", "X2", "x3", "y1"}, {-2, -3, 0, 0}, {1, 1, -1, 0}, usual, 1},
      {2, {"X1", "X2"}, {50, -100}, {0, 0.5}, usual, 2},
      {2, {"X1", "X2"}, {50, -100}, {0, 0.00001}, usual, 2},  // however small the M part
      {1, {"X1", "X2", "X3"}, {-100, 3, 7}, {-1, -0.5, -0.5}, usual, 3},
      // A maximum takes the pair nearest below (0, 0): a plain number before any multiple of -M.
      {1, {"X1", "X2", "X3"}, {-100, 3, 7}, {0, -0.5, -0.5}, usual, 1},
      // Bland's rule: the lowest-numbered candidate.
      {2, {"X1", "X2", "x3", "x4"}, {3, 5, 5, 0}, {}, bland, 1},
      {1, {"X1", "X2", "x3"}, {0, -3, -1}, {}, bland, 2},
      {2, {"y1", "X2", "x3"}, {9, 0, 1}, {}, bland, 3},
  };
  for (const KeyColumnCase& c : kCases) {
    ProblemState state = WithIndexRow(c);
    ChooseKeyColumn(state, c.rule);
    EXPECT_EQ(state.KeyCol, c.key_col) << "case with key column " << c.key_col;
  }
}

TEST(ChooseKeyColumnTest, DantzigTakesTheCandidateOfTheLargestMagnitudeTheFirstOfEquals) {
  const KeyRule dantzig = KeyRule::kDantzig;
  const KeyColumnCase kCases[] = {
      // A maximum takes the most negative value, a minimum the largest positive one.
      {1, {"X1", "X2", "x3", "x4"}, {-1, -3, 0, 0}, {}, dantzig, 2},
      {1, {"X1", "X2", "x3", "x4"}, {-3, -1, 0, 0}, {}, dantzig, 1},
      {2, {"X1", "X2", "x3", "x4"}, {3, 5, 4, 0}, {}, dantzig, 2},
      // A positive value is no candidate for a maximum, a negative one none for a minimum.
      {1, {"X1", "X2", "x3"}, {9, -2, -1}, {}, dantzig, 2},
      {2, {"X1", "X2", "x3"}, {-9, 1, 2}, {}, dantzig, 3},
      // Ties go to the lowest-numbered column.
      {1, {"X1", "X2", "x3"}, {-1, -3, -3}, {}, dantzig, 2},
      {2, {"X1", "X2", "x3", "x4"}, {3, 5, 5, 0}, {}, dantzig, 2},
      // An artificial column is skipped however large its value.
      {1, {"X1", "y1", "x2"}, {-1, -8, -2}, {}, dantzig, 3},
      {2, {"y1", "X1", "x2"}, {9, 1, 0}, {}, dantzig, 2},
      // The M part decides first, however small, the plain part among equal M parts.
      {2, {"X1", "X2", "x3"}, {50, -100, 70}, {0, 0.00001, 0}, dantzig, 2},
      {2, {"X1", "X2", "x3"}, {50, -100, 70}, {1, 1, 1}, dantzig, 3},
      {1, {"X1", "X2", "X3"}, {-100, 3, 7}, {-0.5, -1, -1}, dantzig, 2},
      {1, {"X1", "X2", "X3"}, {-100, -3, -7}, {0, 0, -0.5}, dantzig, 3},
      // A plain part that improves does not make a worse M part a candidate.
      {1, {"X1", "X2"}, {-100, -1}, {0.5, 0}, dantzig, 2},
  };
  for (const KeyColumnCase& c : kCases) {
    ProblemState state = WithIndexRow(c);
    ChooseKeyColumn(state, c.rule);
    EXPECT_EQ(state.KeyCol, c.key_col) << "case with key column " << c.key_col;
    EXPECT_EQ(state.KeyDelta, state.Delta[c.key_col]) << "case with key column " << c.key_col;
    EXPECT_EQ(state.KeyDeltaM, state.DeltaM[c.key_col]) << "case with key column " << c.key_col;
  }
}

// Without a candidate every rule leaves the same KeyCol and KeyDelta, so that the run ends the same way.
TEST(ChooseKeyColumnTest, WithoutCandidateEveryRuleLeavesTheSameKeyDelta) {
  for (const KeyRule rule : {KeyRule::kUsual, KeyRule::kDantzig, KeyRule::kBland}) {
    ProblemState maximum = WithIndexRow({1, {"X1", "y1", "x2"}, {0, -2, 1}, {0, -1, 0}, rule, 1});
    ChooseKeyColumn(maximum, rule);
    EXPECT_EQ(maximum.KeyCol, 1);
    EXPECT_EQ(maximum.KeyDeltaM, -1.0);
    EXPECT_EQ(maximum.KeyDelta, -2.0);
    ProblemState minimum = WithIndexRow({2, {"X1", "y1"}, {-1, 4}, {0, 1}, rule, 1});
    ChooseKeyColumn(minimum, rule);
    EXPECT_EQ(minimum.KeyCol, 1);
    EXPECT_EQ(minimum.KeyDeltaM, 0.0);
    EXPECT_EQ(minimum.KeyDelta, 0.0);
  }
}

TEST(ChooseKeyColumnTest, WithoutCandidateAMaximumKeepsTheSmallestIndexValue) {
  ProblemState state = WithIndexRow({1, {"X1", "y1"}, {0, -2}, {0, -1}, KeyRule::kUsual, 1});
  ChooseKeyColumn(state, KeyRule::kUsual);
  EXPECT_EQ(state.KeyCol, 1);
  EXPECT_EQ(state.KeyDeltaM, -1.0);
  EXPECT_EQ(state.KeyDelta, -2.0);
}

TEST(CountTiesTest, ColumnsWithAnEqualIndexValueInBothParts) {
  ProblemState state = WithIndexRow(
      {2, {"X1", "X2", "X3", "X4"}, {5, 5.000009, 5, 5.00002}, {1, 1, 1.5, 1}, KeyRule::kUsual, 0});
  ChooseKeyColumn(state, KeyRule::kUsual);
  CountTies(state);
  EXPECT_EQ(state.KeyCol, 3);
  EXPECT_EQ(state.Ties, 1);
  state.KeyDeltaM = 1.0;
  state.KeyDelta = 5.0;
  CountTies(state);
  EXPECT_EQ(state.Ties, 1);  // X1 only; X2 differs by 0.000009, X3 in the M part, X4 by 0.00002
  state.Delta[2] = 5.0;
  CountTies(state);
  EXPECT_EQ(state.Ties, 2);
}

// One key column, its entries and free terms row by row; 0 marks a row without positive entry.
struct KeyRowCase {
  std::vector<double> b;
  std::vector<double> entries;
  KeyRule rule;
  int key_row;
};

TEST(ChooseKeyRowTest, SmallestRatioWithTheSpecifiedTies) {
  const KeyRule usual = KeyRule::kUsual, dantzig = KeyRule::kDantzig, bland = KeyRule::kBland;
  const KeyRowCase kCases[] = {
      {{2, 2, 5}, {1, 1, 1}, usual, 1},
      {{5, 2, 2}, {1, 1, 1}, usual, 3},
      {{4, 1, 3}, {1, 0, 1}, usual, 3},
      {{3, 0, 0}, {1, 1, 1}, usual, 3},
      {{0, 0, 3}, {1, 1, 1}, usual, 1},
      {{8, 9}, {2, -1}, usual, 1},
      // Dantzig's rule chooses only the column: its key row is the usual one.
      {{2, 2, 5}, {1, 1, 1}, dantzig, 1},
      {{5, 2, 2}, {1, 1, 1}, dantzig, 3},
      // Bland's rule: among equal ratios the row whose basic variable stands in the lowest column.
      {{2, 2, 5}, {1, 1, 1}, bland, 2},
      {{0, 0, 3}, {1, 1, 1}, bland, 2},
      {{5, 2, 2}, {1, 1, 1}, bland, 3},
      {{6, 4}, {3, 1}, bland, 1},
      {{1, 4}, {0, 2}, bland, 2},  // a zero entry gives no ratio
  };
  for (const KeyRowCase& c : kCases) {
    // Row i's basic variable is the slack in column n + 2 - i: a later row's stands in a lower column.
    ProblemState state = FixtureTable(2, {}, {});
    const int n = static_cast<int>(c.b.size());
    state.NCols = static_cast<std::int16_t>(n + 1);
    state.ColName[1] = "X1";
    for (int i = 1; i <= n; ++i) {
      state.NRows = static_cast<std::int16_t>(i);
      state.ColName[n + 2 - i] = "x" + std::to_string(n + 2 - i);
      state.BasisName[i] = state.ColName[n + 2 - i];
      state.B[i] = c.b[i - 1];
      state.Tab[i][1] = c.entries[i - 1];
      state.Tab[i][n + 2 - i] = 1.0;
    }
    state.KeyCol = 1;
    ComputeRatios(state);
    ChooseKeyRow(state, c.rule);
    EXPECT_EQ(state.KeyRow, c.key_row) << "case with key row " << c.key_row;
  }
}

TEST(ChooseKeyRowTest, BlandsRuleKeepsAnEarlierRowWhoseBasicVariableStandsInALowerColumn) {
  // Equal ratios 2 and 2: x2 (column 2) leaves before x3 (column 3), though its row comes first.
  ProblemState state =
      FixtureTable(2, {{"X1"}, {"x2"}, {"x3"}}, {{"x2", 2, {1, 1, 0}}, {"x3", 2, {1, 0, 1}}});
  state.KeyCol = 1;
  ComputeRatios(state);
  ChooseKeyRow(state, KeyRule::kBland);
  EXPECT_EQ(state.KeyRow, 1);
}

TEST(ChooseKeyRowTest, ARowWhoseBasicVariableEntersIsPassedOver) {
  ProblemState state = FixtureTable(2, {{"X1"}, {"x2"}, {"x3"}},
                                    {{"x2", 1, {1, 1, 0}}, {"X1", 0, {1, 0, 0}}, {"x3", 4, {1, 0, 1}}});
  state.KeyCol = 1;
  ComputeRatios(state);
  ChooseKeyRow(state, KeyRule::kUsual);
  EXPECT_EQ(state.KeyRow, 1);
}

class KeyElementTest : public ::testing::Test {
 protected:
  void SetUp() override { report_.CreateReport(); }
  static std::string Report() { return Cp866ToUtf8(ReadReport()); }
  ScopedReportDir dir_;
  ReportFile report_;
  ListingReport listing_{report_};
};

TEST_F(KeyElementTest, TheKeyLine) {
  ProblemState state = FixtureTable(1, {{"X1", 3}, {"X2", -1}, {"x3"}, {"x4"}},
                                    {{"x3", 4, {1, 1, 1, 0}}, {"x4", 6, {2, 1, 0, 1}}});
  SetIndexRow(state, {-3, 1, 0, 0});
  EXPECT_EQ(ChooseKeyElement(state, listing_, KeyRule::kUsual), std::nullopt);
  EXPECT_EQ(Report(), "Ключевой столбец: 1  Ключевая строка: 2  \r\n");
}

TEST_F(KeyElementTest, NoPositiveEntryEndsTheRunWithoutKeyRow) {
  ProblemState state = FixtureTable(1, {{"X1", 1}, {"X2"}, {"x3"}}, {{"x3", 2, {-1, 1, 1}}});
  SetIndexRow(state, {-1, 0, 0});
  EXPECT_EQ(ChooseKeyElement(state, listing_, KeyRule::kUsual), MethodOutcome::kNoKeyRow);
  EXPECT_EQ(Report(), "Ключевой столбец: 1  \r\nРЕШЕНИЙ НЕТ т.к. невозможно определить ключевую строку\r\n");
}

TEST_F(KeyElementTest, NoTiesEndsTheRunWithoutKeyRow) {
  // A minimum whose only positive index value belongs to an artificial column, and no column near 0.
  ProblemState state = FixtureTable(2, {{"X1"}, {"y1", 1}}, {{"y1", 0, {1, 1}}});
  SetIndexRow(state, {-1, 3});
  EXPECT_EQ(ChooseKeyElement(state, listing_, KeyRule::kUsual), MethodOutcome::kNoKeyRow);
  EXPECT_EQ(state.Ties, 0);
}

TEST_F(KeyElementTest, NoKeyRowWithAPositiveArtificialAndAnOptimalMPartIsInconsistent) {
  ProblemState state = FixtureTable(2, {{"X1", -1}, {"X2"}, {"x3"}, {"x4"}, {"y1", 1}},
                                    {{"y1", 0.5, {0, 0, -1, -1, 1}}, {"X2", 0.5, {0, 1, 0, 1, 0}}});
  SetIndexRow(state, {1, 0, 0, 0, 0}, {0, 0, -1, -1, 0});
  EXPECT_EQ(ChooseKeyElement(state, listing_, KeyRule::kUsual), MethodOutcome::kInconsistent);
  EXPECT_EQ(Report(), "Ключевой столбец: 1  \r\nРЕШЕНИЙ НЕТ т.к. система ограничений несовместна\r\n");
}

TEST_F(KeyElementTest, TheEnteringVariableAlreadyBasicEndsTheRunAfterTheKeyLine) {
  ProblemState state = FixtureTable(1, {{"X1", 0.000001}, {"X2", 1}, {"x3"}, {"x4"}},
                                    {{"X1", 1, {1, 0, 1, 0}}, {"x4", 1, {0, 1, 0, 1}}});
  SetIndexRow(state, {-0.000001, -1, 0, 0});
  EXPECT_EQ(ChooseKeyElement(state, listing_, KeyRule::kUsual), MethodOutcome::kBasisConflict);
  EXPECT_EQ(Report(),
            "Ключевой столбец: 1  Ключевая строка: 1  \r\nРЕШЕНИЙ НЕТ т.к. в базисном столбце уже есть \r\n"
            "такая переменная.\r\n");
}

}  // namespace
