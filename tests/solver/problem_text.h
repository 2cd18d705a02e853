#pragma once

#include <string>
#include <string_view>

#include "model/problem_state.h"
#include "model/typed_problem.h"

// The problem written as text: the direction with the objective coefficients, then one constraint row
// after each ';' with its coefficients, relation sign and free term. An "int " in front asks for an
// integer solution. For example:
//   "max: 3 -1; 1 1 <= 4; 2 1 <= 6"
//   "int min: 2 3; 1 1 >= 4.5"
// The numbers are read exactly, as typed. A malformed text throws std::invalid_argument.
TypedProblem ParseProblem(std::string_view text);
std::string ProblemText(const TypedProblem& problem);

// A fresh state with this problem loaded, as the program hands it to the method.
ProblemState EnteredProblem(const TypedProblem& problem);
ProblemState EnteredProblem(std::string_view text);
