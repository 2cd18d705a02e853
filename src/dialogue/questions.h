#pragma once

#include "console/console.h"
#include "model/typed_problem.h"

// The four questions that fix the shape of the problem, each on a freshly cleared screen and repeated
// there, without a message, until its answer passes: the number of rows (0 to 9), the number of variables
// (0 to 9), the direction (1 maximum, 2 minimum) and whether an integer solution is wanted (the Y key), each
// into the typed problem.
void AskQuestions(Console& console, TypedProblem& problem);

// Each question by itself.
void AskRowCount(Console& console, TypedProblem& problem);
void AskColumnCount(Console& console, TypedProblem& problem);
void AskDirection(Console& console, TypedProblem& problem);
void AskIntegerAnswer(Console& console, TypedProblem& problem);
