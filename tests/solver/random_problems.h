#pragma once

#include <cstdint>
#include <vector>

#include "problem_text.h"

// Seeded random problems of the sizes the program accepts: 1 to 9 rows and variables, both directions,
// mixed signs, whole or one-decimal data, all three relation signs and some negative free terms.
LinearProblem RandomProblem(std::uint64_t seed, bool integer);

// `count` problems from consecutive seeds starting at `first_seed`.
std::vector<LinearProblem> RandomProblems(std::uint64_t first_seed, int count, bool integer);
