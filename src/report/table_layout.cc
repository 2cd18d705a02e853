#include "report/table_layout.h"

#include "report/report_file.h"

namespace {

void WriteCostField(const ProblemState& state, int i) {
  if (state.MB[i] == 1.0) {
    WriteText(state.CB[i] < 0.0 ? "-M          " : "+M          ");
  } else {
    WriteNumber(state.CB[i]);
  }
}

bool HasArtificial(const ProblemState& state) {
  for (int j = 1; j <= state.NCols; ++j) {
    if (state.ColMFlag[j] == 1.0) return true;
  }
  for (int i = 1; i <= state.NRows; ++i) {
    if (state.MB[i] == 1.0) return true;
  }
  return false;
}

void WriteValueLine(std::string_view lead, const Real& total, const ColArray& values, int columns) {
  WriteText(lead);
  WriteNumber(total);
  for (int j = 1; j <= columns; ++j) WriteNumber(values[j]);
  WriteLineEnd();
}

// A name, with one space after a name of exactly 2 characters, so that every name takes 3.
void WriteName(const VarName& name) {
  WriteText(name.view());
  if (name.size() == 2) WriteText(" ");
}

}  // namespace

void WriteTable(const ProblemState& state) {
  WriteText("     C      Б        H            ");
  for (int j = 1; j <= state.NCols; ++j) {
    WriteName(state.ColName[j]);
    WriteText("         ");
  }
  WriteLineEnd();
  for (int i = 1; i <= state.NRows; ++i) {
    WriteCostField(state, i);
    WriteName(state.BasisName[i]);
    WriteText(" ");
    WriteNumber(state.B[i]);
    for (int j = 1; j <= state.NCols; ++j) WriteNumber(state.Tab[i][j]);
    WriteLineEnd();
  }
}

void WriteIndexRow(const ProblemState& state) {
  WriteValueLine("                ", state.FVal, state.Delta, state.NCols);
  if (HasArtificial(state)) WriteValueLine("     M          ", state.FValM, state.DeltaM, state.NCols);
}
