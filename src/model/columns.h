#pragma once

#include "model/problem_state.h"

// The column operations of the tables. A column is every per-column field of the state (ColName,
// ColMFlag, Delta, DeltaM, its objective coefficient C(j) in row 0 of Tab) with its entries in rows
// 1..NRows of one generation of the table: the next table while the set-up and a pivot write it, the
// current one where branch and bound edits an optimal table. The fields move together, so that a column
// never keeps another's name or cost.

enum class TableGeneration { kCurrent, kNext };

// Exchanges columns a and b.
void ExchangeColumns(ProblemState& state, int a, int b, TableGeneration generation);

// Takes column c out: every later column moves down by one and NCols decreases.
void RemoveColumn(ProblemState& state, int c, TableGeneration generation);
