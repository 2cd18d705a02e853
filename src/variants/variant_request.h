#pragma once

#include <cstdint>
#include <string>

#include "model/key_rule.h"

// How the method is to end on every variant of a set.
enum class VariantEnd { kOptimum, kUnbounded, kInfeasible };

// What a teacher asks of a class's variants: how many, their size and kind, and how readable their
// tables must be.
struct VariantRequest {
  int count = 0;          // 1 to kMaxVariants
  std::string directory;  // where the set is written; created, and refused when it holds anything
  std::uint64_t seed = 0;
  int rows = 3;       // 1 to 9
  int variables = 3;  // 1 to 9
  bool maximum = true;
  bool artificial = false;   // at least one >= or = row, its artificial variable entering and leaving
  bool integer = false;      // an integer problem finished by cutting rows
  int cuts = 0;              // at least this many cutting rows (an integer problem has at least one)
  bool degenerate = false;   // at least one pivot with θ = 0 or a tie in θ
  bool alternative = false;  // the optimum is not unique
  VariantEnd end = VariantEnd::kOptimum;
  int denominator = 10;  // the greatest denominator of any number of any table
  KeyRule rule = KeyRule::kUsual;
};

inline constexpr int kMaxVariants = 99;
// From two to five pivots before the answer (or before the first cutting row): an exercise.
inline constexpr int kFewestPivots = 2;
inline constexpr int kMostPivots = 5;

// The options that make the set again, as the command line gives them: "--seed 7 --size 3x3 --max
// --artificial".
std::string RequestOptions(const VariantRequest& request);
