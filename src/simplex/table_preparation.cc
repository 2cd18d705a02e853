#include "simplex/table_preparation.h"

Real ZeroCleaned(Real v) {
  return Int(v * 10000.0) == 0.0 ? Real(0.0) : v;
}

void PrepareCurrentTable(ProblemState& state) {
  for (int i = 1; i <= state.NRows; ++i) {
    state.B[i] = ZeroCleaned(state.BNext[i]);
    state.CB[i] = state.CBNext[i];
    state.MB[i] = state.MBNext[i];
    for (int j = 1; j <= state.NCols; ++j) state.Tab[i][j] = ZeroCleaned(state.TabNext[i][j]);
  }
}
