/*
 * Detects a returning basis by packing the basic columns into a bit mask and searching a ring that
 * overwrites its oldest entry once full.
 */
#include "simplex/basis_history.h"

#include "simplex/basis.h"

BasisHistory::Basis BasisHistory::BasisOf(const ProblemState& state) {
  Basis basis{};
  basis.rows = static_cast<std::int8_t>(state.NRows);
  basis.columns = static_cast<std::int8_t>(state.NCols);
  // Basic columns 1 and 3 give binary 1010 in either row order.
  for (int i = 1; i <= state.NRows; ++i) basis.basic_columns |= std::uint32_t{1} << BasicColumn(state, i);
  return basis;
}

bool BasisHistory::RecordAndCheck(const ProblemState& state) {
  const Basis basis = BasisOf(state);
  const int recorded = count_ < kCapacity ? count_ : kCapacity;
  bool repeated = false;
  for (int n = 0; n < recorded && !repeated; ++n) repeated = bases_[n] == basis;
  // Stored only after the search, or the basis would match itself.
  bases_[count_ % kCapacity] = basis;
  ++count_;
  return repeated;
}
