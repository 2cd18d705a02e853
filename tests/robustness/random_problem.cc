/*
 * Fills a problem from the caller's generator in a fixed order: sizes, direction and integer flag,
 * then row by row coefficients, sign and free term, and last the objective. The data kind selects
 * how the numbers are spread. Every draw advances that one generator, so adding or reordering a
 * draw changes the problem a seed gives.
 */
#include "random_problem.h"

#include <cmath>

namespace {

double Pick(std::mt19937_64& random, double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(random);
}

int PickInt(std::mt19937_64& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

// A signed magnitude 10^e with e drawn from [low, high].
double SignedPower(std::mt19937_64& random, double low, double high) {
  // The exponent is uniform, so each decade is equally likely; zero cannot come out, and callers
  // mix it in themselves.
  const double value = std::pow(10.0, Pick(random, low, high));
  return PickInt(random, 0, 1) == 0 ? value : -value;
}

double Coefficient(std::mt19937_64& random, DataKind data) {
  switch (data) {
    case DataKind::kSmallWhole:
      return PickInt(random, -9, 9);
    case DataKind::kOneDecimal:
      return PickInt(random, -99, 99) / 10.0;
    case DataKind::kDegenerate:
      return PickInt(random, -3, 3);
    case DataKind::kHuge:
      return PickInt(random, 0, 3) == 0 ? 0.0 : SignedPower(random, 20, 38.2);
    case DataKind::kTiny:
      return PickInt(random, 0, 3) == 0 ? 0.0 : SignedPower(random, -38.5, -3);
    case DataKind::kWideRange:
      return PickInt(random, 0, 4) == 0 ? 0.0 : SignedPower(random, -38.5, 38.2);
  }
  return 0.0;
}

double FreeTerm(std::mt19937_64& random, DataKind data) {
  // Zero is also within -2 to 6, so a nonzero term has chance 1/5 · 8/9, about 18%.
  if (data == DataKind::kDegenerate) return PickInt(random, 0, 4) == 0 ? PickInt(random, -2, 6) : 0.0;
  return Coefficient(random, data);
}

}  // namespace

TypedProblem RandomTypedProblem(std::mt19937_64& random, DataKind data) {
  TypedProblem problem;
  problem.rows = PickInt(random, 0, 9);
  problem.variables = PickInt(random, 0, 9);
  problem.maximum = PickInt(random, 1, 2) == 1;
  problem.integer = PickInt(random, 0, 2) == 0;
  // Index 0 must stay "<=": degenerate rows take it with chance 3/4 + 1/4 · 1/3 = 5/6.
  const RelationSign signs[] = {RelationSign::kLessEqual, RelationSign::kGreaterEqual, RelationSign::kEqual};
  // Rows and variables count from 1; index 0 is left untouched.
  for (int i = 1; i <= problem.rows; ++i) {
    TypedRow& row = problem.row[i];
    for (int j = 1; j <= problem.variables; ++j) row.coefficients[j] = Coefficient(random, data);
    // Degenerate problems are mostly "<=" rows, where cycling can happen.
    row.sign = signs[data == DataKind::kDegenerate && PickInt(random, 0, 3) != 0 ? 0 : PickInt(random, 0, 2)];
    row.free_term = FreeTerm(random, data);
  }
  for (int j = 1; j <= problem.variables; ++j) problem.objective[j] = Coefficient(random, data);
  return problem;
}
