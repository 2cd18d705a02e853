#pragma once

#include <cstdint>
#include <vector>

#include "problem_text.h"

// The data of a random problem: small textbook numbers (whole, or with one decimal, up to 9 and free terms
// up to 20); realistic magnitudes of a production plan (coefficients up to 10^5, free terms up to 10^7,
// one decimal at times); and large ones, where some values lie between 10^6 and 10^9.
enum class ProblemData { kSmall, kRealistic, kLarge };
inline constexpr ProblemData kEveryProblemData[] = {ProblemData::kSmall, ProblemData::kRealistic,
                                                    ProblemData::kLarge};
const char* ProblemDataName(ProblemData data);

// Seeded random problems of the sizes the program accepts: 1 to 9 rows and variables, both directions,
// mixed signs, all three relation signs and some negative free terms.
TypedProblem RandomProblem(std::uint64_t seed, bool integer, ProblemData data = ProblemData::kSmall);

// `count` problems from consecutive seeds starting at `first_seed`.
std::vector<TypedProblem> RandomProblems(std::uint64_t first_seed, int count, bool integer,
                                         ProblemData data = ProblemData::kSmall);
