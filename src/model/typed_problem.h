#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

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
  std::array<TypedRow, kMaxTypedCount + 1> row{};
  std::array<Real, kMaxTypedCount + 1> objective{};
  // A problem file's own names of the variables and rows ("" for a typed problem, whose names are X1...
  // and R1...); the row of an upper bound is named "upper bound of x". The report keeps X1... and R1...;
  // what a batch reads (the solution file) names them so.
  std::array<std::string, kMaxTypedCount + 1> variable_name{};
  std::array<std::string, kMaxTypedCount + 1> row_name{};
  // How a problem file was read when its name does not say it ("fixed MPS"), otherwise "". Not part of
  // the problem: equal problems may differ in it.
  std::string read_as;

  friend bool operator==(const TypedProblem&, const TypedProblem&);
};

// The one step that hands the typed problem to the method: a fresh state gets the sizes, the direction,
// the integer answer, the rows into the next table with their signs and free terms, the objective into
// row 0 of Tab, and the counters that the column building starts from.
void LoadTypedProblem(const TypedProblem& problem, ProblemState& state);
