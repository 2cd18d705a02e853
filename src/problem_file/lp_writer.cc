#include "problem_file/lp_writer.h"

#include <cctype>
#include <string_view>

#include "base/output_file.h"
#include "problem_file/decimal_text.h"

namespace {

using Names = std::array<std::string, kMaxTypedCount + 1>;

// A file's name as glpsol's --wlp writes it (a blank as '_', '-' as '~', MathProg's subscripts in
// parentheses: make[bread] is make(bread)), when the CPLEX LP format then takes it as it stands: a letter or
// one of its other characters first, no digit or '.', letters, digits and those characters after, and
// none of the format's words; otherwise "".
std::string WrittenName(const std::string& name) {
  std::string written = name;
  for (char& c : written) {
    c = c == ' ' ? '_' : c == '-' ? '~' : c == '[' ? '(' : c == ']' ? ')' : c;
  }
  if (written.empty() || written.size() > 64 || std::isdigit(static_cast<unsigned char>(written[0])) ||
      written[0] == '.') {
    return "";
  }
  constexpr std::string_view kOther = "!#$%&()/,.;?@_`{}|~";
  for (const char c : written) {
    if (!std::isalnum(static_cast<unsigned char>(c)) && kOther.find(c) == std::string_view::npos) return "";
  }
  std::string lower;
  for (const char c : written) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* word : {"st",       "subject",  "such",     "bound",    "bounds",   "general", "generals",
                           "gen",      "integer",  "integers", "binary",   "binaries", "bin",     "end",
                           "free",     "inf",      "infinity", "minimize", "minimise", "minimum", "min",
                           "maximize", "maximise", "maximum",  "max"}) {
    if (lower == word) return "";
  }
  return written;
}

// The file's own names where they can be written and every one differs from the others, otherwise the
// report's: `letter` and the number (X1 ..., R1 ...).
Names WrittenNames(const Names& own, int count, char letter) {
  Names names;
  for (int k = 1; k <= count; ++k) {
    names[k] = WrittenName(own[k]);
    if (names[k].empty()) names[k] = letter + std::to_string(k);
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

// The comment lines at the top: what each of the file's variables is in the columns where a rewrite made
// it another (x = 1 + X1), the constant left out of the objective, and the report's names of the columns
// written under the file's.
std::string NamesComment(const TypedProblem& problem, const Names& columns, const std::string& objective) {
  std::string text;
  for (const FileVariable& variable : problem.file_variables) {
    const std::string written = ColumnsText(variable, columns);
    if (written != WrittenName(variable.name)) text += "\\ " + variable.name + " = " + written + "\n";
  }
  if (problem.objective_constant != 0) {
    text += "\\ the objective's constant " + DecimalText(problem.objective_constant) + " is not in " +
            objective + "\n";
  }
  std::string report_names;
  for (int j = 1; j <= problem.variables; ++j) {
    const std::string report_name = "X" + std::to_string(j);
    if (columns[j] != report_name)
      report_names += (report_names.empty() ? "" : ", ") + report_name + " = " + columns[j];
  }
  if (!report_names.empty()) text += "\\ in the report's tables " + report_names + "\n";
  return text;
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
  // The objective's own name, unless a row has it.
  std::string objective = WrittenName(problem.objective_name);
  if (objective.empty()) objective = "obj";
  for (int i = 1; i <= problem.rows; ++i) {
    if (rows[i] == objective) objective = "obj";
  }
  text += NamesComment(problem, columns, objective);
  text += problem.maximum ? "Maximize\n" : "Minimize\n";
  text += " " + objective + ": " + LinearForm(problem.objective, columns, problem.variables) + "\n";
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
