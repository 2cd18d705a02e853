#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// A problem file's variable as the method's columns, after the rewrites a textbook does into the form
// x >= 0: x = shift + X[column] - X[negative] (a column 0 stands for none). A free variable takes two
// columns (x = x' - x''), a lower bound l one (x = l + x'), a variable with an upper bound alone one
// (x = u - x'), and a fixed variable none (x = its value, substituted).
struct FileVariable {
  std::string name;
  Real shift;
  int column = 0;
  int negative = 0;
  // A fixed variable's coefficient in each typed row (index 0 unused; a row past the end has 0): its
  // substitution took it out of the rows, and the check in the file's variables needs it back.
  std::vector<Real> fixed_coefficients = {};
  // Its coefficient in the file's objective, which the page writes the file's problem with.
  Real objective_coefficient = Real();
};

// "1 + X1", "X2 - X3", "2": the variable in terms of the columns, named by `names` (index 1 ...), its minus
// written as `minus` (a page's and a screen's "−"; a file's "-").
std::string ColumnsText(const FileVariable& variable,
                        const std::array<std::string, kMaxTypedCount + 1>& names,
                        std::string_view minus = "-");

// The name of the row that a problem file's variable's upper bound becomes: this, then the variable's name.
inline constexpr std::string_view kUpperBoundRow = "верхняя граница ";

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
  // A problem file's own names of the variables and rows ("" for a typed problem, whose names are X1...
  // and R1...); the row of an upper bound is named "верхняя граница x". The report keeps X1... and R1...;
  // what a batch reads (the solution file) names them so.
  std::array<std::string, kMaxTypedCount + 1> variable_name{};
  std::array<std::string, kMaxTypedCount + 1> row_name{};
  std::string objective_name;  // a problem file's name of its objective ("" for a typed problem)
  // The integer columns of an MPS file that no bound names, which GLPK (as the MPS convention has it)
  // reads as 0/1 variables: their names, separated by ", ", or "".
  std::string zero_one_by_default;
  // A problem file's variables as the columns, when a rewrite was needed (otherwise empty: X[j] is the
  // file's variable j), and the objective's constant, which F does not hold: the file's objective is
  // objective_constant + F.
  std::vector<FileVariable> file_variables;
  Real objective_constant;
  // How a problem file was read when its name does not say it ("fixed MPS"), otherwise "". Not part of
  // the problem: equal problems may differ in it.
  std::string read_as;
  // Where a MathProg model's own data section stands ("m.mod:5"), when the data files given were read in
  // its place, as glpsol reads them; otherwise "". Not part of the problem either.
  std::string own_data_left_out;

  friend bool operator==(const TypedProblem&, const TypedProblem&);
};

// The coefficient of the file's variable v in typed row i as the file has it: on its column (with the sign
// turned back on the column of x = u − X), or as kept when the variable was fixed and substituted.
Real FileCoefficient(const FileVariable& v, const TypedRow& row, int i);
// The free term of typed row i as the file has it, before the rewrites moved it by the shifts and the fixed
// values.
Real FileFreeTerm(const TypedProblem& problem, int i);

// Whether a rewrite changed what the tables hold: a file's variable is not a column of its own, or F leaves
// a constant out. The tables' F and variables are then not the file's.
bool RewritesTheAnswer(const TypedProblem& problem);

// The one step that hands the typed problem to the method: a fresh state gets the sizes, the direction,
// the integer answer, the rows into the next table with their signs and free terms, the objective into
// row 0 of Tab, and the counters that the column building starts from.
void LoadTypedProblem(const TypedProblem& problem, ProblemState& state);

// The variables that an integer solution of `problem` makes whole.
IntegerVariables IntegerVariablesOf(const TypedProblem& problem);
