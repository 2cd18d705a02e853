#pragma once

#include "console/console.h"
#include "model/typed_problem.h"

// The entry form: the constraint system typed as on paper, a large brace spanning the rows, one field per
// variable, then the relation sign and the free term of each row; then the objective coefficients. What
// is typed goes into the typed problem, whose rows and variables the questions have counted; only the sign
// is checked. The fields are placed from the form's cursor, from (4, 5) on; the form ends with the text
// colour white.
void EnterCoefficients(Console& console, TypedProblem& problem);

// The brace at the cursor: 2 rows + 1 lines in green (three when there are fewer than two rows), its point
// beside the middle; leaves the text colour white.
void DrawBrace(Console& console, const TypedProblem& problem);
