#include "simplex/pivot.h"

#include "base/invariant.h"
#include "simplex/basis.h"

namespace {

// Every right-hand side reads the current table only; a product is formed first, then divided by p, and
// the quotient subtracted last. The key column becomes exactly the unit column of the key row.
void TransformTable(ProblemState& state) {
  const int r = state.KeyRow;
  const int c = state.KeyCol;
  const Real p = state.Tab[r][c];
  for (int i = 1; i <= state.NRows; ++i) {
    if (i == r) {
      state.BNext[i] = state.B[r] / p;
      for (int j = 1; j <= state.NCols; ++j) state.TabNext[i][j] = j == c ? Real(1.0) : state.Tab[r][j] / p;
    } else {
      state.BNext[i] = state.B[i] - (state.Tab[i][c] * state.B[r]) / p;
      for (int j = 1; j <= state.NCols; ++j) {
        state.TabNext[i][j] = j == c ? Real(0.0) : state.Tab[i][j] - (state.Tab[r][j] * state.Tab[i][c]) / p;
      }
    }
  }
}

int ArtificialColumnOf(const ProblemState& state, const VarName& leaving) {
  for (int j = 1; j <= state.NCols; ++j) {
    if (state.ColName[j] == leaving && state.ColMFlag[j] == 1.0 && IsUnitColumn(state, j, state.KeyRow)) {
      return j;
    }
  }
  FailInvariant("the leaving artificial variable has no unit column of its own");
}

void MoveColumnDown(ProblemState& state, int j) {
  state.ColName[j] = state.ColName[j + 1];
  state.ColMFlag[j] = state.ColMFlag[j + 1];
  state.C(j) = state.C(j + 1);
  for (int i = 1; i <= state.NRows; ++i) state.TabNext[i][j] = state.TabNext[i][j + 1];
}

}  // namespace

void Pivot(ProblemState& state) {
  const int r = state.KeyRow;
  const int c = state.KeyCol;
  const VarName leaving = state.BasisName[r];
  const bool artificial = state.MB[r] == 1.0;
  state.BasisName[r] = state.ColName[c];
  state.CBNext[r] = state.C(c);
  state.MBNext[r] = state.ColMFlag[c];
  TransformTable(state);
  if (artificial) DropArtificialColumn(state, leaving);
}

void DropArtificialColumn(ProblemState& state, const VarName& leaving) {
  const int c = ArtificialColumnOf(state, leaving);
  for (int j = c; j < state.NCols; ++j) MoveColumnDown(state, j);
  --state.NCols;
}
