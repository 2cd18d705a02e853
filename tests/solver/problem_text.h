#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "model/problem_state.h"
#include "model/typed_problem.h"

// A problem as the user types it: the direction, the integer wish, the objective coefficients and the
// constraint rows with their relation signs and free terms.
struct LinearProblem {
  struct Row {
    std::vector<double> coefficients;
    std::string sign;  // "<=", ">=" or "="
    double free_term = 0;
  };
  bool maximum = false;
  bool integer = false;
  std::vector<double> objective;
  std::vector<Row> rows;
};

// The problem written as text: the direction with the objective coefficients, then one constraint row
// after each ';' with its coefficients, relation sign and free term. An "int " in front asks for an
// integer solution. For example:
//   "max: 3 -1; 1 1 <= 4; 2 1 <= 6"
//   "int min: 2 3; 1 1 >= 4.5"
// A malformed text throws std::invalid_argument.
LinearProblem ParseProblem(std::string_view text);
std::string ProblemText(const LinearProblem& problem);

// The problem as the typed value the program keeps, each number converted as if typed.
TypedProblem Typed(const LinearProblem& problem);

// A fresh state as the entry form leaves it for this problem.
ProblemState EnteredProblem(const LinearProblem& problem);
ProblemState EnteredProblem(std::string_view text);
