/*
 * Reads the basis off the current table, tying a row's basic variable to a column by its name and
 * by exact unit entries, with no tolerance for rounding.
 */
#include "simplex/basis.h"

bool IsUnitColumn(const ProblemState& state, int j, int r) {
  for (int i = 1; i <= state.NRows; ++i) {
    if (state.Tab[i][j] != (i == r ? 1.0 : 0.0)) return false;
  }
  return true;
}

int BasicColumn(const ProblemState& state, int i) {
  for (int j = 1; j <= state.NCols; ++j) {
    if (state.ColName[j] == state.BasisName[i] && IsUnitColumn(state, j, i)) return j;
  }
  // Columns count from 1, so 0 is free to mean none.
  return 0;
}

bool HasNonzeroArtificial(const ProblemState& state) {
  for (int i = 1; i <= state.NRows; ++i) {
    if (HasArtificialBasic(state, i) && state.B[i] != 0.0) return true;
  }
  return false;
}
