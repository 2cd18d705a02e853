#include "simplex/pivot.h"

#include "base/invariant.h"
#include "model/columns.h"
#include "simplex/basis.h"

namespace {

// next := a - (b × c) / p: the product first, then the quotient, subtracted last. `work` is storage that
// the whole transformation reuses.
void SetEliminated(Real& next, const Real& a, const Real& b, const Real& c, const Real& p, Real& work) {
  work = b;
  work *= c;
  work /= p;
  next = a;
  next -= work;
}

// next := a / p, in the next table's storage.
void SetDivided(Real& next, const Real& a, const Real& p) {
  next = a;
  next /= p;
}

// Every right-hand side reads the current table only. The key column becomes exactly the unit column of
// the key row.
void TransformTable(ProblemState& state) {
  const int r = state.KeyRow;
  const int c = state.KeyCol;
  const Real& p = state.Tab[r][c];
  Real work;
  for (int i = 1; i <= state.NRows; ++i) {
    if (i == r) {
      SetDivided(state.BNext[i], state.B[r], p);
      for (int j = 1; j <= state.NCols; ++j) {
        if (j == c) {
          state.TabNext[i][j] = 1.0;
        } else {
          SetDivided(state.TabNext[i][j], state.Tab[r][j], p);
        }
      }
    } else {
      SetEliminated(state.BNext[i], state.B[i], state.Tab[i][c], state.B[r], p, work);
      for (int j = 1; j <= state.NCols; ++j) {
        if (j == c) {
          state.TabNext[i][j] = 0.0;
        } else {
          SetEliminated(state.TabNext[i][j], state.Tab[i][j], state.Tab[r][j], state.Tab[i][c], p, work);
        }
      }
    }
  }
}

int ArtificialColumnOf(const ProblemState& state, const VarName& leaving) {
  for (int j = 1; j <= state.NCols; ++j) {
    if (state.ColName[j] == leaving && IsArtificialColumn(state, j) && IsUnitColumn(state, j, state.KeyRow)) {
      return j;
    }
  }
  FailInvariant("the leaving artificial variable has no unit column of its own");
}

}  // namespace

void Pivot(ProblemState& state) {
  const int r = state.KeyRow;
  const int c = state.KeyCol;
  const VarName leaving = state.BasisName[r];
  const bool artificial = HasArtificialBasic(state, r);
  state.BasisName[r] = state.ColName[c];
  state.CBNext[r] = state.C(c);
  state.MBNext[r] = state.ColMFlag[c];
  TransformTable(state);
  if (artificial) DropArtificialColumn(state, leaving);
}

void DropArtificialColumn(ProblemState& state, const VarName& leaving) {
  RemoveColumn(state, ArtificialColumnOf(state, leaving), TableGeneration::kNext);
}
