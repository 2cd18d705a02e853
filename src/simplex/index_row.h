#pragma once

#include <compare>

#include "model/problem_state.h"

// An index value m·M + v with M larger than any number: pairs compare lexicographically, M part first.
// The pair points at its two parts, which stay where they are.
struct IndexPair {
  const Real* m;
  const Real* v;
  static IndexPair Zero();
  friend std::strong_ordering operator<=>(const IndexPair& a, const IndexPair& b) {
    const std::strong_ordering by_m = *a.m <=> *b.m;
    return by_m != 0 ? by_m : *a.v <=> *b.v;
  }
  friend bool operator==(const IndexPair& a, const IndexPair& b) { return (a <=> b) == 0; }
};

// The index value of column j.
IndexPair IndexOf(const ProblemState& state, int j);

// The index value still improves the objective: above (0, 0) for a minimum, below it for a maximum.
bool Improves(const ProblemState& state, const IndexPair& index);

// The index row in two parts, the coefficient of M (FValM, DeltaM) and the plain number (FVal, Delta):
// rows with an artificial basic variable add to the M part, the others to the plain part; the objective
// coefficient of column j is taken off last.
void ComputeIndexRow(ProblemState& state);

// Column j's index value still improves the objective.
bool ViolatesOptimality(const ProblemState& state, int j);

// No column violates.
bool IsOptimal(const ProblemState& state);
