/*
 * Derives the NonInteger flag from the current table by exact wholeness, without a tolerance;
 * WantsCutRow only reads the flag, so TestIntegrality has to run first on the same optimum.
 */
#include "integer/integrality.h"

namespace {

bool BasicColumnIsFractional(const ProblemState& state, int i) {
  bool fractional = false;
  for (int j = 1; j <= state.NCols; ++j) {
    // The basis is kept by name, so the column is looked up by name; without a match the result
    // stays false.
    if (!(state.ColName[j] == state.BasisName[i])) continue;
    for (int k = 1; k <= state.NRows; ++k) {
      if (!IsWhole(state.Tab[k][j])) fractional = true;
    }
  }
  return fractional;
}

}  // namespace

void TestIntegrality(ProblemState& state) {
  state.NonInteger = 0.0;
  for (int i = 1; i <= state.NRows; ++i) {
    if (!IsWhole(state.B[i]) || BasicColumnIsFractional(state, i)) state.NonInteger = 1.0;
  }
}

bool WantsCutRow(const ProblemState& state) {
  return state.IntAnswer == VarName("Y") && state.NonInteger == 1.0;
}
