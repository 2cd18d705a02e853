/*
 * Restates a solved problem's answer in the input file's own variables, with exact fractions and
 * decimals beside them, as text for the screen and for the report. ColumnValues reads the columns'
 * values from the final basis, FileValues turns them into the file's variables through shift and
 * column differences, and FileAnswerLines joins these with the objective. AnswerShown and
 * WriteFileAnswer both build on FileAnswerLines and differ in the minus sign they pass, which also
 * selects the approximation sign. An empty text from it means there is nothing to add to the
 * report's own answer.
 */
#include "file_answer.h"

#include <array>
#include <cstdio>
#include <string>

namespace {

// The written forms a text of the answer takes: on the screen and standard output the true minus and ≈,
// in the report (code page 866) their ASCII stand-ins.
struct Signs {
  std::string_view minus;
  std::string_view approximately;
};
constexpr Signs kScreenSigns{"−", "≈"};
constexpr Signs kReportSigns{"-", "~"};
// A summary line is read by scripts too: its numbers keep the ASCII minus that every number parser takes.
constexpr Signs kSummarySigns{"-", "≈"};

// Only the ASCII minus selects the report's signs; any other text gets the screen's. The summary's
// signs share that minus, so they can't be reached through here.
Signs SignsOf(std::string_view minus) {
  return minus == kReportSigns.minus ? kReportSigns : kScreenSigns;
}

// Only a leading minus is replaced: the one inside an exponent, as in "1e-05", stays ASCII.
std::string WithMinus(std::string text, std::string_view minus) {
  if (!text.empty() && text[0] == '-') text.replace(0, 1, minus);
  return text;
}

// The exact value of a decimal that printf wrote ("-2.5", "1e-05").
mpq_class ExactDecimal(const std::string& decimal) {
  const std::size_t e = decimal.find('e');
  std::string digits = decimal.substr(0, e);
  int exponent = e == std::string::npos ? 0 : std::stoi(decimal.substr(e + 1));
  if (const std::size_t point = digits.find('.'); point != std::string::npos) {
    // Each digit after the point lowers the exponent by one: "-2.5" becomes the digits "-25" with
    // exponent -1, and so -25/10.
    exponent -= static_cast<int>(digits.size() - point - 1);
    digits.erase(point, 1);
  }
  // The base has to be given: "0.5" has become "05", and with GMP's default base a leading zero
  // would mean octal.
  mpq_class value(mpz_class(digits, 10));
  mpz_class scale;
  mpz_ui_pow_ui(scale.get_mpz_t(), 10, static_cast<unsigned long>(exponent < 0 ? -exponent : exponent));
  if (exponent < 0) value /= scale;
  if (exponent > 0) value *= scale;
  return value;
}

// An exact number, and beside a fraction its decimal: "95/2 = 47.5", "1/3 ≈ 0.3333333333".
std::string NumberText(const Real& value, const Signs& signs) {
  const std::string exact = WithMinus(value.exact().get_str(), signs.minus);
  // A denominator of 1 marks an integer, which needs no decimal beside it.
  if (value.exact().get_den() == 1) return exact;
  char decimal[32];
  std::snprintf(decimal, sizeof decimal, "%.10g", value.exact().get_d());
  // The printed decimal is compared as a fraction, not as a double: 1/10 has no exact double, yet
  // "0.1" equals it and gets "=". A value that needs more than ten significant digits gets the
  // approximation sign.
  const bool whole_decimal = ExactDecimal(decimal) == value.exact();
  return exact + (whole_decimal ? " = " : std::string(" ") + std::string(signs.approximately) + " ") +
         WithMinus(decimal, signs.minus);
}

// "2 + X1", "X2 − X3", "3": the variable in the tables' columns.
std::string ColumnsShown(const FileVariable& variable, const Signs& signs) {
  std::array<std::string, kMaxTypedCount + 1> columns;
  for (int j = 1; j <= kMaxTypedCount; ++j) columns[j] = "X" + std::to_string(j);
  return ColumnsText(variable, columns, signs.minus);
}

// A name counts only if it differs from its column's own: "X1" on column 1 says nothing new, "X2"
// on column 1 does.
bool NamesItsVariables(const TypedProblem& problem) {
  for (int j = 1; j <= problem.variables; ++j) {
    const std::string& name = problem.variable_name[j];
    if (!name.empty() && name != "X" + std::to_string(j)) return true;
  }
  for (const FileVariable& variable : problem.file_variables) {
    if (variable.name != "X" + std::to_string(variable.column)) return true;
  }
  return false;
}

bool HasFileAnswer(MethodOutcome outcome, const TypedProblem& problem) {
  return outcome == MethodOutcome::kSolved && (RewritesTheAnswer(problem) || NamesItsVariables(problem));
}

// A control character of a name is written as '?', never raw to a terminal.
std::string NameShown(std::string name) {
  for (char& c : name) {
    // The cast keeps UTF-8 letters whole: where char is signed, their bytes are negative and would
    // pass as below 0x20.
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  }
  return name;
}

std::string ObjectiveName(const TypedProblem& problem) {
  return problem.maximum ? "Fmax" : "Fmin";
}

// "в таблицах: Fmin = 1, так как x = 2 + X1, Fmin = 2 + Fmin таблиц; базис таблиц: X2 = 1".
std::string TablesLine(const TypedProblem& problem, const ProblemState& state, const Signs& signs) {
  const std::string f = ObjectiveName(problem);
  std::string why;
  for (const FileVariable& variable : problem.file_variables) {
    // What remains needs explaining: a shifted variable, a difference of two columns, or one
    // without a column of its own.
    if (variable.shift == 0 && variable.negative == 0 && variable.column != 0) continue;  // a column itself
    why += (why.empty() ? "" : ", ") + NameShown(variable.name) + " = " + ColumnsShown(variable, signs);
  }
  if (problem.objective_constant != 0) {
    why += (why.empty() ? "" : ", ") + f + " = " +
           WithMinus(problem.objective_constant.exact().get_str(), signs.minus) + " + " + f + " таблиц";
  }
  std::string line = "в таблицах: " + f + " = " + NumberText(TypedObjective(state), signs);
  if (!why.empty()) line += ", так как " + why;
  std::string basis;
  // Every basis row is listed under its own name, not just the X columns.
  for (int i = 1; i <= state.NRows; ++i) {
    basis += (basis.empty() ? "" : ", ") + std::string(state.BasisName[i].view()) + " = " +
             NumberText(state.B[i], signs);
  }
  if (!basis.empty()) line += "; базис таблиц: " + basis;
  return line + "\n";
}

// The report's answer up to its result block ("При этом:" and the lines after it).
std::string VerdictsOf(const std::string& report_answer) {
  // The last occurrence is taken; a report without the block is kept whole.
  const std::size_t block = report_answer.rfind("При этом:\n");
  return block == std::string::npos ? report_answer : report_answer.substr(0, block);
}

}  // namespace

std::vector<Real> ColumnValues(const TypedProblem& problem, const ProblemState& state) {
  // Indexed by column number from 1, so element 0 is unused. A column that isn't in the basis
  // keeps the default value it gets here.
  std::vector<Real> x(static_cast<std::size_t>(problem.variables) + 1);
  for (int i = 1; i <= state.NRows; ++i) {
    for (int j = 1; j <= problem.variables; ++j) {
      if (state.BasisName[i].view() == "X" + std::to_string(j)) x[static_cast<std::size_t>(j)] = state.B[i];
    }
  }
  return x;
}

Real FileObjective(const TypedProblem& problem, const ProblemState& state) {
  // The tables' objective leaves the constant out: a constant of 2 and 1 in the tables give 3.
  return problem.objective_constant + TypedObjective(state);
}

std::vector<FileValue> FileValues(const TypedProblem& problem, const std::vector<Real>& x) {
  std::vector<FileValue> values;
  std::array<std::string, kMaxTypedCount + 1> columns;
  for (int j = 1; j <= problem.variables; ++j) columns[j] = "X" + std::to_string(j);
  // Without file variables, each column is a variable itself, under its typed name or, if that is
  // empty, as "X1", "X2" and so on.
  if (problem.file_variables.empty()) {
    for (int j = 1; j <= problem.variables; ++j) {
      const std::string& name = problem.variable_name[j];
      values.push_back({name.empty() ? columns[j] : name, columns[j], x[static_cast<std::size_t>(j)]});
    }
    return values;
  }
  for (const FileVariable& variable : problem.file_variables) {
    // Column number 0 means that the part is absent. With shift 0, X2 = 1 and X3 = 4, the variable
    // X2 − X3 is -3.
    Real value = variable.shift;
    if (variable.column != 0) value = value + x[static_cast<std::size_t>(variable.column)];
    if (variable.negative != 0) value = value - x[static_cast<std::size_t>(variable.negative)];
    values.push_back({variable.name, ColumnsText(variable, columns), value});
  }
  return values;
}

std::string FileAnswerLines(MethodOutcome outcome, const TypedProblem& problem, const ProblemState& state,
                            std::string_view minus) {
  if (!HasFileAnswer(outcome, problem)) return "";
  const Signs signs = SignsOf(minus);
  std::string text = "В переменных файла:\n  " + ObjectiveName(problem) + " = " +
                     NumberText(FileObjective(problem, state), signs) + "\n";
  const bool rewritten = RewritesTheAnswer(problem);
  for (const FileValue& variable : FileValues(problem, ColumnValues(problem, state))) {
    // Without a rewrite each variable is a column of its own, named beside it.
    const std::string column =
        rewritten || variable.name == variable.columns ? "" : " (" + variable.columns + ")";
    text += "  " + NameShown(variable.name) + column + " = " + NumberText(variable.value, signs) + "\n";
  }
  if (rewritten) text += TablesLine(problem, state, signs);
  return text;
}

std::string AnswerShown(const std::string& report_answer, MethodOutcome outcome, const TypedProblem& problem,
                        const ProblemState& state) {
  const std::string file_answer = FileAnswerLines(outcome, problem, state, kScreenSigns.minus);
  if (file_answer.empty()) return report_answer;
  // After a rewrite the report's result block is dropped, as the file answer ends with its own
  // line about the tables; otherwise the file answer is added to the full text.
  return (RewritesTheAnswer(problem) ? VerdictsOf(report_answer) : report_answer) + file_answer;
}

void WriteFileAnswer(ReportWriter& report, MethodOutcome outcome, const TypedProblem& problem,
                     const ProblemState& state) {
  const std::string lines = FileAnswerLines(outcome, problem, state, kReportSigns.minus);
  // An item holds at most 255 characters: a long line goes in pieces, each cut before a blank.
  constexpr std::size_t kPiece = 200;
  // Each line ends in a line feed, so the search finds one every time; the line feed itself is not
  // handed to the report.
  for (std::size_t at = 0; at < lines.size();) {
    const std::size_t end = lines.find('\n', at);
    std::string_view line = std::string_view(lines).substr(at, end - at);
    while (line.size() > kPiece) {
      std::size_t cut = line.rfind(' ', kPiece);
      // The blank stays at the front of the rest, so the next search can find it at 0. Cutting
      // there would remove nothing and the loop would never end. A cut forced at 200 bytes can
      // fall inside a UTF-8 character and is then moved back to its first byte.
      if (cut == std::string_view::npos || cut == 0) cut = kPiece;
      while (cut > 1 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
      report.WriteAfterOutcome(line.substr(0, cut), kText);
      line.remove_prefix(cut);
    }
    report.WriteAfterOutcome(line, kTextLine);
    at = end + 1;
  }
}

// For example, -1/3 gives "-1/3 ≈ -0.3333333333", with an ASCII minus in both numbers.
std::string ExactAndDecimal(const Real& value) {
  return NumberText(value, kSummarySigns);
}
