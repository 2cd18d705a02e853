#pragma once

#include <gmpxx.h>

#include <cstdint>
#include <string>
#include <vector>

#include "model/typed_problem.h"

// A class's set as the documents beside its variants' own files show it: what a teacher hands out and marks
// by, apart from how the variants were found.

// How the method's run of a variant ended.
enum class VariantOutcome { kOptimum, kUnbounded, kInfeasible };

// A pivot as a teacher checks it first: the key column's variable, and the key row by its number and its
// basic variable, the one that leaves.
struct VariantPivot {
  std::string column;
  int row = 0;
  std::string leaving;
};

struct ClassVariant {
  int number = 0;         // from 1, as the sheet numbers it
  std::string file_name;  // its files' name without their extensions: "variant-07"
  TypedProblem problem;
  VariantOutcome outcome = VariantOutcome::kOptimum;
  // The answer of an optimum: F of the problem as typed and X1..Xn (index 0 unused).
  mpq_class value;
  std::vector<mpq_class> x;
  int tables = 0;
  int cuts = 0;
  std::vector<VariantPivot> pivots;
};

struct ClassSet {
  std::vector<ClassVariant> variants;
  int rows = 0;
  int variables = 0;
  std::uint64_t seed = 0;
  std::string options;  // the options that make the set again: "--seed 7 --size 3x3 --max --artificial"
};
