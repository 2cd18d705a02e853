#pragma once

#include "console/console.h"
#include "model/problem_state.h"

// The four questions that fix the shape of the problem, each on a freshly cleared screen: the number of
// rows (0 to 9) into NRows, the number of variables (0 to 9) into NCols, the direction (1 maximum, 2
// minimum) into Kind, and whether an integer solution is wanted ("Y" or "N") into IntAnswer. A number
// outside its range is asked again there, without a message, when typed at a terminal; from a pipe or a
// file it ends the run with error 106 at the question.
void AskQuestions(Console& console, ProblemState& state);

// Each question by itself.
void AskRowCount(Console& console, ProblemState& state);
void AskColumnCount(Console& console, ProblemState& state);
void AskDirection(Console& console, ProblemState& state);
void AskIntegerAnswer(Console& console, ProblemState& state);
