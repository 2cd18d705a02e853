#pragma once

#include <optional>

#include "model/problem_state.h"
#include "report/report_writer.h"
#include "simplex/method_outcome.h"

// How the key column and the key row are chosen. The usual rule takes the candidate column with the
// greatest index value (the last of equals) and the row with the smallest ratio; once a basis has come
// back, Bland's rule takes the lowest-numbered candidate column and, among the rows with the smallest
// ratio, the one whose basic variable stands in the lowest-numbered column, which cannot cycle.
enum class KeyRule { kUsual, kBland };

// Key column: KeyCol and KeyDelta (its index value, M part in KeyDeltaM). The candidates are the columns
// not named "y…" whose index value is above 0 for a minimum, below 0 for a maximum; without one KeyCol
// stays 1.
void ChooseKeyColumn(ProblemState& state, KeyRule rule);

// Ties: the columns whose index value equals KeyDelta, in both parts.
void CountTies(ProblemState& state);

// RowAux[i] := the ratio B[i] / Tab[i][KeyCol] where the entry is positive, else -1. Returns the number
// of rows without a positive entry.
int ComputeRatios(ProblemState& state);

// Key row, by the ratios of ComputeRatios.
void ChooseKeyRow(ProblemState& state, KeyRule rule);

// Chooses the key column and the key row and writes the key line; returns the outcome when the run ends
// here: no key row (or, with the M part already optimal and an artificial variable still positive,
// inconsistent constraints), or the entering variable already in the basis.
std::optional<MethodOutcome> ChooseKeyElement(ProblemState& state, ReportWriter& report, KeyRule rule);
