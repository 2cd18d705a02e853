#include "integer/integrality.h"

namespace {

// x itself, or its nearest whole number when that lies closer than Eps.
Real SnappedToWhole(Real x, Real eps) {
  const Real whole = Round(x);
  return Abs(whole - x) < eps ? whole : x;
}

bool FreeTermIsFractional(Real b) {
  return Int(Frac(b) * 10000.0) != 0.0;
}

bool BasicColumnIsFractional(const ProblemState& state, int i) {
  bool fractional = false;
  for (int j = 1; j <= state.NCols; ++j) {
    if (!(state.ColName[j] == state.BasisName[i])) continue;
    for (int k = 1; k <= state.NRows; ++k) {
      if (Abs(Frac(state.Tab[k][j])) >= state.Eps) fractional = true;
    }
  }
  return fractional;
}

}  // namespace

void RoundNearIntegers(ProblemState& state) {
  for (int i = 1; i <= state.NRows; ++i) {
    state.B[i] = SnappedToWhole(state.B[i], state.Eps);
    for (int j = 1; j <= state.NCols; ++j) state.Tab[i][j] = SnappedToWhole(state.Tab[i][j], state.Eps);
  }
}

void TestIntegrality(ProblemState& state) {
  state.NonInteger = 0.0;
  for (int i = 1; i <= state.NRows; ++i) {
    if (FreeTermIsFractional(state.B[i]) || BasicColumnIsFractional(state, i)) state.NonInteger = 1.0;
  }
}

bool WantsCutRow(const ProblemState& state) {
  return state.IntAnswer == VarName("Y") && state.NonInteger == 1.0;
}
