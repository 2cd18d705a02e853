#pragma once

#include <cstdint>
#include <random>

#include "model/problem_state.h"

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

// Fills a fresh state as the entry form leaves it (after the set-up before the form): NRows and NCols from
// 0 to 9, a direction, the integer answer, every row's coefficients, sign and free term, and the objective.
void FillRandomProblem(std::mt19937_64& random, DataKind data, ProblemState& state);
