#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "model/integer_method.h"
#include "model/problem_state.h"
#include "model/real.h"

// The problem as the user typed it (or a problem file gave it): the direction, the integer wish, each
// row's coefficients, relation sign and free term, and the objective, as exact numbers. It is kept for the
// whole run, apart from the state: the canonical form negates, scales and reorders what the method works
// on, while a restated problem, a check by substitution or a saved problem file read this value.

// At most this many rows and variables are typed.
inline constexpr int kMaxTypedCount = kTypedCountLimit - 1;

enum class RelationSign { kLessEqual, kGreaterEqual, kEqual };

// "<=", ">=" or "=".
std::string_view SignText(RelationSign sign);
// The sign the text names exactly, or nothing.
std::optional<RelationSign> SignFromText(std::string_view text);

// Rows and variables count from 1, as in the state; index 0 is unused.
struct TypedRow {
  std::array<Real, kMaxTypedCount + 1> coefficients{};
  RelationSign sign = RelationSign::kLessEqual;
  Real free_term;
};

struct TypedProblem {
  int rows = 0;       // 0 to kMaxTypedCount
  int variables = 0;  // 0 to kMaxTypedCount
  bool maximum = true;
  bool integer = false;  // an integer solution is wanted
  // With `integer`, the variables that may still be fractional (a mixed-integer problem file, which branch
  // and bound takes); none for a typed problem.
  std::array<bool, kMaxTypedCount + 1> continuous{};
  std::array<TypedRow, kMaxTypedCount + 1> row{};
  std::array<Real, kMaxTypedCount + 1> objective{};

  friend bool operator==(const TypedProblem&, const TypedProblem&);
};

// The one step that hands the typed problem to the method: a fresh state gets the sizes, the direction,
// the integer answer, the rows into the next table with their signs and free terms, the objective into
// row 0 of Tab, and the counters that the column building starts from.
void LoadTypedProblem(const TypedProblem& problem, ProblemState& state);

// The variables that an integer solution of `problem` makes whole.
IntegerVariables IntegerVariablesOf(const TypedProblem& problem);
