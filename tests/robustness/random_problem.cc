#include "random_problem.h"

#include <cmath>

#include "model/canonical_form.h"

namespace {

double Pick(std::mt19937_64& random, double low, double high) {
  return std::uniform_real_distribution<double>(low, high)(random);
}

int PickInt(std::mt19937_64& random, int low, int high) {
  return std::uniform_int_distribution<int>(low, high)(random);
}

// A signed magnitude 10^e with e drawn from [low, high].
double SignedPower(std::mt19937_64& random, double low, double high) {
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
  if (data == DataKind::kDegenerate) return PickInt(random, 0, 4) == 0 ? PickInt(random, -2, 6) : 0.0;
  return Coefficient(random, data);
}

}  // namespace

void FillRandomProblem(std::mt19937_64& random, DataKind data, ProblemState& state) {
  state.NRows = static_cast<std::int16_t>(PickInt(random, 0, 9));
  state.NCols = static_cast<std::int16_t>(PickInt(random, 0, 9));
  state.Kind = static_cast<std::int16_t>(PickInt(random, 1, 2));
  state.IntAnswer = PickInt(random, 0, 2) == 0 ? "Y" : "N";
  SetUpSolve(state);
  const char* signs[] = {"<=", ">=", "="};
  for (int i = 1; i <= state.NRows; ++i) {
    for (int j = 1; j <= state.NCols; ++j) state.TabNext[i][j] = Coefficient(random, data);
    // Degenerate problems are mostly "<=" rows, where cycling can happen.
    state.RowSign[i] =
        signs[data == DataKind::kDegenerate && PickInt(random, 0, 3) != 0 ? 0 : PickInt(random, 0, 2)];
    state.RowAux[i] = FreeTerm(random, data);
  }
  for (int j = 1; j <= state.NCols; ++j) state.C(j) = Coefficient(random, data);
}
