#include "problem_file/lp_writer.h"

#include "base/output_file.h"
#include "problem_file/decimal_text.h"

namespace {

// "3 X1 - X2 + 0 X3": a coefficient of magnitude 1 is left out, a zero one kept, so that the variable
// stands in the row.
std::string LinearForm(const std::array<Real, kMaxTypedCount + 1>& coefficients, int variables) {
  std::string form;
  for (int j = 1; j <= variables; ++j) {
    const Real& a = coefficients[j];
    if (j > 1) form += a < 0 ? " - " : " + ";
    if (j == 1 && a < 0) form += "-";
    if (Abs(a) != 1) form += DecimalText(Abs(a)) + " ";
    form += "X" + std::to_string(j);
  }
  return form;
}

}  // namespace

std::string LpText(const TypedProblem& problem) {
  if (problem.rows == 0 || problem.variables == 0) {
    return "\\ The problem solved has no rows or no variables, which the CPLEX LP format cannot state.\n";
  }
  std::string text =
      "\\ Written by simplex: solve it again with simplex FILE, check it with glpsol --lp FILE.\n";
  text += problem.maximum ? "Maximize\n" : "Minimize\n";
  text += " obj: " + LinearForm(problem.objective, problem.variables) + "\n";
  text += "Subject To\n";
  for (int i = 1; i <= problem.rows; ++i) {
    const TypedRow& row = problem.row[i];
    text += " R" + std::to_string(i) + ": " + LinearForm(row.coefficients, problem.variables) + " " +
            std::string(SignText(row.sign)) + " " + DecimalText(row.free_term) + "\n";
  }
  if (problem.integer) {
    text += "General\n";
    for (int j = 1; j <= problem.variables; ++j) {
      if (!problem.continuous[j]) text += " X" + std::to_string(j);
    }
    text += "\n";
  }
  return text + "End\n";
}

void WriteProblemFile(const std::string& path, const TypedProblem& problem) {
  WriteWholeFile(path, LpText(problem), "problem file");
}
