#include "model/canonical_form.h"

#include <algorithm>
#include <optional>
#include <utility>

namespace {

bool IsArtificialSign(const VarName& sign) {
  return sign == VarName("=") || sign == VarName(">=");
}

// A new column c = NCols + 1 whose only non-zero entry is `entry` in row k.
int AppendUnitColumn(ProblemState& state, int k, const VarName& name, Real entry, Real cost, Real m_flag) {
  const int c = ++state.NCols;
  state.ColName[c] = name;
  state.TabNext[k][c] = entry;
  state.C(c) = cost;
  state.ColMFlag[c] = m_flag;
  for (int i = 1; i <= state.NRows; ++i) {
    if (i != k) state.TabNext[i][c] = 0.0;
  }
  return c;
}

void AddSlackColumn(ProblemState& state, int k, Real s) {
  AppendUnitColumn(state, k, MakeName(state.NextSlackNo, 'x'), s, 0.0, 0.0);
  ++state.NextSlackNo;
}

void AddArtificialColumn(ProblemState& state, int k) {
  const Real cost = IsMaximum(state) ? -1.0 : 1.0;  // the sign of -M or +M
  AppendUnitColumn(state, k, MakeName(state.NextArtNo, 'y'), 1.0, cost, 1.0);
  ++state.NextArtNo;
}

void ExchangeColumns(ProblemState& state, int a, int b) {
  std::swap(state.ColName[a], state.ColName[b]);
  std::swap(state.C(a), state.C(b));
  std::swap(state.ColMFlag[a], state.ColMFlag[b]);
  for (int i = 1; i <= state.NRows; ++i) std::swap(state.TabNext[i][a], state.TabNext[i][b]);
}

// The smallest k with 10^k · v whole: the larger of the powers of 2 and of 5 in v's denominator, or
// nothing when the denominator has another prime factor (no typed decimal has one).
std::optional<unsigned long> DecimalPlaces(const Real& v) {
  mpz_class rest = v.exact().get_den();
  const unsigned long twos = mpz_scan1(rest.get_mpz_t(), 0);
  rest >>= twos;
  const unsigned long fives = mpz_remove(rest.get_mpz_t(), rest.get_mpz_t(), mpz_class(5).get_mpz_t());
  if (rest != 1) return std::nullopt;
  return std::max(twos, fives);
}

// The smallest power of ten that makes the typed row i whole, or nothing when there is none.
std::optional<unsigned long> RowDecimalPlaces(const ProblemState& state, int i) {
  std::optional<unsigned long> places = DecimalPlaces(state.RowAux[i]);
  for (int j = 1; j <= state.NCols && places; ++j) {
    const std::optional<unsigned long> entry = DecimalPlaces(state.TabNext[i][j]);
    places = entry ? std::optional(std::max(*places, *entry)) : std::nullopt;
  }
  return places;
}

// Only the products are checked against the range: 10^39 may scale 3E-39 to 3.
void ScaleRow(ProblemState& state, int i, const mpz_class& factor) {
  state.RowAux[i] = Real(mpq_class(state.RowAux[i].exact() * factor));
  for (int j = 1; j <= state.NCols; ++j)
    state.TabNext[i][j] = Real(mpq_class(state.TabNext[i][j].exact() * factor));
}

}  // namespace

void SetUpSolve(ProblemState& state) {
  state.NOrig = state.NCols;
  state.NextSlackNo = static_cast<std::int16_t>(state.NCols + 1);
  state.NextArtNo = 1;
}

void BringToCanonicalForm(ProblemState& state) {
  NormaliseNegativeFreeTerms(state);
  if (state.IntAnswer == VarName("Y")) MakeWholeNumberRows(state);
  BuildCanonicalColumns(state);
  ConvertDirection(state);
  OrderAddedColumns(state);
}

void NormaliseNegativeFreeTerms(ProblemState& state) {
  state.HasArt = 0;
  for (int i = 1; i <= state.NRows; ++i) {
    if (state.RowAux[i] < 0.0) {
      state.RowAux[i] = -state.RowAux[i];
      for (int j = 1; j <= state.NCols; ++j) state.TabNext[i][j] = -state.TabNext[i][j];
      if (state.RowSign[i] == VarName("<=")) {
        state.RowSign[i] = ">=";
      } else if (state.RowSign[i] == VarName(">=")) {
        state.RowSign[i] = "<=";
      }
    }
    if (IsArtificialSign(state.RowSign[i])) state.HasArt = 1;
  }
}

void MakeWholeNumberRows(ProblemState& state) {
  for (int i = 1; i <= state.NRows; ++i) {
    const std::optional<unsigned long> places = RowDecimalPlaces(state, i);
    if (!places || *places == 0) continue;
    mpz_class factor;
    mpz_ui_pow_ui(factor.get_mpz_t(), 10, *places);
    ScaleRow(state, i, factor);
  }
}

std::string MakeName(std::int16_t number, char letter) {
  return letter + std::to_string(number);
}

void BuildCanonicalColumns(ProblemState& state) {
  for (int j = 1; j <= state.NCols; ++j) {
    state.ColName[j] = MakeName(static_cast<std::int16_t>(j), 'X');
  }
  for (int k = 1; k <= state.NRows; ++k) AddRowColumns(state, k);
}

void AddRowColumns(ProblemState& state, int k) {
  const VarName& sign = state.RowSign[k];
  if (sign == VarName("=")) AddArtificialColumn(state, k);
  if (sign == VarName(">=")) {
    AddSlackColumn(state, k, -1.0);
    AddArtificialColumn(state, k);
  }
  if (sign == VarName("<=")) AddSlackColumn(state, k, 1.0);
}

void ConvertDirection(ProblemState& state) {
  state.OrigKind = 0;
  if (!IsMaximum(state) || state.HasArt != 1) return;
  state.OrigKind = 1;
  state.Kind = 2;
  for (int j = 1; j <= state.NCols; ++j) state.C(j) = -state.C(j);
}

void OrderAddedColumns(ProblemState& state) {
  for (int k = state.NOrig + 1; k <= state.NCols; ++k) {
    for (int j = k + 1; j <= state.NCols; ++j) {
      if (state.ColName[j] < state.ColName[k]) ExchangeColumns(state, j, k);
    }
  }
}

void FindFirstBasis(ProblemState& state) {
  for (int i = 1; i <= state.NRows; ++i) {
    state.BNext[i] = state.RowAux[i];
    for (int j = state.NOrig + 1; j <= state.NCols; ++j) {
      if (state.TabNext[i][j] == 1.0) {
        state.BasisName[i] = state.ColName[j];
        state.CBNext[i] = state.C(j);
        state.MBNext[i] = state.ColMFlag[j];
      }
    }
  }
}
