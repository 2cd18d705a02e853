#pragma once

#include <cstdint>
#include <random>

#include "model/typed_problem.h"

// Kinds of data a random problem is drawn with, from everyday to hostile.
enum class DataKind {
  kSmallWhole,  // whole numbers from -9 to 9
  kOneDecimal,  // numbers with one decimal
  kDegenerate,  // small whole numbers, most free terms 0
  kHuge,        // magnitudes up to the largest a typed number may have
  kTiny,        // magnitudes down to the smallest a typed number may have
  kWideRange,   // every magnitude mixed in one problem
};
inline constexpr int kDataKinds = 6;

// A problem as it may be typed: 0 to 9 rows and variables, a direction, the integer answer, every row's
// coefficients, sign and free term, and the objective.
TypedProblem RandomTypedProblem(std::mt19937_64& random, DataKind data);
