#pragma once

#include <array>
#include <cstdint>

#include "model/real.h"
#include "model/var_name.h"

// The capacities of the tables.
inline constexpr int kMaxRows = 30;
inline constexpr int kMaxCols = 30;
// The rows and variables questions take counts below this limit, so that the first table, with at most two
// added columns per row, fits the capacities.
inline constexpr int kTypedCountLimit = 10;
static_assert((kTypedCountLimit - 1) * 3 <= kMaxCols && kTypedCountLimit - 1 <= kMaxRows);

// Rows and columns count from 1; index 0 of a row array is unused, row 0 of Tab holds the objective
// coefficients C[j].
using RowArray = std::array<Real, kMaxRows + 1>;
using ColArray = std::array<Real, kMaxCols + 1>;
using Table = std::array<ColArray, kMaxRows + 1>;
using ColNames = std::array<VarName, kMaxCols + 1>;
using RowNames = std::array<VarName, kMaxRows + 1>;

// The one problem state of a run, entirely zero at the start. The entry point owns it and hands it by
// reference to every step. The current table (Tab, B, CB, MB) is what a pass reads and reports; the next
// table (TabNext, BNext, CBNext, MBNext) is what the set-up, a pivot and a cutting row write.
struct ProblemState {
  // Sizes and counters.
  std::int16_t NRows = 0;
  std::int16_t NCols = 0;
  std::int16_t NOrig = 0;
  std::int16_t NextSlackNo = 0;
  std::int16_t NextArtNo = 0;
  std::int16_t Kind = 0;  // 1 maximum, 2 minimum
  std::int16_t OrigKind = 0;
  std::int16_t HasArt = 0;
  std::int16_t Iter = 0;
  std::int16_t KeyCol = 0;
  std::int16_t KeyRow = 0;
  std::int16_t Ties = 0;
  VarName IntAnswer;  // "Y" when an integer solution is wanted

  Real KeyDelta;
  Real KeyDeltaM;  // M part of the key column's index value
  Real FVal;
  Real FValM;  // coefficient of M in the objective value
  Real NonInteger;

  // The current table.
  Table Tab{};
  RowArray B{};
  RowArray CB{};
  RowArray MB{};

  // The next table.
  Table TabNext{};
  RowArray BNext{};
  RowArray CBNext{};
  RowArray MBNext{};

  // Per column.
  ColNames ColName{};
  ColArray ColMFlag{};
  ColArray Delta{};
  ColArray DeltaM{};  // coefficient of M in the index value

  // Per row.
  RowNames BasisName{};
  RowNames RowSign{};
  RowArray RowAux{};

  // C[j], the objective coefficient of column j.
  Real& C(int j) { return Tab[0][j]; }
  Real C(int j) const { return Tab[0][j]; }
};

// The tables are solved for a maximum (Kind 1), else for a minimum.
inline bool IsMaximum(const ProblemState& state) {
  return state.Kind == 1;
}

// The problem was typed as a maximum: solved as one, or as the minimum of its negated objective (OrigKind 1).
inline bool IsTypedMaximum(const ProblemState& state) {
  return state.OrigKind == 1 || IsMaximum(state);
}

// The objective value of the problem as typed: FVal, negated back for a converted maximum.
inline Real TypedObjective(const ProblemState& state) {
  return state.OrigKind == 1 ? -state.FVal : state.FVal;
}

// Column j is artificial: its objective coefficient is an M.
inline bool IsArtificialColumn(const ProblemState& state, int j) {
  return state.ColMFlag[j] == 1.0;
}

// The basic variable of row i of the current table is artificial.
inline bool HasArtificialBasic(const ProblemState& state, int i) {
  return state.MB[i] == 1.0;
}
