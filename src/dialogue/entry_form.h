#pragma once

#include "console/console.h"
#include "model/typed_problem.h"

// The entry form: the constraint system typed as on paper, a large brace spanning the rows, one field per
// variable, then the relation sign and the free term of each row; then the objective coefficients. What
// is typed goes into the typed problem, whose rows and variables the questions have counted; only the sign
// is checked. The fields are placed from the form's cursor, from (4, 5) on; the form ends with the text
// colour white.
//
// Keys from a pipe or a file are read field after field, Enter ending each. Typed at a terminal, the
// fields stand at the same places but are edited in place and can be revisited until the problem is
// solved: Enter and Tab go to the next field, Shift-Tab and Backspace on an empty field to the previous
// one, Up and Down to the field above or below; Left, Right, Home, End and Delete edit within the field,
// Esc empties it. The last line names these keys while no message stands there. A field left with a text
// that is no number of its kind (or no sign) is refused in place: it keeps the text, marked, with a
// message; a field left empty is marked too. After the last field the last line asks for Enter to solve,
// when every field is checked once more and the first one empty or refused takes the cursor back; from
// there Enter goes on to the next such field, and back to the request when none is left. At the request
// Up goes back to the field above the last one, any other key that moves to the last one.
void EnterCoefficients(Console& console, TypedProblem& problem);

// The brace at the cursor: 2 rows + 1 lines in green (three when there are fewer than two rows), its point
// beside the middle; leaves the text colour white.
void DrawBrace(Console& console, const TypedProblem& problem);
