#pragma once

#include "model/problem_state.h"

// One simplex step on the key element: the key column's variable enters the basis in the key row, the
// current table is transformed into the next table by the Jordan–Gauss rules, and a leaving artificial
// variable's column is removed for good.
void Pivot(ProblemState& state);

// Removes the column of the leaving artificial variable: the one that bears its name, is artificial and
// is the unit column of the key row in the current table, wherever it stands. Later columns move one
// position down in the column list and in the next table. A sound table always has that column; without it
// the run aborts.
void DropArtificialColumn(ProblemState& state, const VarName& leaving);
