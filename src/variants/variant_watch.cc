/*
 * Follows one run of the method through its events, noting in run_ what the run showed and
 * throwing VariantRejected as soon as a limit is broken. Counts and flags build up and are not
 * reset, so each run needs a fresh watcher.
 */
#include "variants/variant_watch.h"

#include "analysis/exact_table.h"
#include "variants/variant_request.h"

namespace {

bool IsBasic(const ProblemState& state, int j) {
  for (int i = 1; i <= state.NRows; ++i) {
    if (state.BasisName[i] == state.ColName[j]) return true;
  }
  return false;
}

}  // namespace

void VariantWatch::Check(const Real& number) {
  number.ExactInto(exact_);
  // A denominator equal to the limit passes: with a limit of 10, 3/10 is kept and 1/11 ends the
  // run.
  if (exact_.get_den() > denominator_) throw VariantRejected{};
}

void VariantWatch::Table(const ProblemState& state) {
  if (++run_.tables > kMostTables) throw VariantRejected{};
  for (int i = 1; i <= state.NRows; ++i) {
    Check(state.B[i]);
    if (state.B[i] == 0.0) run_.degenerate_basis = true;
    for (int j = 1; j <= state.NCols; ++j) Check(state.Tab[i][j]);
  }
}

void VariantWatch::IndexRow(const ProblemState& state) {
  Check(state.FVal);
  Check(state.FValM);
  for (int j = 1; j <= state.NCols; ++j) {
    Check(state.Delta[j]);
    Check(state.DeltaM[j]);
  }
}

void VariantWatch::KeyColumn(const ProblemState& state, KeyRule) {
  // θ of every row whose key-column entry is positive; the least of them, and whether two rows share it.
  int least = 0;
  bool tied = false;
  for (int i = 1; i <= state.NRows; ++i) {
    // Only a positive entry gives its row a θ, so RowAux is not read for the others.
    if (!(state.Tab[i][state.KeyCol] > 0.0)) continue;
    Check(state.RowAux[i]);
    if (least == 0 || state.RowAux[i] < state.RowAux[least]) {
      least = i;
      // A smaller θ cancels a tie among larger ones: 4, 4, 2 ends untied, while 4, 2, 2 ends tied.
      tied = false;
    } else if (state.RowAux[i] == state.RowAux[least]) {
      tied = true;
    }
  }
  if (least != 0 && (tied || state.RowAux[least] == 0.0)) run_.degenerate_pivot = true;
}

void VariantWatch::KeyRow(const ProblemState& state, KeyRule) {
  const int row = state.KeyRow;
  // The names are copied now, while BasisName still holds the variable that leaves.
  run_.pivots.push_back(
      {std::string(state.ColName[state.KeyCol].view()), row, std::string(state.BasisName[row].view())});
  if (state.MB[row] == 1.0) run_.artificial_left = true;
  // The fifth pivot passes and the sixth throws. Once an optimum has been seen, the pivots that
  // follow cutting rows are recorded but no longer counted.
  if (!optimum_seen_ && ++run_.pivots_before_end > kMostPivots) throw VariantRejected{};
}

void VariantWatch::OptimumVerdict(const ProblemState&) {
  optimum_seen_ = true;
}

void VariantWatch::CutRow(const ProblemState& state) {
  ++run_.cuts;
  // The new row is the last one and is read from the next table, BNext and TabNext.
  const int row = state.NRows;
  Check(state.BNext[row]);
  for (int j = 1; j <= state.NCols; ++j) Check(state.TabNext[row][j]);
}

void VariantWatch::FinalResult(const ProblemState& state) {
  for (int i = 1; i <= state.NRows; ++i) {
    if (state.MB[i] == 1.0) run_.artificial_stayed = true;
  }
  for (int j = 1; j <= state.NCols && !run_.alternative_optimum; ++j) {
    if (IsArtificialColumn(state, j) || IsBasic(state, j) || state.Delta[j] != 0.0 || state.DeltaM[j] != 0.0)
      continue;
    // Without a positive entry no row could give way to the column, so a zero Δ alone does not
    // show another optimum.
    for (int i = 1; i <= state.NRows; ++i) {
      if (state.Tab[i][j] > 0.0) run_.alternative_optimum = true;
    }
  }
  run_.value = TypedObjective(state).exact();
  run_.x = TypedValues(state, variables_);
}

void VariantWatch::BranchAndBoundStart(const ProblemState&, bool) {
  // Set before the throw, so that run() still tells why the run was given up.
  run_.branch_and_bound = true;
  throw VariantRejected{};
}
