#include "model/canonical_form.h"

#include <algorithm>

#include "model/columns.h"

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

// The factor that makes the typed value v whole, as 10^places × rest: the power of ten clears the 2s and 5s
// of v's denominator (the digits of a decimal after its point), `rest` whatever else divides it (a typed
// fraction's).
struct WholeFactor {
  unsigned long places = 0;
  mpz_class rest = 1;
};

WholeFactor WholeFactorOf(const Real& v) {
  WholeFactor factor;
  factor.rest = v.exact().get_den();
  const unsigned long twos = mpz_scan1(factor.rest.get_mpz_t(), 0);
  factor.rest >>= twos;
  const unsigned long fives =
      mpz_remove(factor.rest.get_mpz_t(), factor.rest.get_mpz_t(), mpz_class(5).get_mpz_t());
  factor.places = std::max(twos, fives);
  return factor;
}

// The smallest factor 10^places × rest (rest prime to 10) that makes the typed row i whole.
WholeFactor RowWholeFactor(const ProblemState& state, int i) {
  WholeFactor row = WholeFactorOf(state.RowAux[i]);
  for (int j = 1; j <= state.NCols; ++j) {
    const WholeFactor entry = WholeFactorOf(state.TabNext[i][j]);
    row.places = std::max(row.places, entry.places);
    mpz_lcm(row.rest.get_mpz_t(), row.rest.get_mpz_t(), entry.rest.get_mpz_t());
  }
  return row;
}

// The products are exact at any size: 10^39 scales 3E-39 to 3.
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
    const WholeFactor row = RowWholeFactor(state, i);
    if (row.places == 0 && row.rest == 1) continue;
    mpz_class factor;
    mpz_ui_pow_ui(factor.get_mpz_t(), 10, row.places);
    factor *= row.rest;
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
      if (state.ColName[j] < state.ColName[k]) ExchangeColumns(state, j, k, TableGeneration::kNext);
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
