// The answer: the objective value, every typed variable, the check by substitution and the dual values.

#include "page/html_text.h"
#include "page/page_markup.h"
#include "page/page_parts.h"

namespace {

mpq_class Dot(const TypedRow& row, const std::vector<mpq_class>& x, int variables) {
  mpq_class sum;
  for (int j = 1; j <= variables; ++j) sum += row.coefficients[j].exact() * x[j];
  return sum;
}

bool Holds(RelationSign sign, const mpq_class& left, const mpq_class& right) {
  switch (sign) {
    case RelationSign::kLessEqual:
      return left <= right;
    case RelationSign::kGreaterEqual:
      return left >= right;
    case RelationSign::kEqual:
      return left == right;
  }
  return false;
}

// "1·3 + 1·0" for the coefficients and the values substituted.
std::string Substituted(const std::array<Real, kMaxTypedCount + 1>& coefficients,
                        const std::vector<mpq_class>& x, int variables) {
  std::string text;
  for (int j = 1; j <= variables; ++j) {
    const mpq_class a = coefficients[j].exact();
    if (text.empty()) {
      text += (a < 0 ? "−" : "") + TypedNumberText(abs(a));
    } else {
      text += std::string(a < 0 ? " − " : " + ") + TypedNumberText(abs(a));
    }
    text += "·" + FractionText(x[j]);
  }
  return text.empty() ? "0" : text;
}

}  // namespace

std::vector<mpq_class> TypedValues(const ProblemState& state, int variables) {
  std::vector<mpq_class> x(static_cast<std::size_t>(variables) + 1);
  for (int i = 1; i <= state.NRows; ++i) {
    const std::string_view name = state.BasisName[i].view();
    if (name.size() < 2 || name[0] != 'X') continue;
    const int j = std::stoi(std::string(name.substr(1)));
    if (j >= 1 && j <= variables) x[static_cast<std::size_t>(j)] = state.B[i].exact();
  }
  return x;
}

std::string AnswerSection(const TypedProblem& problem, const ProblemState& state,
                          const PageReport::Pass& first, const std::vector<mpq_class>& x) {
  const int n = problem.variables;
  mpq_class f;
  for (int j = 1; j <= n; ++j)
    f += problem.objective[static_cast<std::size_t>(j)].exact() * x[static_cast<std::size_t>(j)];
  const mpq_class reported = TypedObjective(state).exact();
  std::string html = "<section class=\"answer\"><h2>Ответ</h2>\n";
  if (state.NonInteger == 0.0) html += "<p>" + Verdict("Данное решение является целочисленым.") + "</p>\n";
  html += "<p class=\"formula\">" + std::string(problem.maximum ? "Fmax" : "Fmin") +
          " = <span class=\"value\">" + Number(reported) + "</span></p>\n<p class=\"formula variables\">";
  for (int j = 1; j <= n; ++j) {
    html += std::string(j > 1 ? ", " : "") + "<span class=\"variable\" data-name=\"X" + std::to_string(j) +
            "\">" + SubscriptName(TypedName(j)) + " = " + Number(x[static_cast<std::size_t>(j)]) + "</span>";
  }
  html += "</p>\n<p>Значения остальных (дополнительных) переменных — остатки строк ниже.</p>\n";
  html += "<h3>Проверка подстановкой</h3>\n<ul class=\"check rows\">\n";
  for (int i = 1; i <= problem.rows; ++i) {
    const TypedRow& row = problem.row[static_cast<std::size_t>(i)];
    const mpq_class left = Dot(row, x, n);
    const mpq_class right = row.free_term.exact();
    const bool holds = Holds(row.sign, left, right);
    const mpq_class slack = row.sign == RelationSign::kGreaterEqual ? left - right : right - left;
    html += "<li class=\"formula check-line\">(" + std::to_string(i) + ") " +
            Substituted(row.coefficients, x, n) + " = " + FractionText(left) + " " + SignSymbol(row.sign) +
            " " + TypedNumberText(right) + " " +
            (holds ? "<span class=\"ok\">✓</span>" : "<span class=\"fail\">✗</span>") + " — остаток " +
            FractionText(slack) +
            (slack == 0 ? ", строка активна (выполняется как равенство)" : ", строка не активна") + "</li>\n";
  }
  html += "<li class=\"formula check-line objective-check\">F = " + Substituted(problem.objective, x, n) +
          " = " + FractionText(f) + " " +
          (f == reported ? "<span class=\"ok\">✓</span>"
                         : "<span class=\"fail\">✗ ≠ " + FractionText(reported) + "</span>") +
          "</li>\n</ul>\n";
  if (!problem.integer) {
    const std::optional<std::vector<mpq_class>> y = DualValues(problem, state, first);
    if (y) {
      html +=
          "<h3>Двойственные оценки</h3>\n<table class=\"answer duals\"><tr><th>строка</th><th>yᵢ</th></tr>\n";
      for (int i = 1; i <= problem.rows; ++i) {
        html += "<tr><td>" + std::to_string(i) + "</td>";
        AppendNumberCell(html, (*y)[static_cast<std::size_t>(i)], "n dual");
        html += "</tr>\n";
      }
      html +=
          "</table>\n<p>Двойственная оценка (теневая цена) строки — на сколько изменится оптимальное "
          "значение "
          "F, если её свободный член увеличить на единицу (пока оптимальный базис остаётся тем же). Строка с "
          "ненулевой оценкой активна; у неактивной строки оценка 0. Оценки получены точно из последнего "
          "базиса: yᵀ = c_Бᵀ·Б⁻¹ по столбцам первой таблицы.</p>\n";
    } else {
      html +=
          "<p>Двойственные оценки не приводятся: в последнем базисе осталась искусственная переменная.</p>\n";
    }
  }
  return html + "</section>\n";
}
