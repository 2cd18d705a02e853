#pragma once

#include "model/problem_state.h"

// The top of every pass: the next table copied into the current one. The next table keeps its values.
void PrepareCurrentTable(ProblemState& state);
