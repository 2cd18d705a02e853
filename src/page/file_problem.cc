// A problem file's problem as the file states it, and the numbers of the rewrites that made it the tables'.

#include <string>
#include <vector>

#include "page/file_variables.h"
#include "page/html_text.h"
#include "page/page_markup.h"

namespace {

// "3·red", " − blue": a term of a sum in the file's names; "" for a coefficient 0.
std::string Term(const mpq_class& coefficient, const std::string& name, bool first) {
  if (coefficient == 0) return "";
  std::string out = first ? (coefficient < 0 ? "−" : "") : (coefficient < 0 ? " − " : " + ");
  // A coefficient of 1 or −1 leaves only its sign, so −1 on blue after another term gives " −
  // blue".
  if (abs(coefficient) != 1) out += Number(abs(coefficient)) + "·";
  return out + Escaped(name);
}

// Σ a·x over the file's variables, "0" for none.
template <typename CoefficientOf>
std::string FileSum(const TypedProblem& problem, CoefficientOf coefficient_of) {
  std::string sum;
  // A zero term adds nothing, so the sum stays empty and the next term still counts as the first:
  // coefficients 0, 3, −1 on a, b, c give "3·b − c".
  for (const FileVariable& v : problem.file_variables) sum += Term(coefficient_of(v), v.name, sum.empty());
  return sum.empty() ? "0" : sum;
}

// Rows made from a variable's upper bound are known only by this prefix of their name. The callers
// skip them where they list the file's own rows.
bool IsUpperBoundRow(const TypedProblem& problem, int i) {
  return problem.row_name[i].starts_with(kUpperBoundRow);
}

// The row of a variable's upper bound, or 0.
int UpperBoundRowOf(const TypedProblem& problem, const FileVariable& v) {
  // Compares the whole name, prefix and variable, in its raw form before escaping. Rows count from
  // 1, which leaves 0 free to mean none.
  for (int i = 1; i <= problem.rows; ++i) {
    if (problem.row_name[i] == std::string(kUpperBoundRow) + v.name) return i;
  }
  return 0;
}

std::string RowName(const TypedProblem& problem, int i) {
  return problem.row_name[i].empty() ? "R" + std::to_string(i) : Escaped(problem.row_name[i]);
}

// The constant of the file's own objective, before the rewrites added theirs.
mpq_class OwnConstant(const TypedProblem& problem) {
  // The stored constant already includes each variable's coefficient times its shift, so those
  // shares are taken off again. With F = 5 + 3·red and red = 1 + X1 the stored constant is 8, and
  // 8 − 3·1 gives back 5.
  mpq_class constant = problem.objective_constant.exact();
  for (const FileVariable& v : problem.file_variables)
    constant -= (v.objective_coefficient * v.shift).exact();
  return constant;
}

// A variable's bounds as the file states them: "1 ≤ red ≤ 4", "x ≥ 2", "y свободна", "z = 3".
std::string BoundText(const TypedProblem& problem, const FileVariable& v) {
  const std::string name = Escaped(v.name);
  // Which of the two columns is set tells the kind of variable, and with it what the shift means.
  // Both set is a free variable, neither is a fixed one whose value is the shift, only the
  // negative one makes the shift an upper bound, and only the plain one makes it a lower bound.
  // The order of the tests matters: the third relies on the second having taken the fixed
  // variables.
  if (v.column != 0 && v.negative != 0) return name + " — свободная";
  if (v.column == 0 && v.negative == 0) return name + " = " + Number(v.shift.exact());
  if (v.column == 0) return name + " ≤ " + Number(v.shift.exact());
  const int upper = UpperBoundRowOf(problem, v);
  if (upper == 0) return name + " ≥ " + Number(v.shift.exact());
  // The bound's row limits the column, not the variable, so the shift is added back: red = 1 + X1
  // with X1 ≤ 3 gives 1 ≤ red ≤ 4.
  return Number(v.shift.exact()) + " ≤ " + name + " ≤ " +
         Number((v.shift + problem.row[upper].free_term).exact());
}

}  // namespace

std::string FileProblemText(const TypedProblem& problem) {
  if (problem.file_variables.empty()) return "";
  std::string html = "<p>В файле задача записана так:</p>\n<ul class=\"file-problem\">\n";
  const mpq_class constant = OwnConstant(problem);
  std::string objective =
      FileSum(problem, [](const FileVariable& v) { return v.objective_coefficient.exact(); });
  // The sign is written apart from the absolute value, so a constant of −5 reads " − 5" after the
  // sum.
  if (constant != 0) objective += std::string(constant < 0 ? " − " : " + ") + Number(abs(constant));
  const std::string name = problem.objective_name.empty() ? "F" : Escaped(problem.objective_name);
  html += "<li class=\"formula\">" + name + " = " + objective + " → " + (problem.maximum ? "max" : "min") +
          "</li>\n";
  for (int i = 1; i <= problem.rows; ++i) {
    // Left out here because BoundText states the same limit in the line of bounds at the end.
    if (IsUpperBoundRow(problem, i)) continue;
    const TypedRow& row = problem.row[i];
    html += "<li class=\"formula\">" + RowName(problem, i) + ": " +
            FileSum(problem, [&](const FileVariable& v) { return FileCoefficient(v, row, i).exact(); }) +
            " " + SignSymbol(row.sign) + " " + Number(FileFreeTerm(problem, i).exact()) + "</li>\n";
  }
  std::string bounds;
  for (const FileVariable& v : problem.file_variables)
    bounds += (bounds.empty() ? "" : ", ") + BoundText(problem, v);
  return html + "<li class=\"formula\">" + bounds + "</li>\n</ul>\n";
}

// The sentences come in a fixed order: upper bounds that became rows, then free terms that moved,
// then the objective's constant. A problem with none of these gives an empty list.
std::vector<std::string> RewriteNumbers(const TypedProblem& problem) {
  std::vector<std::string> sentences;
  for (const FileVariable& v : problem.file_variables) {
    const int upper = UpperBoundRowOf(problem, v);
    // The sentence writes the variable as its shift plus its column, so it needs both a bound row
    // and a plain column.
    if (upper == 0 || v.column == 0) continue;
    const std::string column = "X" + std::to_string(v.column);
    const mpq_class bound = (v.shift + problem.row[upper].free_term).exact();
    sentences.push_back(Escaped(v.name) + " = " + Number(v.shift.exact()) + " + " + column + ", поэтому " +
                        Escaped(v.name) + " ≤ " + Number(bound) + " становится строкой " + column + " ≤ " +
                        Number(bound) + " − " + Number(v.shift.exact()) + " = " +
                        Number(problem.row[upper].free_term.exact()) + " (строка R" + std::to_string(upper) +
                        ").");
  }
  for (int i = 1; i <= problem.rows; ++i) {
    if (IsUpperBoundRow(problem, i)) continue;
    const TypedRow& row = problem.row[i];
    std::string moved;
    for (const FileVariable& v : problem.file_variables) {
      const mpq_class a = FileCoefficient(v, row, i).exact();
      // Only a variable with a nonzero coefficient and a nonzero shift moves the free term. A
      // fixed variable counts as well, with its value as the shift and the coefficient kept for
      // it. For 2·red + blue ≤ 12 with red = 1 + X1 the text collected is " − 2·1", and the
      // sentence reads 12 − 2·1 = 10.
      if (a == 0 || v.shift == 0) continue;
      moved += " − " + Operand(a) + "·" + Operand(v.shift.exact());
    }
    if (moved.empty()) continue;
    sentences.push_back("В строке " + RowName(problem, i) + " свободный член " +
                        Number(FileFreeTerm(problem, i).exact()) + moved + " = " +
                        Number(row.free_term.exact()) + ".");
  }
  std::string carried;
  for (const FileVariable& v : problem.file_variables) {
    if (v.objective_coefficient == 0 || v.shift == 0) continue;
    carried += std::string(carried.empty() ? "" : " + ") + Operand(v.objective_coefficient.exact()) + "·" +
               Operand(v.shift.exact());
  }
  // When the total is 0 there is nothing to add to F, so no sentence is written even if shares
  // were collected above.
  if (problem.objective_constant != 0) {
    const mpq_class own = OwnConstant(problem);
    // Without any share the constant is wholly the file's own and is shown as one number.
    // Otherwise the sum is spelled out with the file's own part first, if it has one: 5 + 3·1 = 8.
    if (carried.empty()) {
      carried = Number(problem.objective_constant.exact());
    } else {
      if (own != 0) carried = Operand(own) + " + " + carried;
      carried += " = " + Number(problem.objective_constant.exact());
    }
    sentences.push_back("Постоянная целевой функции " + carried + " не входит в таблицы: F файла = " +
                        Number(problem.objective_constant.exact()) + " + F таблиц.");
  }
  return sentences;
}
