#pragma once

#include <cstdint>
#include <string>

#include "model/problem_state.h"

// The set-up that turns the typed problem into its first simplex table, in the order the solver runs it:
// SetUpSolve as the typed problem is loaded; then BringToCanonicalForm; then, once the wait screen is
// shown, FindFirstBasis.

// The name counters and NOrig, set as the typed problem is loaded.
void SetUpSolve(ProblemState& state);

// Everything between the entry form and the wait screen: negative free terms made positive, whole-number
// rows for an integer solution, the canonical columns, the direction conversion and the column order.
void BringToCanonicalForm(ProblemState& state);

// A row with a negative free term is multiplied by -1 (its sign turned round), so that the first basis
// never starts from a negative value. HasArt then tells whether any row is "=" or ">=".
void NormaliseNegativeFreeTerms(ProblemState& state);

// For an integer solution the cuts are valid only over whole-number rows: a row with fractional data is
// multiplied by the least whole number that makes all of it whole, the least common multiple of its
// denominators (4 for 0.5 and 1.75; a typed fraction's 3 in 1/3).
void MakeWholeNumberRows(ProblemState& state);

// The letter followed by the decimal digits of the number ("x" and 4 give "x4").
std::string MakeName(std::int16_t number, char letter);

// Structural names X1..Xn, then the slack and artificial columns of every row.
void BuildCanonicalColumns(ProblemState& state);

// The slack and/or artificial column that the relation sign of row k asks for.
void AddRowColumns(ProblemState& state, int k);

// A maximum problem with artificial variables becomes a minimum problem.
void ConvertDirection(ProblemState& state);

// The added columns in the byte order of their names.
void OrderAddedColumns(ProblemState& state);

// Free terms and basic variables of the first table: in each row the last added column with entry 1.
void FindFirstBasis(ProblemState& state);
