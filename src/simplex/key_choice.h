#pragma once

#include <optional>

#include "model/key_rule.h"
#include "model/method_events.h"
#include "model/problem_state.h"
#include "simplex/method_outcome.h"

// Key column by `rule` (model/key_rule.h): KeyCol and KeyDelta (its index value, M part in KeyDeltaM).
// The candidates are the columns not named "y…" whose index value is above 0 for a minimum, below 0 for a
// maximum; without one KeyCol stays 1, whatever the rule.
void ChooseKeyColumn(ProblemState& state, KeyRule rule);

// Ties: the columns whose index value equals KeyDelta, in both parts.
void CountTies(ProblemState& state);

// RowAux[i] := the ratio B[i] / Tab[i][KeyCol] where the entry is positive, else -1. Returns the number
// of rows without a positive entry.
int ComputeRatios(ProblemState& state);

// Key row, by the ratios of ComputeRatios.
void ChooseKeyRow(ProblemState& state, KeyRule rule);

// Chooses the key column and the key row and tells the reports of them; returns the outcome when the run ends
// here: no key row (or, with the M part already optimal and an artificial variable still positive,
// inconsistent constraints), or the entering variable already in the basis.
std::optional<MethodOutcome> ChooseKeyElement(ProblemState& state, MethodEvents& events, KeyRule rule);
