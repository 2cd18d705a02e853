#pragma once

#include "model/problem_state.h"

// Zero-cleaning: v unless the integer part of v × 10000 is 0 (|v| below 0.0001), then exactly 0. The
// product is truncated as a Real, never converted to a 32-bit integer.
Real ZeroCleaned(Real v);

// The top of every pass: the next table copied into the current one, free terms and entries
// zero-cleaned, CB and MB as they are. The next table keeps its uncleaned values.
void PrepareCurrentTable(ProblemState& state);
