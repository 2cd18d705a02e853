/*
 * Swaps columns of the problem state field by field, and removes one by swapping it to the end and
 * lowering NCols.
 */
#include "model/columns.h"

#include <utility>

void ExchangeColumns(ProblemState& state, int a, int b, TableGeneration generation) {
  std::swap(state.ColName[a], state.ColName[b]);
  std::swap(state.ColMFlag[a], state.ColMFlag[b]);
  std::swap(state.Delta[a], state.Delta[b]);
  std::swap(state.DeltaM[a], state.DeltaM[b]);
  std::swap(state.C(a), state.C(b));
  Table& table = generation == TableGeneration::kNext ? state.TabNext : state.Tab;
  for (int i = 1; i <= state.NRows; ++i) std::swap(table[i][a], table[i][b]);
}

// The removed column ends past the last one, where nothing reads it.
void RemoveColumn(ProblemState& state, int c, TableGeneration generation) {
  // Neighbour swaps keep the others in order: removing column 2 of 1, 2, 3, 4 gives 1, 3, 4, 2.
  for (int j = c; j < state.NCols; ++j) ExchangeColumns(state, j, j + 1, generation);
  --state.NCols;
}
