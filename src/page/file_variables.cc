#include "page/file_variables.h"

#include <algorithm>
#include <cctype>

#include "page/html_text.h"
#include "page/page_markup.h"

namespace {

// A file's own name that the tables' name already says: "x1" or "X1" for column 1, "r2" or "R2" for row 2.
bool SaysTheSame(std::string_view name, char letter, int number) {
  const std::string own = std::string(1, letter) + std::to_string(number);
  return name.size() == own.size() && std::equal(name.begin(), name.end(), own.begin(), [](char a, char b) {
           return std::toupper(static_cast<unsigned char>(a)) == std::toupper(static_cast<unsigned char>(b));
         });
}

// The file's names need a table only where one differs from the tables' X1, X2, …, R1, R2, … or a variable
// was rewritten.
bool HasFileVariables(const TypedProblem& problem) {
  if (!problem.file_variables.empty()) return true;
  for (int j = 1; j <= problem.variables; ++j) {
    if (!problem.variable_name[j].empty() && !SaysTheSame(problem.variable_name[j], 'X', j)) return true;
  }
  for (int i = 1; i <= problem.rows; ++i) {
    if (!problem.row_name[i].empty() && !SaysTheSame(problem.row_name[i], 'R', i)) return true;
  }
  return false;
}

std::string ColumnName(int j) {
  return "X" + std::to_string(j);
}

// The file's variables as the page names them: each with its columns ("x = 1 + X1"), or the columns as
// they stand when no rewrite was needed.
std::vector<FileVariable> Variables(const TypedProblem& problem) {
  if (!problem.file_variables.empty()) return problem.file_variables;
  std::vector<FileVariable> variables;
  for (int j = 1; j <= problem.variables; ++j) variables.push_back({problem.variable_name[j], Real(), j, 0});
  return variables;
}

// The sentence of one variable's rewrite, or "" when it stands as it is.
std::string RewriteSentence(const FileVariable& v) {
  const std::string name = Escaped(v.name);
  const std::string shift = Number(v.shift.exact());
  if (v.column != 0 && v.negative != 0) {
    return "Свободная переменная " + name + " записана разностью двух неотрицательных: " + name + " = " +
           ColumnName(v.column) + " − " + ColumnName(v.negative) + ".";
  }
  if (v.negative != 0) {
    return "У переменной " + name + " нет нижней границы, есть верхняя " + shift + ": " + name + " = " +
           shift + " − " + ColumnName(v.negative) + ", " + ColumnName(v.negative) + " ≥ 0.";
  }
  if (v.column == 0) {
    return "Переменная " + name + " закреплена: значение " + name + " = " + shift +
           " подставлено в строки и в целевую функцию.";
  }
  if (v.shift != 0) {
    return "Нижняя граница " + name + " ≥ " + shift + ": " + name + " = " + shift + " + " +
           ColumnName(v.column) + ", " + ColumnName(v.column) +
           " ≥ 0; свободные члены строк уменьшены на её долю.";
  }
  return "";
}

// The value of the file's variable v at the columns' values x.
mpq_class FileValue(const FileVariable& v, const std::vector<mpq_class>& x) {
  mpq_class value = v.shift.exact();
  if (v.column != 0) value += x[static_cast<std::size_t>(v.column)];
  if (v.negative != 0) value -= x[static_cast<std::size_t>(v.negative)];
  return value;
}

// The coefficient of the file's variable v in typed row i as the file has it: on its column (with the
// sign turned back on the column of x = u − X), or as kept when the variable was fixed and substituted.
mpq_class FileCoefficient(const FileVariable& v, const TypedRow& row, int i) {
  if (v.column != 0) return row.coefficients[static_cast<std::size_t>(v.column)].exact();
  if (v.negative != 0) return -row.coefficients[static_cast<std::size_t>(v.negative)].exact();
  const auto at = static_cast<std::size_t>(i);
  return at < v.fixed_coefficients.size() ? v.fixed_coefficients[at].exact() : mpq_class();
}

// Each of the file's rows with the file's values substituted: its terms a·x, its left side and its own
// free term, which the rewrites had moved by the shifts and the fixed values.
std::string FileCheck(const TypedProblem& problem, const std::vector<mpq_class>& x) {
  std::string html = "<p>Проверка подстановкой в строки файла:</p>\n<ul class=\"check file-check\">\n";
  for (int i = 1; i <= problem.rows; ++i) {
    const TypedRow& row = problem.row[static_cast<std::size_t>(i)];
    mpq_class left, right = row.free_term.exact();
    std::string terms;
    for (const FileVariable& v : problem.file_variables) {
      const mpq_class a = FileCoefficient(v, row, i);
      if (a == 0) continue;
      const mpq_class value = FileValue(v, x);
      left += a * value;
      right += a * v.shift.exact();
      terms += std::string(terms.empty() ? (a < 0 ? "−" : "") : (a < 0 ? " − " : " + ")) + Number(abs(a)) +
               "·" + (value < 0 ? "(" + Number(value) + ")" : Number(value));
    }
    const std::string name = problem.row_name[static_cast<std::size_t>(i)].empty()
                                 ? "R" + std::to_string(i)
                                 : Escaped(problem.row_name[static_cast<std::size_t>(i)]);
    html += "<li class=\"formula check-line\">" + name + ": " + (terms.empty() ? "0" : terms) + " = " +
            Number(left) + " " + SignSymbol(row.sign) + " " + Number(right) + " " +
            (Holds(row.sign, left, right) ? "<span class=\"ok\">✓</span>" : "<span class=\"fail\">✗</span>") +
            "</li>\n";
  }
  return html + "</ul>\n";
}

}  // namespace

std::string FileVariablesSection(const TypedProblem& problem) {
  if (!HasFileVariables(problem)) return "";
  std::string html =
      "<section class=\"file-variables\"><h2>Переменные файла</h2>\n<p>Задача прочитана из файла; в "
      "таблицах и в отчёте её переменные — X1, X2, …, строки — R1, R2, ….</p>\n"
      "<table class=\"answer\"><tr><th>В файле</th><th>В таблицах</th></tr>\n";
  std::array<std::string, kMaxTypedCount + 1> columns;
  for (int j = 1; j <= problem.variables; ++j) columns[j] = ColumnName(j);
  for (const FileVariable& v : Variables(problem)) {
    html += "<tr><td>" + Escaped(v.name) + "</td><td>" + Escaped(ColumnsText(v, columns)) + "</td></tr>\n";
  }
  for (int i = 1; i <= problem.rows; ++i) {
    if (problem.row_name[i].empty()) continue;
    html += "<tr><td>" + Escaped(problem.row_name[i]) + "</td><td>R" + std::to_string(i) + "</td></tr>\n";
  }
  html += "</table>\n";
  std::string sentences;
  for (const FileVariable& v : problem.file_variables) {
    if (const std::string sentence = RewriteSentence(v); !sentence.empty())
      sentences += "<li>" + sentence + "</li>\n";
  }
  if (problem.objective_constant != 0) {
    sentences += "<li>Постоянная " + Number(problem.objective_constant.exact()) +
                 " целевой функции (с долей подстановок) перенесена за F: целевая функция файла равна " +
                 Number(problem.objective_constant.exact()) + " + F.</li>\n";
  }
  if (!sentences.empty()) html += "<ul>\n" + sentences + "</ul>\n";
  return html + "</section>\n";
}

std::string FileAnswerSection(const TypedProblem& problem, const std::vector<mpq_class>& x,
                              const mpq_class& objective) {
  if (!HasFileVariables(problem)) return "";
  const mpq_class file_objective = problem.objective_constant.exact() + objective;
  std::string html = "<section class=\"file-answer\"><h2>Ответ в переменных файла</h2>\n<p>" +
                     std::string(problem.maximum ? "Fmax" : "Fmin") + " = " + Number(file_objective) +
                     "</p>\n" + "<table class=\"answer\"><tr><th>Переменная</th><th>Значение</th></tr>\n";
  for (const FileVariable& v : Variables(problem)) {
    html += "<tr><td>" + Escaped(v.name) + "</td>";
    AppendNumberCell(html, FileValue(v, x), "n");
    html += "</tr>\n";
  }
  html += "</table>\n";
  // Without a rewrite the file's variables are the columns, and the answer's check is already theirs.
  if (!problem.file_variables.empty()) html += FileCheck(problem, x);
  return html + "</section>\n";
}
