/*
 * Builds a cut in two steps that share the new last row: AddCutRow reads the current B and Tab and
 * writes row NRows + 1 of the next table, then HookUpCutRow relies on that row's sign to add its
 * columns.
 */
#include "integer/cutting_row.h"

#include "model/canonical_form.h"

namespace {

// The source row s: the largest fractional part of a free term, the last of equals.
int ChooseSourceRow(const ProblemState& state) {
  int s = 1;
  Real best = Frac(state.B[1]);
  for (int k = 2; k <= state.NRows; ++k) {
    const Real f = Frac(state.B[k]);
    if (f >= best) {
      best = f;
      s = k;
    }
  }
  return s;
}

}  // namespace

bool CutRowFits(const ProblemState& state) {
  return state.NRows + 1 <= kMaxRows && state.NCols + 2 <= kMaxCols;
}

void AddCutRow(ProblemState& state) {
  state.KeyRow = static_cast<std::int16_t>(ChooseSourceRow(state));
  const int s = state.KeyRow;
  const int n = ++state.NRows;
  state.BNext[n] = Frac(state.B[s]);
  // Floor rounds down, so a negative entry also lands in [0, 1): -0.5 gives -0.5 - (-1) = 0.5.
  for (int j = 1; j <= state.NCols; ++j) state.TabNext[n][j] = state.Tab[s][j] - Floor(state.Tab[s][j]);
  state.RowSign[n] = ">=";
}

void HookUpCutRow(ProblemState& state) {
  const int n = state.NRows;
  state.NOrig = state.NCols;
  state.NextArtNo = 1;
  AddRowColumns(state, n);
  // AddRowColumns appends the slack before the artificial, so column NCols is now the artificial.
  state.BasisName[n] = state.ColName[state.NCols];
  state.MBNext[n] = state.ColMFlag[state.NCols];
  state.CBNext[n] = state.C(state.NCols);
}
