/*
 * Computes the index row and judges from it whether the table is optimal. ComputeIndexRow clears
 * both parts, adds up the rows and takes the objective coefficients off; the optimality checks
 * only read the stored row, so it has to be up to date with the table.
 */
#include "simplex/index_row.h"

namespace {

// Adds row k's contribution B[k]·CB[k] and Tab[k][j]·CB[k] to the part its basic variable belongs to.
void AddRowContribution(ProblemState& state, int k) {
  const bool artificial = HasArtificialBasic(state, k);
  Real& total = artificial ? state.FValM : state.FVal;
  ColArray& sums = artificial ? state.DeltaM : state.Delta;
  Real product = state.B[k];
  product *= state.CB[k];
  total += product;
  for (int j = 1; j <= state.NCols; ++j) {
    product = state.Tab[k][j];
    product *= state.CB[k];
    sums[j] += product;
  }
}

}  // namespace

IndexPair IndexOf(const ProblemState& state, int j) {
  // The pointers lead into `state`: the pair follows later changes to the row and must not outlive
  // the state.
  return {&state.DeltaM[j], &state.Delta[j]};
}

IndexPair IndexPair::Zero() {
  // Static because the pair holds addresses: an automatic variable would be gone before the caller
  // compares.
  static const Real zero;
  return {&zero, &zero};
}

bool Improves(const ProblemState& state, const IndexPair& index) {
  return IsMaximum(state) ? index < IndexPair::Zero() : index > IndexPair::Zero();
}

void ComputeIndexRow(ProblemState& state) {
  state.FVal = 0.0;
  state.FValM = 0.0;
  for (int j = 1; j <= state.NCols; ++j) {
    state.Delta[j] = 0.0;
    state.DeltaM[j] = 0.0;
  }
  for (int k = 1; k <= state.NRows; ++k) AddRowContribution(state, k);
  for (int j = 1; j <= state.NCols; ++j) {
    // An artificial column's cost is a multiple of M and comes off the M part: a basic y1 with
    // entry 1 and cost 1 ends at 1·1 - 1 = 0.
    Real& part = IsArtificialColumn(state, j) ? state.DeltaM[j] : state.Delta[j];
    part = part - state.C(j);
  }
}

bool ViolatesOptimality(const ProblemState& state, int j) {
  return Improves(state, IndexOf(state, j));
}

bool IsOptimal(const ProblemState& state) {
  for (int j = 1; j <= state.NCols; ++j) {
    if (ViolatesOptimality(state, j)) return false;
  }
  return true;
}
