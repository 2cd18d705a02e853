// The answer: the objective value, every typed variable, the check by substitution and the dual values.

#include "analysis/second_optimum.h"
#include "page/html_text.h"
#include "page/page_markup.h"
#include "page/page_parts.h"
#include "report/sentences.h"

namespace {

// Index 0 of the coefficients and of x is unused, so x needs at least variables + 1 entries. The
// sum is an exact rational, which lets the caller compare it with a row's free term without a
// tolerance.
mpq_class Dot(const TypedRow& row, const std::vector<mpq_class>& x, int variables) {
  mpq_class sum;
  for (int j = 1; j <= variables; ++j) sum += row.coefficients[j].exact() * x[j];
  return sum;
}

// "1·3 + 1·0" for the coefficients and the values substituted.
std::string Substituted(const std::array<Real, kMaxTypedCount + 1>& coefficients,
                        const std::vector<mpq_class>& x, int variables) {
  std::string text;
  // Terms with coefficient 0 are written too, so each line of the check shows the same variables
  // in the same order. The "0" at the end is reached only when there are no variables.
  for (int j = 1; j <= variables; ++j) {
    const mpq_class a = coefficients[j].exact();
    if (text.empty()) {
      text += (a < 0 ? "−" : "") + Number(abs(a));
    } else {
      text += std::string(a < 0 ? " − " : " + ") + Number(abs(a));
    }
    text += "·" + Number(x[j]);
  }
  return text.empty() ? "0" : text;
}

// A free term is the value of its row's basic variable, so a zero among them means a basic
// variable at 0. The values are exact, so the test needs no rounding margin.
bool IsDegenerate(const PageReport::Pass& pass) {
  for (const mpq_class& b : pass.free_term) {
    if (b == 0) return true;
  }
  return false;
}

// Starts at 1 because index 0 is unused, and runs to the end of x, so {0, 3, 0} is written "(3,
// 0)".
std::string Vector(const std::vector<mpq_class>& x) {
  std::string text;
  for (std::size_t j = 1; j < x.size(); ++j) text += std::string(j > 1 ? ", " : "") + Number(x[j]);
  return "(" + text + ")";
}

// An optimum where a column outside the basis has the index value 0 and a positive entry is not unique:
// one more pivot on that column, made here only, gives a second optimal vertex.
std::string AlternativeOptimum(const TypedProblem& problem, const PageReport::Pass& last,
                               const std::vector<mpq_class>& x) {
  const std::optional<SecondOptimum> second = FindSecondOptimum(last, x, problem.variables);
  // The empty string lets the caller append the result without asking whether a second optimum
  // exists.
  if (!second) return "";
  // The column and row of the second optimum count from 0 here, while the page counts from 1,
  // hence the + 1 where they are printed.
  const std::string& column = last.columns[second->column];
  return "<div class=\"alternative\"><h3>Оптимум не единственный</h3>\n<p>В оптимальной таблице у "
         "небазисного столбца " +
         SubscriptName(column) + " оценка Δ = 0, и в нём есть положительный элемент: ввод " +
         SubscriptName(column) +
         " в базис не меняет F. Ещё один шаг (только на этой странице, в отчёте его нет): ключевой "
         "столбец " +
         std::to_string(second->column + 1) + ", ключевая строка " + std::to_string(second->row + 1) +
         " — даёт вторую оптимальную вершину</p>\n<p class=\"formula second-vertex\">X² = " +
         Vector(second->x) + ", а первая — X¹ = " + Vector(x) +
         ".</p>\n<p class=\"formula optimal-segment\">Оптимален весь "
         "отрезок между ними: X = (1 − t)·X¹ + t·X², 0 ≤ t ≤ 1, с тем же значением F.</p>\n</div>\n";
}

}  // namespace

// Builds the section from two sources: the typed problem with x substituted into it, and the
// solver's state and tables. Where both give a value, as for F, the page compares them instead of
// trusting one. The vector x is read from index 1 to problem.variables.
std::string AnswerSection(const TypedProblem& problem, const ProblemState& state,
                          const PageReport::Pass& first, const PageReport::Pass& last,
                          const std::vector<mpq_class>& x) {
  const int n = problem.variables;
  mpq_class f;
  for (int j = 1; j <= n; ++j)
    f += problem.objective[static_cast<std::size_t>(j)].exact() * x[static_cast<std::size_t>(j)];
  // F as the state holds it. It is the value shown as the answer, while f above is recomputed from
  // the typed coefficients and x for the last line of the check. Neither adds the constant of a
  // file's objective, which FileAnswerSection adds to F.
  const mpq_class reported = TypedObjective(state).exact();
  std::string html = "<section class=\"answer\" id=\"answer\"><h2>Ответ</h2>\n";
  if (state.NonInteger == 0.0) html += "<p>" + Verdict(sentence::kIntegral) + "</p>\n";
  html += "<p class=\"formula\">" + std::string(problem.maximum ? "Fmax" : "Fmin") +
          " = <span class=\"value\">" + Number(reported) + "</span></p>\n<p class=\"formula variables\">";
  for (int j = 1; j <= n; ++j) {
    html += std::string(j > 1 ? ", " : "") + "<span class=\"variable\" data-name=\"X" + std::to_string(j) +
            "\">" + SubscriptName(TypedName(j)) + " = " + Number(x[static_cast<std::size_t>(j)]) + "</span>";
  }
  // This sentence points to the remainders printed in the list below, so it has to stay ahead of
  // the check.
  html += "</p>\n<p>Значения остальных (дополнительных) переменных — остатки строк ниже.</p>\n";
  html += "<h3>Проверка подстановкой</h3>\n<ul class=\"check rows\">\n";
  for (int i = 1; i <= problem.rows; ++i) {
    const TypedRow& row = problem.row[static_cast<std::size_t>(i)];
    const mpq_class left = Dot(row, x, n);
    const mpq_class right = row.free_term.exact();
    const bool holds = Holds(row.sign, left, right);
    // The subtraction is turned round for ≥ so that a row that holds never has a negative
    // remainder: 7 ≤ 10 leaves 10 − 7 = 3, and 7 ≥ 5 leaves 7 − 5 = 2. A remainder of 0 marks the
    // row as active.
    const mpq_class slack = row.sign == RelationSign::kGreaterEqual ? left - right : right - left;
    html += "<li class=\"formula check-line\">(" + std::to_string(i) + ") " +
            Substituted(row.coefficients, x, n) + " = " + Number(left) + " " + SignSymbol(row.sign) + " " +
            Number(right) + " " + (holds ? "<span class=\"ok\">✓</span>" : "<span class=\"fail\">✗</span>") +
            " — остаток " + Number(slack) +
            (slack == 0 ? ", строка активна (выполняется как равенство)" : ", строка не активна") + "</li>\n";
  }
  // The comparison of f with the reported value is exact, so any difference at all shows ✗
  // together with the reported number.
  html += "<li class=\"formula check-line objective-check\">F = " + Substituted(problem.objective, x, n) +
          " = " + Number(f) + " " +
          (f == reported ? "<span class=\"ok\">✓</span>"
                         : "<span class=\"fail\">✗ ≠ " + Number(reported) + "</span>") +
          "</li>\n</ul>\n";
  // The text claims that the whole segment between two vertices is optimal. That holds for a
  // continuous problem, but between two integer points there can be fractional ones, so an integer
  // problem gets no such block.
  if (!problem.integer) html += AlternativeOptimum(problem, last, x);
  if (!problem.integer) {
    // The dual values come from the columns that the last basis has in the first table. Cutting
    // rows bring in columns that the first table lacks, so this part too is kept to problems
    // without the integer condition. An empty result leads to the sentence at the end about an
    // artificial variable left in the basis.
    const std::optional<DualValues> y = FindDualValues(problem, state, first);
    // Taken from the last table, since it is the optimal basis whose degeneracy decides how the
    // dual values may be read.
    const bool degenerate = IsDegenerate(last);
    if (y) {
      html +=
          "<h3>Двойственные оценки</h3>\n<table class=\"answer duals\"><tr><th>строка</th><th>uᵢ</th></tr>\n";
      for (int i = 1; i <= problem.rows; ++i) {
        html += "<tr><td>" + std::to_string(i) + "</td>";
        AppendNumberCell(html, y->row[static_cast<std::size_t>(i)], "n dual");
        html += "</tr>\n";
      }
      html +=
          "</table>\n<p>Оценки получены точно из последнего базиса: uᵀ = c<sub>Б</sub>ᵀ·A<sub>Б</sub>⁻¹, где "
          "A<sub>Б</sub> — матрица из столбцов базисных переменных в первой таблице.</p>\n";
      // Only one of the two explanations may appear. The shadow price reading, F changing by the
      // dual value per unit of free term, relies on the basis staying the same, and in a
      // degenerate optimum it may change at once in one direction.
      if (degenerate) {
        html +=
            "<p class=\"degenerate-optimum\">Оптимум вырожден: в последнем базисе есть переменная, равная 0. "
            "Тогда двойственные оценки могут быть не единственными: у этой же точки есть и другой "
            "оптимальный базис с другими оценками, и все они оптимальны в двойственной задаче. Поэтому "
            "оценка не обязательно говорит, на сколько изменится F при увеличении свободного члена на "
            "единицу: в одну из сторон базис может смениться сразу. Пределы ниже тоже относятся к "
            "найденному базису: у другого оптимального базиса той же точки они другие.</p>\n";
      } else {
        html +=
            "<p>Двойственная оценка (теневая цена) строки — на сколько изменится оптимальное значение F, "
            "если её свободный член увеличить на единицу (пока оптимальный базис остаётся тем же, см. "
            "пределы ниже). Строка с ненулевой оценкой активна; у неактивной строки оценка 0.</p>\n";
      }
      // Both explanations above refer to the limits "ниже", so this section has to follow them. It
      // uses the same first table and last basis as the dual values, so the ranges belong to the
      // basis that gave those values.
      html += SensitivitySection(problem, *y, TypedObjective(state).exact(),
                                 FindSensitivityRanges(problem, first, last.basis));
    } else {
      html +=
          "<p>Двойственные оценки не приводятся: в последнем базисе осталась искусственная переменная.</p>\n";
    }
  }
  return html + "</section>\n";
}
