/*
 * Carries a typed problem into the method's state and reads the rewritten columns back in terms of
 * a problem file's own variables. LoadTypedProblem fills the state; the other functions leave the
 * problem and the state alone. FileFreeTerm builds on FileCoefficient to undo the substitution x =
 * shift + X[column] - X[negative], and ColumnsText writes that same substitution out.
 */
#include "model/typed_problem.h"

#include "model/canonical_form.h"

std::string_view SignText(RelationSign sign) {
  switch (sign) {
    case RelationSign::kLessEqual:
      return "<=";
    case RelationSign::kGreaterEqual:
      return ">=";
    case RelationSign::kEqual:
      return "=";
  }
  return "<=";
}

std::optional<RelationSign> SignFromText(std::string_view text) {
  for (RelationSign sign : {RelationSign::kLessEqual, RelationSign::kGreaterEqual, RelationSign::kEqual}) {
    if (text == SignText(sign)) return sign;
  }
  return std::nullopt;
}

// The sizes are compared first, so the loops may use a's counts for both. Entries beyond the
// counts, names and file_variables do not affect equality.
bool operator==(const TypedProblem& a, const TypedProblem& b) {
  if (a.rows != b.rows || a.variables != b.variables || a.maximum != b.maximum || a.integer != b.integer) {
    return false;
  }
  for (int j = 1; j <= a.variables; ++j) {
    if (a.objective[j] != b.objective[j] || a.continuous[j] != b.continuous[j]) return false;
  }
  for (int i = 1; i <= a.rows; ++i) {
    const TypedRow& x = a.row[i];
    const TypedRow& y = b.row[i];
    if (x.sign != y.sign || x.free_term != y.free_term) return false;
    for (int j = 1; j <= a.variables; ++j) {
      if (x.coefficients[j] != y.coefficients[j]) return false;
    }
  }
  return true;
}

// SetUpSolve runs after the sizes and direction are set and before the rows are written. The free
// terms go into RowAux, not BNext.
void LoadTypedProblem(const TypedProblem& problem, ProblemState& state) {
  state.NRows = static_cast<std::int16_t>(problem.rows);
  state.NCols = static_cast<std::int16_t>(problem.variables);
  state.Kind = problem.maximum ? 1 : 2;
  state.IntAnswer = problem.integer ? "Y" : "N";
  SetUpSolve(state);
  for (int i = 1; i <= problem.rows; ++i) {
    const TypedRow& row = problem.row[i];
    for (int j = 1; j <= problem.variables; ++j) state.TabNext[i][j] = row.coefficients[j];
    state.RowSign[i] = SignText(row.sign);
    state.RowAux[i] = row.free_term;
  }
  for (int j = 1; j <= problem.variables; ++j) state.C(j) = problem.objective[j];
}

std::string ColumnsText(const FileVariable& variable,
                        const std::array<std::string, kMaxTypedCount + 1>& names, std::string_view minus) {
  const auto signed_text = [&](const Real& value) {
    std::string text = value.exact().get_str();
    if (text[0] == '-') text.replace(0, 1, minus);
    return text;
  };
  // A zero shift is written only when no column follows: shift 0 with columns 2 and 3 gives "X2 -
  // X3", and a variable fixed at 0 gives "0".
  std::string text = variable.shift != 0 || (variable.column == 0 && variable.negative == 0)
                         ? signed_text(variable.shift)
                         : "";
  if (variable.column != 0) text += (text.empty() ? "" : " + ") + names[variable.column];
  if (variable.negative != 0) {
    text += (text.empty() ? std::string(minus) : " " + std::string(minus) + " ") + names[variable.negative];
  }
  return text;
}

Real FileCoefficient(const FileVariable& v, const TypedRow& row, int i) {
  if (v.column != 0) return row.coefficients[v.column];
  // For x = u - X the row holds a*x as a*u - a*X, so the column's entry is -a and is negated back.
  if (v.negative != 0) return -row.coefficients[v.negative];
  const auto at = static_cast<std::size_t>(i);
  return at < v.fixed_coefficients.size() ? v.fixed_coefficients[at] : Real();
}

// Each substitution moved coefficient * shift to the right side, and this adds it back: 2x <= 10
// with x = 1 + X1 is stored as 2X1 <= 8, and 8 + 2*1 = 10.
Real FileFreeTerm(const TypedProblem& problem, int i) {
  const TypedRow& row = problem.row[i];
  Real free_term = row.free_term;
  for (const FileVariable& v : problem.file_variables)
    free_term = free_term + FileCoefficient(v, row, i) * v.shift;
  return free_term;
}

bool RewritesTheAnswer(const TypedProblem& problem) {
  if (problem.objective_constant != 0) return true;
  for (const FileVariable& variable : problem.file_variables) {
    // A variable fixed at 0 has no shift, yet counts because it has no column.
    if (variable.shift != 0 || variable.negative != 0 || variable.column == 0) return true;
  }
  return false;
}

IntegerVariables IntegerVariablesOf(const TypedProblem& problem) {
  IntegerVariables integer = kAllInteger;
  for (int j = 1; j <= kMaxTypedCount; ++j) integer[static_cast<std::size_t>(j)] = !problem.continuous[j];
  return integer;
}
