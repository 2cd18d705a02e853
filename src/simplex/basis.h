#pragma once

#include "model/problem_state.h"

// Column j of the current table is the unit column of row r: 1 there and 0 in every other row.
bool IsUnitColumn(const ProblemState& state, int j, int r);

// The column of row i's basic variable in the current table: the first column that bears its name and is
// the unit column of row i (a cutting row's y1 may share its name with an older artificial); 0 if none.
int BasicColumn(const ProblemState& state, int i);

// Some artificial basic variable has a value other than 0.
bool HasNonzeroArtificial(const ProblemState& state);
