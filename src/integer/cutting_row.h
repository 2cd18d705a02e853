#pragma once

#include "model/problem_state.h"

// The fractional cut of a non-integral optimum: the row with the largest fractional free term, every
// number replaced by its fractional part, as a new ">=" row with its own slack and artificial columns.

// The cutting row's one row and two columns fit in the tables.
bool CutRowFits(const ProblemState& state);

// Chooses the source row (the last of the largest fractional free terms) and appends its cut to the
// next table as row NRows with the sign ">=".
void AddCutRow(ProblemState& state);

// Gives the new last row its slack and artificial columns and makes the artificial its basic variable.
void HookUpCutRow(ProblemState& state);
