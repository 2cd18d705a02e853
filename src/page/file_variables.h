#pragma once

#include <gmpxx.h>

#include <string>
#include <vector>

#include "model/typed_problem.h"

// The page's parts for a problem read from a file with names of its own or rewritten into x >= 0; each is
// "" for a problem whose variables are X1... as they stand.

// Which of the tables' columns and rows stands for which of the file's, and one sentence for each rewrite
// (a lower bound, a free variable, a variable without a lower bound, a fixed one, the objective's
// constant, an upper bound as a row).
std::string FileVariablesSection(const TypedProblem& problem);

// The answer in the file's variables: each given back from the columns' values `x` (X1..Xn, index 0
// unused), and the file's objective, the constant carried beside F added to `objective`.
std::string FileAnswerSection(const TypedProblem& problem, const std::vector<mpq_class>& x,
                              const mpq_class& objective);
