#include "simplex/key_choice.h"

#include "simplex/basis.h"
#include "simplex/index_row.h"

namespace {

// KeyDelta without a candidate, where the search for the usual rule's greatest value starts: for a maximum
// the smallest index value of all columns, artificial ones included, or 0 if none is below it; for a
// minimum 0.
IndexPair StartingKeyDelta(const ProblemState& state) {
  IndexPair key = IndexPair::Zero();
  if (!IsMaximum(state)) return key;
  for (int j = 1; j <= state.NCols; ++j) {
    const IndexPair index = IndexOf(state, j);
    if (index < key) key = index;
  }
  return key;
}

// No column outside the artificial ones could still improve the M part.
bool MPartIsOptimal(const ProblemState& state) {
  for (int j = 1; j <= state.NCols; ++j) {
    if (IsArtificialColumn(state, j)) continue;
    const Real& m = *IndexOf(state, j).m;
    if (IsMaximum(state) ? m < 0.0 : m > 0.0) return false;
  }
  return true;
}

// The last row with a positive key-column entry starts the search, its ratio whatever its sign.
int LastPositiveRow(const ProblemState& state) {
  int last = 0;
  for (int i = 1; i <= state.NRows; ++i) {
    if (state.Tab[i][state.KeyCol] > 0.0) last = i;
  }
  return last;
}

// The smallest non-negative ratio; among equals the starting row if it is one of them, else the first.
void ChooseUsualKeyRow(ProblemState& state) {
  state.KeyRow = static_cast<std::int16_t>(LastPositiveRow(state));
  Real smallest = state.RowAux[state.KeyRow];
  for (int i = 1; i <= state.NRows; ++i) {
    const Real ratio = state.RowAux[i];
    if (ratio >= 0.0 && ratio < smallest && !(state.BasisName[i] == state.ColName[state.KeyCol])) {
      state.KeyRow = static_cast<std::int16_t>(i);
      smallest = ratio;
    }
  }
}

// Among the rows with a positive entry: the smallest ratio, then the lowest column of the basic variable.
void ChooseBlandKeyRow(ProblemState& state) {
  int best = 0;
  int best_column = 0;
  for (int i = 1; i <= state.NRows; ++i) {
    if (!(state.Tab[i][state.KeyCol] > 0.0)) continue;
    const int column = BasicColumn(state, i);
    if (best == 0 || state.RowAux[i] < state.RowAux[best] ||
        (state.RowAux[i] == state.RowAux[best] && column < best_column)) {
      best = i;
      best_column = column;
    }
  }
  state.KeyRow = static_cast<std::int16_t>(best);
}

// A column that may enter: not artificial, its index value still improving the objective.
bool IsCandidate(const ProblemState& state, int j) {
  return !IsArtificialColumn(state, j) && Improves(state, IndexOf(state, j));
}

// The usual rule: the candidate with the greatest index value, the last of equals; 0 when there is none.
int GreatestCandidate(const ProblemState& state) {
  int greatest = 0;
  for (int j = 1; j <= state.NCols; ++j) {
    if (IsCandidate(state, j) && (greatest == 0 || IndexOf(state, j) >= IndexOf(state, greatest)))
      greatest = j;
  }
  return greatest;
}

// Dantzig's rule: the candidate whose index value lies farthest from 0 (the smallest for a maximum, the
// greatest for a minimum), the first of equals; 0 when there is none.
int SteepestCandidate(const ProblemState& state) {
  int steepest = 0;
  for (int j = 1; j <= state.NCols; ++j) {
    if (!IsCandidate(state, j)) continue;
    const IndexPair index = IndexOf(state, j);
    if (steepest == 0 ||
        (IsMaximum(state) ? index < IndexOf(state, steepest) : index > IndexOf(state, steepest)))
      steepest = j;
  }
  return steepest;
}

// Bland's rule: the lowest-numbered candidate; 0 when there is none.
int LowestCandidate(const ProblemState& state) {
  for (int j = 1; j <= state.NCols; ++j) {
    if (IsCandidate(state, j)) return j;
  }
  return 0;
}

int KeyCandidate(const ProblemState& state, KeyRule rule) {
  switch (rule) {
    case KeyRule::kUsual:
      return GreatestCandidate(state);
    case KeyRule::kDantzig:
      return SteepestCandidate(state);
    case KeyRule::kBland:
      return LowestCandidate(state);
  }
  return 0;
}

bool EnteringVariableIsBasic(const ProblemState& state) {
  for (int i = 1; i <= state.NRows; ++i) {
    if (state.BasisName[i] == state.ColName[state.KeyCol]) return true;
  }
  return false;
}

}  // namespace

// Without a candidate KeyCol is 1 and KeyDelta the starting value, which the tie count then looks for.
void ChooseKeyColumn(ProblemState& state, KeyRule rule) {
  const int candidate = KeyCandidate(state, rule);
  state.KeyCol = static_cast<std::int16_t>(candidate != 0 ? candidate : 1);
  const IndexPair key = candidate != 0 ? IndexOf(state, candidate) : StartingKeyDelta(state);
  state.KeyDeltaM = *key.m;
  state.KeyDelta = *key.v;
}

void CountTies(ProblemState& state) {
  state.Ties = 0;
  for (int j = 1; j <= state.NCols; ++j) {
    if (IndexOf(state, j) == IndexPair{&state.KeyDeltaM, &state.KeyDelta}) ++state.Ties;
  }
}

int ComputeRatios(ProblemState& state) {
  int non_positive = 0;
  for (int i = 1; i <= state.NRows; ++i) {
    const Real entry = state.Tab[i][state.KeyCol];
    if (entry > 0.0) {
      state.RowAux[i] = state.B[i] / entry;
    } else {
      state.RowAux[i] = -1.0;
      ++non_positive;
    }
  }
  return non_positive;
}

void ChooseKeyRow(ProblemState& state, KeyRule rule) {
  if (rule == KeyRule::kBland) {
    ChooseBlandKeyRow(state);
  } else {
    ChooseUsualKeyRow(state);
  }
}

std::optional<MethodOutcome> ChooseKeyElement(ProblemState& state, MethodEvents& events, KeyRule rule) {
  ChooseKeyColumn(state, rule);
  // The tie count and the ratios come before the key column is told, so that an arithmetic failure in
  // them leaves the report with complete lines.
  CountTies(state);
  const int non_positive = ComputeRatios(state);
  events.KeyColumn(state, rule);
  if (state.Ties == 0 || non_positive == state.NRows) {
    if (MPartIsOptimal(state) && HasNonzeroArtificial(state)) {
      events.InconsistentAtKeyColumn(state);
      return MethodOutcome::kInconsistent;
    }
    events.NoKeyRow(state);
    return MethodOutcome::kNoKeyRow;
  }
  ChooseKeyRow(state, rule);
  events.KeyRow(state, rule);
  if (EnteringVariableIsBasic(state)) {
    events.BasisConflict(state);
    return MethodOutcome::kBasisConflict;
  }
  return std::nullopt;
}
