#pragma once

#include "console/console.h"
#include "model/problem_state.h"

// The entry form: the constraint system typed as on paper, a large brace spanning the rows, one field per
// variable, then the relation sign and the free term of each row; then the objective coefficients. What
// is typed goes straight into TabNext, RowSign, RowAux and row 0 of Tab; only the sign is checked. The
// fields are placed from the form's cursor CurX and CurY, from (4, 5) on; the form ends with the text colour
// white.
void EnterCoefficients(Console& console, ProblemState& state);

// The brace at the cursor: 2 NRows + 1 lines in green (three when NRows is below 2), its point beside the
// middle; leaves the text colour white.
void DrawBrace(Console& console, const ProblemState& state);
