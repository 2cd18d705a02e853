/*
 * Compares the table and index row, byte for byte, with expected listings. One test takes a small
 * problem through the canonical form and first basis and checks it against a stored file; the
 * others fill the state by hand to reach particular fields. FirstDifference returns an empty
 * string when the texts agree, so a failure shows where they part.
 */
#include "report/table_layout.h"

#include <gtest/gtest.h>

#include "base/cp866.h"
#include "model/canonical_form.h"
#include "report/report_file.h"
#include "testing/report_dir.h"

namespace {

// The current table as the first pass builds it from the next table (all values here are clean).
void MakeCurrent(ProblemState& state) {
  // Copies only the rows. Delta, DeltaM and the objective values are not touched, so a test that
  // needs them sets them itself.
  for (int i = 1; i <= state.NRows; ++i) {
    state.B[i] = state.BNext[i];
    state.CB[i] = state.CBNext[i];
    state.MB[i] = state.MBNext[i];
    for (int j = 1; j <= state.NCols; ++j) state.Tab[i][j] = state.TabNext[i][j];
  }
}

std::string Lines(std::initializer_list<const char*> lines) {
  std::string text;
  // The expected lines are written in UTF-8, while the report holds code page 866 with CR LF, so
  // each is converted before the comparison.
  for (const char* line : lines) text += ToCp866(line) + "\r\n";
  return text;
}

class TableLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override { report_.CreateReport(); }
  ScopedReportDir dir_;
  ReportFile report_;
};

TEST_F(TableLayoutTest, FirstTableOfTheExample) {
  // Maximise 3 X1 - X2 subject to X1 + X2 <= 4 and 2 X1 + X2 <= 6.
  ProblemState state;
  state.NRows = 2;
  state.NCols = 2;
  state.Kind = 1;
  SetUpSolve(state);
  state.TabNext[1][1] = 1, state.TabNext[1][2] = 1, state.RowSign[1] = "<=", state.RowAux[1] = 4;
  state.TabNext[2][1] = 2, state.TabNext[2][2] = 1, state.RowSign[2] = "<=", state.RowAux[2] = 6;
  state.C(1) = 3, state.C(2) = -1;
  BringToCanonicalForm(state);
  FindFirstBasis(state);
  MakeCurrent(state);
  // An index row entry is the column weighted by the basic costs, minus its own cost. With basic
  // costs of 0 only the minus remains: X1 gets -3 and X2 gets 1.
  for (int j = 1; j <= state.NCols; ++j) state.Delta[j] = -state.C(j);  // an all-slack basis
  WriteTable(report_, state);
  WriteIndexRow(report_, state);
  const std::string expected = ReadFileBytes(std::string(SOURCE_DIR) + "/testdata/example_first_table.lst");
  // Stops here if the stored listing could not be read, rather than reporting a difference in
  // layout.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(FirstDifference(expected, ReadReport()), "");
}

TEST_F(TableLayoutTest, NamesCostFieldsAndTheMLine) {
  ProblemState state;
  state.NRows = 3;
  state.NCols = 2;
  state.ColName[1] = "X1", state.ColName[2] = "x10";
  // The value -12345.6789 takes 11 characters instead of 10, so the rest of its line moves one
  // place to the right.
  state.BasisName[1] = "y1", state.MB[1] = 1, state.CB[1] = -1, state.B[1] = -12345.6789;
  // A cost of 0 with MB 1 must print as "+M", even though the name is that of an ordinary column.
  state.BasisName[2] = "x10", state.MB[2] = 1, state.CB[2] = 0, state.B[2] = 2;
  // MB just below 1 does not count as artificial here: the row shows its cost as 1.0000.
  state.BasisName[3] = "X1", state.MB[3] = 0.9999999, state.CB[3] = 1, state.B[3] = 3;
  state.Tab[1][1] = 1, state.Tab[2][2] = 1, state.Tab[3][1] = 0.5;
  // -0.00003 rounds to zero at four decimals but keeps its sign, hence the expected -0.0000.
  state.FVal = 3, state.Delta[1] = -0.00003, state.Delta[2] = 4;
  state.FValM = -12345.6789, state.DeltaM[1] = 0, state.DeltaM[2] = 1;
  WriteTable(report_, state);
  WriteIndexRow(report_, state);
  EXPECT_EQ(FirstDifference(Lines({
                                "     C      Б        H            X1          x10         ",
                                "-M          y1  -12345.6789      1.0000      0.0000  ",
                                "+M          x10     2.0000      0.0000      1.0000  ",
                                "    1.0000  X1      3.0000      0.5000      0.0000  ",
                                "                    3.0000     -0.0000      4.0000  ",
                                "     M          -12345.6789      0.0000      1.0000  ",
                            }),
                            ReadReport()),
            "");
}

TEST_F(TableLayoutTest, AnArtificialColumnAloneAlsoGetsTheMLine) {
  ProblemState state;
  // With no rows there is no basic variable, so only the column's flag can bring out the M line.
  state.NRows = 0;
  state.NCols = 1;
  state.ColName[1] = "y1", state.ColMFlag[1] = 1;
  state.FValM = 2, state.DeltaM[1] = -1;
  WriteIndexRow(report_, state);
  EXPECT_EQ(ReadReport(),
            Lines({"                    0.0000      0.0000  ", "     M              2.0000     -1.0000  "}));
  // Empties the report, so the second comparison sees only what is written after the flag is
  // cleared. FValM and DeltaM keep their values, yet their line must disappear.
  report_.CreateReport();
  state.ColMFlag[1] = 0;
  WriteIndexRow(report_, state);
  EXPECT_EQ(ReadReport(), Lines({"                    0.0000      0.0000  "}));
}

}  // namespace
