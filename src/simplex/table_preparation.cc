/*
 * Assigns row by row up to NRows and NCols; entries beyond those counts keep their old values.
 */
#include "simplex/table_preparation.h"

void PrepareCurrentTable(ProblemState& state) {
  for (int i = 1; i <= state.NRows; ++i) {
    state.B[i] = state.BNext[i];
    state.CB[i] = state.CBNext[i];
    state.MB[i] = state.MBNext[i];
    for (int j = 1; j <= state.NCols; ++j) state.Tab[i][j] = state.TabNext[i][j];
  }
}
