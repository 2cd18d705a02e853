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

// The problem as the file states it, before the rewrites: its objective, its rows and its variables'
// bounds under the file's names.
std::string FileProblemText(const TypedProblem& problem);

// The numbers of the rewrites, one sentence each: a variable's upper bound that became a row of its own
// ("red = 1 + X1, поэтому red ≤ 4 становится строкой X1 ≤ 3"), a row's free term moved by the shifts and
// the fixed values ("в строке paint свободный член 12 − 2·1 = 10"), and the objective's constant.
std::vector<std::string> RewriteNumbers(const TypedProblem& problem);
