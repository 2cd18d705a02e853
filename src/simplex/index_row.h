#pragma once

#include <compare>

#include "model/problem_state.h"

// An index value m·M + v with M larger than any number. Its M part is counted as 0 when |m| <= Eps, so
// that a rounding residue of M never outweighs a real plain part; pairs then compare lexicographically.
struct IndexPair {
  Real m;
  Real v;
  friend auto operator<=>(const IndexPair&, const IndexPair&) = default;
};

// The tables are solved for a maximum (Kind 1), else for a minimum.
bool IsMaximum(const ProblemState& state);

// The index value of column j, with its M part counted as above.
IndexPair IndexOf(const ProblemState& state, int j);

// The index row in two parts, the coefficient of M (FValM, DeltaM) and the plain number (FVal, Delta):
// rows with an artificial basic variable add to the M part, the others to the plain part; after each row
// both parts are zeroed below Eps; the objective coefficient of column j is taken off last.
void ComputeIndexRow(ProblemState& state);

// Column j's index value still improves the objective: beyond Eps on the wrong side (M part first).
bool ViolatesOptimality(const ProblemState& state, int j);

// No column violates.
bool IsOptimal(const ProblemState& state);
