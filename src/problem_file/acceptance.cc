#include "problem_file/acceptance.h"

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "problem_file/decimal_text.h"

namespace {

constexpr int kLimit = kMaxTypedCount;

// The rules of the method applied to GLPK's problem, which becomes the typed problem.
class Acceptance {
 public:
  Acceptance(glp_prob* problem, const Locator& locator, bool mixed_integer)
      : lp_(problem), locator_(locator), mixed_integer_(mixed_integer) {}

  TypedProblem Typed() {
    typed_.maximum = glp_get_obj_dir(lp_) == GLP_MAX;
    TakeIntegrality();
    TakeColumns();
    TakeObjective();
    for (int i = 1; i <= glp_get_num_rows(lp_); ++i) TakeRow(i);
    for (int j = 1; j <= glp_get_num_cols(lp_); ++j) TakeUpperBound(j);
    if (!rewritten_) typed_.file_variables.clear();
    return typed_;
  }

 private:
  [[noreturn]] void Refuse(const std::string& name, const std::string& message) const {
    throw ProblemFileError(locator_.At(name) + message);
  }
  [[noreturn]] void RefuseBound(const std::string& name, const std::string& message) const {
    throw ProblemFileError(locator_.AtBound(name) + message);
  }

  std::string ColumnName(int j) const {
    const char* name = glp_get_col_name(lp_, j);
    return name != nullptr ? name : "column " + std::to_string(j);
  }
  std::string RowName(int i) const {
    const char* name = glp_get_row_name(lp_, i);
    return name != nullptr ? name : "row " + std::to_string(i);
  }

  // GLPK's double as the decimal it was written as; a magnitude beyond the method's range is refused.
  Real Number(double value, const std::string& name) const {
    if (!(std::fabs(value) <= Real::kLargest)) {
      char text[32];
      std::snprintf(text, sizeof text, "%g", value);
      Refuse(name, std::string("the number ") + text + " of " + name +
                       " is beyond the range of the method (magnitudes up to 1.7E38)");
    }
    return FileNumber(value);
  }

  // The objective on the columns; its constant, and what the rewrites give it, is carried beside F.
  void TakeObjective() {
    const char* name = glp_get_obj_name(lp_);
    const std::string objective = name != nullptr ? name : "the objective";
    typed_.objective_name = name != nullptr ? name : "";
    typed_.objective_constant = Number(glp_get_obj_coef(lp_, 0), objective);
    rewritten_ = rewritten_ || typed_.objective_constant != 0;
    for (int j = 1; j <= glp_get_num_cols(lp_); ++j) {
      typed_.objective_constant =
          typed_.objective_constant +
          Substitute(j, Number(glp_get_obj_coef(lp_, j), objective), 0, typed_.objective);
    }
  }

  // The cutting method makes every variable whole: a problem with some variables integer and some not is
  // refused with both lists, unless branch and bound is to solve it (then its continuous columns are
  // marked as they are taken).
  void TakeIntegrality() {
    std::string integers, continuous;
    int first_continuous = 0;
    for (int j = 1; j <= glp_get_num_cols(lp_); ++j) {
      const bool integer = glp_get_col_kind(lp_, j) != GLP_CV;
      std::string& list = integer ? integers : continuous;
      list += (list.empty() ? "" : ", ") + ColumnName(j);
      if (!integer && first_continuous == 0) first_continuous = j;
    }
    if (!integers.empty() && !continuous.empty() && !mixed_integer_) {
      Refuse(ColumnName(first_continuous),
             "a mixed-integer problem: " + integers +
                 (integers.find(',') == std::string::npos ? " is" : " are") + " integer, " + continuous +
                 (continuous.find(',') == std::string::npos ? " is" : " are") +
                 " not; the cutting method needs every variable integer, or none (--method bb takes it)");
    }
    typed_.integer = !integers.empty();
  }

  // Each of the file's variables as columns of the method: x >= 0 as it stands; a lower bound l, x = l +
  // x'; an upper bound alone, x = u - x'; a free variable, x = x' - x''; a fixed one, its value. The column
  // that would be the 10th is refused with what took it.
  void TakeColumns() {
    const int columns = glp_get_num_cols(lp_);
    for (int j = 1; j <= columns; ++j) {
      const std::string name = ColumnName(j);
      const int type = glp_get_col_type(lp_, j);
      FileVariable variable{name, Real(), 0, 0};
      if (type == GLP_LO || type == GLP_DB) variable.shift = Number(glp_get_col_lb(lp_, j), name);
      if (type == GLP_UP || type == GLP_FX) variable.shift = Number(glp_get_col_ub(lp_, j), name);
      if (type == GLP_FR) {
        variable.column =
            AddColumn(j, name + "'",
                      "the free variable " + name + " takes two columns, " + name + "' and " + name + "''");
        variable.negative =
            AddColumn(j, name + "''",
                      "the free variable " + name + " takes two columns, " + name + "' and " + name + "''");
      } else if (type == GLP_UP) {
        variable.negative = AddColumn(j, name + "'",
                                      "the variable " + name + " without a lower bound is " +
                                          DecimalOf(glp_get_col_ub(lp_, j)) + " - " + name + "'");
      } else if (type != GLP_FX) {
        // A shifted column is x' = x - l, not the file's x.
        variable.column = AddColumn(j, variable.shift != 0 ? name + "'" : name, "");
      }
      if (glp_get_col_kind(lp_, j) != GLP_CV && type == GLP_DB && glp_get_col_lb(lp_, j) == 0 &&
          glp_get_col_ub(lp_, j) == 1 && !locator_.MpsBoundsName(name) && locator_.IsMps()) {
        typed_.zero_one_by_default += (typed_.zero_one_by_default.empty() ? "" : ", ") + name;
      }
      rewritten_ = rewritten_ || type == GLP_FR || type == GLP_UP || type == GLP_FX || variable.shift != 0;
      if (glp_get_col_kind(lp_, j) != GLP_CV && variable.shift.exact().get_den() != 1) {
        RefuseBound(name, "the integer variable " + name + " has the bound " +
                              DecimalOf(glp_get_col_lb(lp_, j)) +
                              ", which is not whole: its rewrite would not be integer");
      }
      typed_.file_variables.push_back(variable);
    }
  }

  // The columns that the file's variables take: two for a free one, none for a fixed one.
  int ColumnsNeeded() const {
    int needed = 0;
    for (int j = 1; j <= glp_get_num_cols(lp_); ++j) {
      const int type = glp_get_col_type(lp_, j);
      needed += type == GLP_FR ? 2 : type == GLP_FX ? 0 : 1;
    }
    return needed;
  }

  // One more column of the method, for the file's variable j.
  int AddColumn(int j, const std::string& name, const std::string& rewrite) {
    if (typed_.variables == kLimit) {
      const int columns = glp_get_num_cols(lp_);
      if (!rewritten_ && rewrite.empty() && glp_get_col_type(lp_, j) == GLP_LO &&
          glp_get_col_lb(lp_, j) == 0) {
        Refuse(ColumnName(j), "more than " + std::to_string(kLimit) + " variables (" +
                                  std::to_string(columns) + "): the method takes at most " +
                                  std::to_string(kLimit));
      }
      const std::string what =
          rewrite.empty() ? "the variable " + ColumnName(j) + " takes column " + std::to_string(kLimit + 1)
                          : rewrite;
      RefuseBound(ColumnName(j), what + ": " + std::to_string(ColumnsNeeded()) +
                                     " variables in all, and the method takes at most " +
                                     std::to_string(kLimit));
    }
    typed_.variable_name[++typed_.variables] = name;
    typed_.continuous[typed_.variables] = typed_.integer && glp_get_col_kind(lp_, j) == GLP_CV;
    return typed_.variables;
  }

  // The terms a * x of the file's variable j on the columns of typed row `row` (0: the objective):
  // `coefficients` gets them, a fixed variable keeps a row's a for the check in the file's variables, and
  // the constant a * shift is given back.
  Real Substitute(int j, const Real& a, int row, std::array<Real, kMaxTypedCount + 1>& coefficients) {
    FileVariable& variable = typed_.file_variables[static_cast<std::size_t>(j - 1)];
    if (variable.column != 0) coefficients[variable.column] = coefficients[variable.column] + a;
    if (variable.negative != 0) coefficients[variable.negative] = coefficients[variable.negative] - a;
    if (row == 0) variable.objective_coefficient = a;
    if (row != 0 && variable.column == 0 && variable.negative == 0) {
      variable.fixed_coefficients.resize(static_cast<std::size_t>(row) + 1);
      variable.fixed_coefficients[static_cast<std::size_t>(row)] = a;
    }
    return a * variable.shift;
  }

  static std::string DecimalOf(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.15g", value);
    return text;
  }

  // One more row of the typed problem, of a row or of a variable's upper bound; the item that would be
  // row 10 is refused.
  TypedRow& AddRow(const std::string& name, const std::string& what, bool bound) {
    if (typed_.rows == kLimit) {
      const std::string message = "more than " + std::to_string(kLimit) + " rows: " + what +
                                  " would be row " + std::to_string(kLimit + 1) +
                                  ", and the method takes at most " + std::to_string(kLimit) +
                                  " (an upper bound of a variable is a row of its own, a ranged row two)";
      if (bound) RefuseBound(name, message);
      Refuse(name, message);
    }
    TypedRow& row = typed_.row[++typed_.rows];
    row = TypedRow();
    typed_.row_name[typed_.rows] = bound ? std::string(kUpperBoundRow) + name : name;
    return row;
  }

  void TakeRow(int i) {
    const std::string name = RowName(i);
    const int type = glp_get_row_type(lp_, i);
    // A free row bounds nothing: MathProg's objectives and an MPS file's other N rows.
    if (type == GLP_FR) return;
    std::vector<int> index(static_cast<std::size_t>(glp_get_num_cols(lp_)) + 1);
    std::vector<double> value(index.size());
    const int entries = glp_get_mat_row(lp_, i, index.data(), value.data());
    const auto add = [&](RelationSign sign, double free_term) {
      TypedRow& row = AddRow(name, "row " + name, false);
      Real constant;
      for (int k = 1; k <= entries; ++k) {
        constant = constant + Substitute(index[k], Number(value[k], name), typed_.rows, row.coefficients);
      }
      row.sign = sign;
      row.free_term = Number(free_term, name) - constant;
    };
    if (type == GLP_LO || type == GLP_DB) add(RelationSign::kGreaterEqual, glp_get_row_lb(lp_, i));
    if (type == GLP_UP || type == GLP_DB) add(RelationSign::kLessEqual, glp_get_row_ub(lp_, i));
    if (type == GLP_FX) add(RelationSign::kEqual, glp_get_row_lb(lp_, i));
  }

  // The upper bound u of a variable with a lower bound l: the row x' <= u - l of its column.
  void TakeUpperBound(int j) {
    if (glp_get_col_type(lp_, j) != GLP_DB) return;
    const std::string name = ColumnName(j);
    const double upper = glp_get_col_ub(lp_, j);
    TypedRow& row = AddRow(name, "the upper bound " + name + " <= " + DecimalOf(upper), true);
    const FileVariable& variable = typed_.file_variables[static_cast<std::size_t>(j - 1)];
    row.coefficients[variable.column] = 1;
    row.sign = RelationSign::kLessEqual;
    row.free_term = Number(upper, name) - variable.shift;
  }

  glp_prob* lp_;
  const Locator& locator_;
  bool mixed_integer_;
  TypedProblem typed_;
  bool rewritten_ = false;  // a variable or the objective needed a rewrite
};

}  // namespace

TypedProblem AcceptedProblem(glp_prob* problem, const Locator& locator, bool mixed_integer) {
  return Acceptance(problem, locator, mixed_integer).Typed();
}
