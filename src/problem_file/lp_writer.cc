#include "problem_file/lp_writer.h"

#include <cctype>

#include "base/output_file.h"
#include "problem_file/decimal_text.h"

namespace {

using Names = std::array<std::string, kMaxTypedCount + 1>;

// A name that every LP reader takes as it stands: a letter or underscore, then letters, digits and
// underscores, and none of the format's words.
bool PlainName(const std::string& name) {
  if (name.empty() || name.size() > 16 || std::isdigit(static_cast<unsigned char>(name[0]))) return false;
  for (const char c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '_') return false;
  }
  std::string lower;
  for (const char c : name) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* word : {"st",       "subject",  "such",     "bound",    "bounds",   "general", "generals",
                           "gen",      "integer",  "integers", "binary",   "binaries", "bin",     "end",
                           "free",     "inf",      "infinity", "minimize", "minimise", "minimum", "min",
                           "maximize", "maximise", "maximum",  "max"}) {
    if (lower == word) return false;
  }
  return true;
}

// The file's own names where they are plain and every one differs from the others, otherwise the
// report's: `letter` and the number (X1 ..., R1 ...).
Names WrittenNames(const Names& own, int count, char letter) {
  Names names;
  for (int k = 1; k <= count; ++k) {
    names[k] = PlainName(own[k]) ? own[k] : letter + std::to_string(k);
  }
  for (int k = 1; k <= count; ++k) {
    for (int l = 1; l < k; ++l) {
      if (names[k] == names[l]) {
        for (int m = 1; m <= count; ++m) names[m] = letter + std::to_string(m);
        return names;
      }
    }
  }
  return names;
}

// "3 X1 - X2 + 0 X3": a coefficient of magnitude 1 is left out, a zero one kept, so that the variable
// stands in the row.
std::string LinearForm(const std::array<Real, kMaxTypedCount + 1>& coefficients, const Names& names,
                       int variables) {
  std::string form;
  for (int j = 1; j <= variables; ++j) {
    const Real& a = coefficients[j];
    if (j > 1) form += a < 0 ? " - " : " + ";
    if (j == 1 && a < 0) form += "-";
    if (Abs(a) != 1) form += DecimalText(Abs(a)) + " ";
    form += names[j];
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
  const Names columns = WrittenNames(problem.variable_name, problem.variables, 'X');
  const Names rows = WrittenNames(problem.row_name, problem.rows, 'R');
  // What the columns stand for when the file's variables were rewritten into x >= 0.
  for (const FileVariable& variable : problem.file_variables) {
    text += "\\ " + variable.name + " = " + ColumnsText(variable, columns) + "\n";
  }
  if (problem.objective_constant != 0) {
    text += "\\ the objective's constant " + DecimalText(problem.objective_constant) + " is not in obj\n";
  }
  text += problem.maximum ? "Maximize\n" : "Minimize\n";
  text += " obj: " + LinearForm(problem.objective, columns, problem.variables) + "\n";
  text += "Subject To\n";
  for (int i = 1; i <= problem.rows; ++i) {
    const TypedRow& row = problem.row[i];
    text += " " + rows[i] + ": " + LinearForm(row.coefficients, columns, problem.variables) + " " +
            std::string(SignText(row.sign)) + " " + DecimalText(row.free_term) + "\n";
  }
  if (problem.integer) {
    text += "General\n";
    for (int j = 1; j <= problem.variables; ++j) {
      if (!problem.continuous[j]) text += " " + columns[j];
    }
    text += "\n";
  }
  return text + "End\n";
}

void WriteProblemFile(const std::string& path, const TypedProblem& problem) {
  WriteWholeFile(path, LpText(problem), "problem file");
}
