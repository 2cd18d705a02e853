/*
 * Reads simplex tables out of a ProblemState into exact fractions. FillExactTable copies a whole
 * table, shifting the state's numbering from 1 to vectors from 0, and TakeExactTable does so into
 * a new one. TypedValues and SlackForms copy no table: they read off the values of the typed
 * variables and the slacks written through them.
 */
#include "analysis/exact_table.h"

void FillExactTable(const ProblemState& state, ExactTable& table) {
  const auto columns = static_cast<std::size_t>(state.NCols);
  const auto rows = static_cast<std::size_t>(state.NRows);
  table.maximum = IsMaximum(state);
  table.negated = state.OrigKind == 1;
  // Resizing keeps the room of a reused table; the loops then overwrite every element, so nothing
  // of an earlier state remains.
  table.columns.resize(columns);
  table.artificial_column.resize(columns);
  table.cost.resize(columns);
  for (std::size_t j = 0; j < columns; ++j) {
    const int c = static_cast<int>(j) + 1;
    table.columns[j] = state.ColName[c].view();
    table.artificial_column[j] = IsArtificialColumn(state, c);
    table.cost[j] = state.C(c).exact();
  }
  table.basis.resize(rows);
  table.basic_cost.resize(rows);
  table.artificial_basic.resize(rows);
  table.free_term.resize(rows);
  table.entry.resize(rows);
  for (std::size_t r = 0; r < rows; ++r) {
    const int i = static_cast<int>(r) + 1;
    table.basis[r] = state.BasisName[i].view();
    table.basic_cost[r] = state.CB[i].exact();
    table.artificial_basic[r] = HasArtificialBasic(state, i);
    table.free_term[r] = state.B[i].exact();
    std::vector<mpq_class>& row = table.entry[r];
    row.resize(columns);
    for (std::size_t j = 0; j < columns; ++j) row[j] = state.Tab[i][static_cast<int>(j) + 1].exact();
  }
  // A reused table may still hold an index row computed for another state, which would not belong
  // to the entries just copied.
  table.has_index = false;
  table.value = 0;
  table.value_m = 0;
  table.delta.clear();
  table.delta_m.clear();
}

ExactTable TakeExactTable(const ProblemState& state) {
  ExactTable table;
  FillExactTable(state, table);
  return table;
}

std::vector<mpq_class> TypedValues(const ProblemState& state, int variables) {
  // The elements start at 0, which is already the value of a variable outside the basis.
  std::vector<mpq_class> x(static_cast<std::size_t>(variables) + 1);
  for (int i = 1; i <= state.NRows; ++i) {
    const std::string_view name = state.BasisName[i].view();
    if (name.size() < 2 || name[0] != 'X') continue;
    const int j = std::stoi(std::string(name.substr(1)));
    if (j >= 1 && j <= variables) x[static_cast<std::size_t>(j)] = state.B[i].exact();
  }
  return x;
}

// A slack variable's row i reads sign·s + Σ Tab[i][j]·Xj = B[i], so s = (B[i] − Σ Tab[i][j]·Xj) / sign.
TypedForms SlackForms(const ProblemState& first_table, int variables) {
  const ProblemState& state = first_table;
  TypedForms forms;
  // This needs the first table, where a slack stands in its own row only: each non-zero entry
  // found in a column adds a form under the same name.
  for (int c = variables + 1; c <= state.NCols; ++c) {
    if (IsArtificialColumn(state, c)) continue;
    for (int i = 1; i <= state.NRows; ++i) {
      // For 2·X1 + X2 − s = 6 the sign is −1 and the form {−6, 2, 1}, that is s = −6 + 2·X1 + X2.
      const mpq_class sign = state.Tab[i][c].exact();
      if (sign == 0) continue;
      TypedForm form(static_cast<std::size_t>(variables) + 1);
      form[0] = state.B[i].exact() / sign;
      for (int j = 1; j <= variables; ++j)
        form[static_cast<std::size_t>(j)] = -state.Tab[i][j].exact() / sign;
      forms.emplace_back(std::string(state.ColName[c].view()), std::move(form));
    }
  }
  return forms;
}
