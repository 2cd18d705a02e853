#pragma once

#include <cstdint>

// The variants' random numbers: SplitMix64 (Steele, Lea and Flood), written out here so that a seed gives
// the same numbers with every compiler and standard library, which std::uniform_int_distribution does not
// promise. A whole number in a range is taken by rejection, so that every value is equally likely.
class VariantRandom {
 public:
  explicit VariantRandom(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next();
  // A whole number from `low` to `high`, both included (low <= high).
  int Between(int low, int high);
  // True once in `n` times on average (n >= 1).
  bool OneIn(int n) { return Between(1, n) == 1; }

 private:
  std::uint64_t state_;
};
