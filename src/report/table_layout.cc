/*
 * Lays out the simplex table and its index row from fields of matching width, using the problem
 * state without changing it. A usual number takes 12 characters, 10 for the value and 2 spaces,
 * and the other fields are padded to keep the columns in line. Rows and columns are counted from
 * 1.
 */
#include "report/table_layout.h"

#include "report/report_writer.h"

namespace {

void WriteCostField(ReportWriter& report, const ProblemState& state, int i) {
  if (HasArtificialBasic(state, i)) {
    // Both texts are 12 characters long, as a number field is. Only a negative cost gives "-M"; a
    // cost of 0 gives "+M".
    report.WriteText(state.CB[i] < 0.0 ? "-M          " : "+M          ");
  } else {
    report.WriteNumber(state.CB[i]);
  }
}

bool HasArtificial(const ProblemState& state) {
  for (int j = 1; j <= state.NCols; ++j) {
    if (IsArtificialColumn(state, j)) return true;
  }
  for (int i = 1; i <= state.NRows; ++i) {
    if (HasArtificialBasic(state, i)) return true;
  }
  return false;
}

// The lead must be 16 characters, the cost (12), name (3) and space (1) of a row, so that total
// falls under the free terms.
void WriteValueLine(ReportWriter& report, std::string_view lead, const Real& total, const ColArray& values,
                    int columns) {
  report.WriteText(lead);
  report.WriteNumber(total);
  for (int j = 1; j <= columns; ++j) report.WriteNumber(values[j]);
  report.WriteLineEnd();
}

// A name, with one space after a name of exactly 2 characters, so that every name takes 3.
void WriteName(ReportWriter& report, const VarName& name) {
  report.WriteText(name.view());
  if (name.size() == 2) report.WriteText(" ");
}

}  // namespace

void WriteTable(ReportWriter& report, const ProblemState& state) {
  report.WriteText("     C      Б        H            ");
  for (int j = 1; j <= state.NCols; ++j) {
    WriteName(report, state.ColName[j]);
    // These 9 spaces and the name's 3 match one 12-character coefficient field.
    report.WriteText("         ");
  }
  report.WriteLineEnd();
  for (int i = 1; i <= state.NRows; ++i) {
    WriteCostField(report, state, i);
    WriteName(report, state.BasisName[i]);
    report.WriteText(" ");
    report.WriteNumber(state.B[i]);
    for (int j = 1; j <= state.NCols; ++j) report.WriteNumber(state.Tab[i][j]);
    report.WriteLineEnd();
  }
}

void WriteIndexRow(ReportWriter& report, const ProblemState& state) {
  WriteValueLine(report, "                ", state.FVal, state.Delta, state.NCols);
  if (HasArtificial(state))
    WriteValueLine(report, "     M          ", state.FValM, state.DeltaM, state.NCols);
}
