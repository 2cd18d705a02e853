#pragma once

#include "model/problem_state.h"

// At every optimum the optimum is tested for integrality.

// NonInteger := 1 when some free term is fractional or some entry of a basic variable's column is not
// whole; else 0.
void TestIntegrality(ProblemState& state);

// An integer solution is wanted and this optimum is not integral.
bool WantsCutRow(const ProblemState& state);
