#pragma once

// Tests build current tables in a few lines: the columns by name (X… typed, x… slack, y… artificial with
// ColMFlag 1) with their costs, then the rows with their basic variable, free term and entries.

#include <initializer_list>
#include <string>
#include <vector>

#include "model/problem_state.h"

struct FixtureColumn {
  const char* name;
  double cost = 0;
};

struct FixtureRow {
  const char* basis;
  double b;
  std::vector<double> entries;
};

// A state with Kind, the columns and the rows in both the current and the next table; CB and
// MB of a row follow from its basic variable's column.
inline ProblemState FixtureTable(int kind, std::initializer_list<FixtureColumn> columns,
                                 std::initializer_list<FixtureRow> rows) {
  ProblemState state;
  state.Kind = static_cast<std::int16_t>(kind);
  for (const FixtureColumn& column : columns) {
    const int j = ++state.NCols;
    state.ColName[j] = column.name;
    state.C(j) = column.cost;
    state.ColMFlag[j] = column.name[0] == 'y' ? 1.0 : 0.0;
  }
  for (const FixtureRow& row : rows) {
    const int i = ++state.NRows;
    state.BasisName[i] = row.basis;
    state.B[i] = state.BNext[i] = row.b;
    for (int j = 1; j <= state.NCols; ++j) state.Tab[i][j] = state.TabNext[i][j] = row.entries.at(j - 1);
    for (int j = 1; j <= state.NCols; ++j) {
      if (state.ColName[j] == state.BasisName[i]) {
        state.CB[i] = state.CBNext[i] = state.C(j);
        state.MB[i] = state.MBNext[i] = state.ColMFlag[j];
      }
    }
  }
  return state;
}

// Index values set directly, for the key choice: the plain parts and (optionally) the M parts.
inline void SetIndexRow(ProblemState& state, std::initializer_list<double> plain,
                        std::initializer_list<double> m_parts = {}) {
  int j = 0;
  for (double v : plain) state.Delta[++j] = v;
  j = 0;
  for (double m : m_parts) state.DeltaM[++j] = m;
}
