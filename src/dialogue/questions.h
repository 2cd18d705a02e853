#pragma once

#include "console/console.h"
#include "model/typed_problem.h"

// The four questions that fix the shape of the problem, each on a freshly cleared screen, each answer into
// the typed problem: the number of rows (0 to 9), the number of variables (0 to 9), the direction (1
// maximum, 2 minimum) and whether an integer solution is wanted (the Y key). A number outside its range is
// asked again there, without a message, when typed at a terminal; from a pipe or a file it ends the run
// with error 106 at the question.
void AskQuestions(Console& console, TypedProblem& problem);

// Each question by itself.
void AskRowCount(Console& console, TypedProblem& problem);
void AskColumnCount(Console& console, TypedProblem& problem);
void AskDirection(Console& console, TypedProblem& problem);
void AskIntegerAnswer(Console& console, TypedProblem& problem);
