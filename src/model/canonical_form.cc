/*
 * Rewrites the typed problem inside ProblemState, step by step, into a table whose rows carry a
 * ready unit column for the first basis. SetUpSolve must come first, because it takes NOrig and
 * the first slack number from NCols before columns are appended. The sign step settles RowSign and
 * HasArt; the column step reads the former and the direction step the latter. FindFirstBasis reads
 * the finished columns and costs, so it comes last.
 */
#include "model/canonical_form.h"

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
  // The position may still hold entries of a column removed earlier, so the other rows are cleared
  // explicitly.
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

// The least whole number that makes the typed row i whole: the least common multiple of the denominators
// of its free term and entries (4 for 0.5X1 + X2 <= 1.75, which becomes 2X1 + 4X2 <= 7).
mpz_class RowWholeFactor(const ProblemState& state, int i) {
  mpz_class factor = state.RowAux[i].exact().get_den();
  for (int j = 1; j <= state.NCols; ++j) {
    // mpz_lcm may write over its own operand, so factor grows in place: for 1.75, 0.5 and 1 it
    // goes 4, 4, 4.
    mpz_lcm(factor.get_mpz_t(), factor.get_mpz_t(), state.TabNext[i][j].exact().get_den_mpz_t());
  }
  return factor;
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
  // Scaling has to precede the added columns: they then keep their entries of 1 and -1, and
  // FindFirstBasis finds its units by comparing with 1.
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
    // Tested after the turn: -X1 >= -4 has become X1 <= 4 by now and needs no artificial.
    if (IsArtificialSign(state.RowSign[i])) state.HasArt = 1;
  }
}

void MakeWholeNumberRows(ProblemState& state) {
  for (int i = 1; i <= state.NRows; ++i) {
    const mpz_class factor = RowWholeFactor(state, i);
    if (factor != 1) ScaleRow(state, i, factor);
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
  // The slack enters with -1 and cannot start the basis, so an artificial supplies the unit: X1 >=
  // 2 becomes X1 - x2 + y1 = 2.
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
  // The added columns are included, so the artificial cost -1 of a maximum turns into the 1 of a
  // minimum: 3, 0, 0, 0, -1 becomes -3, 0, 0, 0, 1.
  for (int j = 1; j <= state.NCols; ++j) state.C(j) = -state.C(j);
}

void OrderAddedColumns(ProblemState& state) {
  for (int k = state.NOrig + 1; k <= state.NCols; ++k) {
    for (int j = k + 1; j <= state.NCols; ++j) {
      // After an exchange column k holds the smaller name, and later j compare with that one.
      // Bytes decide, not numbers: x10 comes before x6, and x names before y names.
      if (state.ColName[j] < state.ColName[k]) ExchangeColumns(state, j, k, TableGeneration::kNext);
    }
  }
}

void FindFirstBasis(ProblemState& state) {
  for (int i = 1; i <= state.NRows; ++i) {
    state.BNext[i] = state.RowAux[i];
    // Starting past NOrig keeps a typed column that happens to hold a 1 out of the basis.
    for (int j = state.NOrig + 1; j <= state.NCols; ++j) {
      if (state.TabNext[i][j] == 1.0) {
        state.BasisName[i] = state.ColName[j];
        state.CBNext[i] = state.C(j);
        state.MBNext[i] = state.ColMFlag[j];
      }
    }
  }
}
