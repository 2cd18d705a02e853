#pragma once

#include <array>
#include <cstdint>

#include "model/problem_state.h"

// The bases of the passes since the last cutting row, to tell when one comes back (the method cycles).
// A basis is the set of the basic variables' columns, together with the row and column counts (a removed
// artificial column renumbers the columns after it): the same variables in other rows are the same basis.
// The history is a fixed ring of the last kCapacity bases, so any cycle of up to kCapacity pivots is
// caught at its first repeat; cycles of the method are a handful of degenerate pivots long.
class BasisHistory {
 public:
  static constexpr int kCapacity = 1024;

  // Records the basis of the current table; true when an earlier recorded pass had the same one.
  bool RecordAndCheck(const ProblemState& state);

  // Forgets every basis (after a cutting row the table has another shape).
  void Clear() { count_ = 0; }

 private:
  struct Basis {
    std::int8_t rows;
    std::int8_t columns;
    std::uint32_t basic_columns;  // bit j for column j
    friend bool operator==(const Basis&, const Basis&) = default;
  };

  static Basis BasisOf(const ProblemState& state);

  std::array<Basis, kCapacity> bases_;  // the first min(count_, kCapacity) hold recorded bases
  int count_ = 0;
};
