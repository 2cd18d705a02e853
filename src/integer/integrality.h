#pragma once

#include "model/problem_state.h"

// At every optimum: near-integers of the current table are snapped onto their whole numbers, and the
// optimum is tested for integrality.

// Every free term and entry of the current table closer than Eps to a whole number becomes that number.
void RoundNearIntegers(ProblemState& state);

// NonInteger := 1 when some free term is at least 0.0001 away from a whole number, or some entry of a
// basic variable's column is at least Eps away from one; else 0.
void TestIntegrality(ProblemState& state);

// An integer solution is wanted and this optimum is not integral.
bool WantsCutRow(const ProblemState& state);
