// The problem as typed, and its canonical form: the first table written as equations.

#include <algorithm>

#include "page/html_text.h"
#include "page/page_markup.h"
#include "page/page_parts.h"

namespace {

// Compares each typed row with the same row of the first table and explains the difference in up
// to two sentences: a change of sign, then a scaling. Typed rows and coefficients count from 1,
// those of the pass from 0, hence the i - 1 and j - 1 below.
std::string RowSentences(const TypedProblem& problem, const PageReport::Pass& first, bool integer) {
  std::string html;
  for (int i = 1; i <= problem.rows; ++i) {
    const TypedRow& typed = problem.row[i];
    // Only a strictly negative free term turns the row; one equal to 0 leaves it as typed.
    const bool turned = typed.free_term.Sign() < 0;
    if (turned) {
      html += "<li>Строка " + std::to_string(i) + " умножена на −1: её свободный член " +
              TypedNumberText(typed.free_term.exact()) +
              " отрицателен, а первый базис не может начинаться с отрицательного значения; знак " +
              SignSymbol(typed.sign) + " при этом меняется на противоположный.</li>\n";
    }
    // The scaling is looked for only when the caller asks for whole numbers; the sentence on the
    // sign is written either way.
    if (!integer) continue;
    // The scaling factor: the first table's row over the typed row (turned round where it was).
    mpq_class factor = 0;
    // The sign change has its own sentence above, so it is divided out here and the factor comes
    // out positive for a turned row too.
    const mpq_class sign = turned ? -1 : 1;
    // A typed free term of −3/2 that stands as 3 in the first table gives 3 / (−1 · −3/2) = 2.
    if (typed.free_term.Sign() != 0) factor = first.free_term[i - 1] / (sign * typed.free_term.exact());
    // With a free term of 0 the ratio has to come from a coefficient. The loop ends at the first
    // one that is not 0, as dividing by 0 would fail; factor == 0 means not found yet.
    for (int j = 1; j <= problem.variables && factor == 0; ++j) {
      if (typed.coefficients[j].Sign() != 0)
        factor = first.entry[i - 1][j - 1] / (sign * typed.coefficients[j].exact());
    }
    // The factor is still 0 when the typed row holds only zeros, and 1 when nothing was scaled;
    // neither needs a sentence.
    if (factor != 0 && factor != 1) {
      html += "<li>Строка " + std::to_string(i) + " умножена на " + Number(factor) +
              ", чтобы все её числа стали целыми: отсекающие строки верны только для строк с целыми "
              "коэффициентами.</li>\n";
    }
  }
  return html;
}

// One added variable of row `row` with entry `e` in its column.
std::string AddedVariableSentence(const PageReport::Pass& first, std::size_t c, std::size_t row,
                                  const mpq_class& e) {
  const std::string name = SubscriptName(first.columns[c]);
  if (first.artificial_column[c]) {
    return "<li>" + name + " — искусственная переменная строки " + std::to_string(row + 1) +
           " (знак = или ≥ не даёт своей базисной переменной); её цена " + CostText(true, first.cost[c]) +
           " с очень большим M, так что в оптимуме она должна стать равной 0.</li>\n";
  }
  // The sign of the entry tells the two kinds apart: above 0 it is what is left up to the right
  // side, below 0 the excess over it. The caller has already passed over entries of 0.
  return "<li>" + name + " — дополнительная переменная строки " + std::to_string(row + 1) +
         " с коэффициентом " + Number(e) +
         (e > 0 ? " (остаток до правой части, строка ≤)" : " (избыток над правой частью, строка ≥)") +
         "; её цена 0.</li>\n";
}

// The added variables, each in a sentence; the slack variables of ≤ rows (coefficient 1), where there are
// three or more, in one sentence for all of them, in the place of the first.
std::string AddedVariableSentences(const TypedProblem& problem, const PageReport::Pass& first) {
  std::vector<std::string> sentences;
  // Holds positions in `sentences`, not column numbers, so that the last loop can tell which
  // sentences to merge.
  std::vector<std::size_t> slacks;  // the sentences of the slack variables of ≤ rows
  std::string names, rows;
  for (std::size_t i = 0; i < first.entry.size(); ++i) {
    // The first problem.variables columns are the problem's own, so the added ones start at that
    // index.
    for (std::size_t c = static_cast<std::size_t>(problem.variables); c < first.columns.size(); ++c) {
      const mpq_class& e = first.entry[i][c];
      // A 0 means that the column belongs to some other row.
      if (e == 0) continue;
      // An artificial column can hold a 1 as well, so the entry alone does not show a slack
      // variable.
      if (e == 1 && !first.artificial_column[c]) {
        // Taken before the push_back below, the size is the index that this variable's sentence is
        // about to get.
        slacks.push_back(sentences.size());
        names += (names.empty() ? "" : ", ") + SubscriptName(first.columns[c]);
        rows += (rows.empty() ? "" : ", ") + std::to_string(i + 1);
      }
      sentences.push_back(AddedVariableSentence(first, c, i, e));
    }
  }
  std::string html;
  for (std::size_t k = 0; k < sentences.size(); ++k) {
    const bool slack = std::find(slacks.begin(), slacks.end(), k) != slacks.end();
    // With slacks at 0, 1 and 3, the joint sentence stands at 0, sentence 2 keeps its place, and 1
    // and 3 write nothing. With only two slacks each keeps its own sentence.
    if (slacks.size() < 3 || !slack) {
      html += sentences[k];
    } else if (k == slacks.front()) {
      html += "<li>" + names + " — дополнительные переменные строк " + rows +
              ", по одной на строку, каждая с коэффициентом 1 (остаток до правой части, строка ≤); их цена "
              "0.</li>\n";
    }
  }
  return html;
}

}  // namespace

// Shows the problem from the typed data alone, before any row is turned or scaled, so its numbers
// can differ from those in CanonicalSection.
std::string ProblemSection(const TypedProblem& problem) {
  std::string html = "<section class=\"problem\"><h2>Задача</h2>\n<p class=\"objective formula\">F = " +
                     TypedSum(problem.objective, problem.variables) + " → " +
                     (problem.maximum ? "max" : "min") + "</p>\n<ul class=\"rows\">\n";
  for (int i = 1; i <= problem.rows; ++i) {
    const TypedRow& row = problem.row[i];
    html += "<li class=\"formula\">(" + std::to_string(i) + ") " +
            TypedSum(row.coefficients, problem.variables) + " " + SignSymbol(row.sign) + " " +
            TypedNumberText(row.free_term.exact()) + "</li>\n";
  }
  html += "</ul>\n<p class=\"formula\">";
  for (int j = 1; j <= problem.variables; ++j) html += (j > 1 ? ", " : "") + SubscriptName(TypedName(j));
  // Without variables there is no list for the sign to follow, so the paragraph leaves it out.
  if (problem.variables > 0) html += " ≥ 0";
  if (problem.integer) html += "; целые";
  html += "</p>\n";
  if (problem.integer) html += "<p>Требуется целочисленное решение.</p>\n";
  return html + "</section>\n";
}

// The objective of the first table as a sum of its columns, each cost times `sign` (−1 gives back F from
// −F), an artificial column's as ±M.
std::string CostSum(const PageReport::Pass& first, int sign) {
  std::string sum;
  for (std::size_t c = 0; c < first.columns.size(); ++c) {
    const mpq_class cost = sign * first.cost[c];
    // For an artificial column only the sign of the cost is used, and M stands in for its size.
    // The first term gets a minus or nothing, a later one a spaced plus or minus.
    if (first.artificial_column[c]) {
      sum += std::string(sum.empty() ? (cost < 0 ? "−" : "") : (cost < 0 ? " − " : " + ")) + "M" +
             SubscriptName(first.columns[c]);
    } else {
      sum += TermText(cost, first.columns[c], sum.empty());
    }
  }
  // An objective to which no column added a term is still written as a number.
  return sum.empty() ? "0" : sum;
}

std::string CanonicalSection(const TypedProblem& problem, const PageReport::Pass& first, bool converted) {
  std::string html = "<section class=\"canonical\"><h2>Каноническая форма</h2>\n<ul>\n";
  html += RowSentences(problem, first, problem.integer);
  html += AddedVariableSentences(problem, first);
  if (converted) {
    // The table holds the costs of −F, so a sign of −1 gives F back: costs −3 and +M are printed
    // as 3 and −M, the form with a maximum.
    html +=
        "<li>Задача на максимум с искусственными переменными решается как минимум функции −F (все цены "
        "взяты с обратным знаком, искусственные получают +M): так М-метод работает в одном направлении. "
        "Поэтому таблицы и вердикты говорят о МИНИМУМЕ, а ответ даёт Fmax. Учебник, решающий максимум "
        "прямо, пишет ту же задачу с −M: <span class=\"formula textbook-form\">F = " +
        CostSum(first, -1) +
        " → max</span>; там у всех оценок Δ обратный знак, и для максимума берётся отрицательная.</li>\n";
  } else if (problem.maximum && problem.integer) {
    html +=
        "<li>Задача на максимум решается как максимум F; если отсекающей строке понадобится искусственная "
        "переменная, её цена в F будет −M, как в учебнике.</li>\n";
  }
  // The label follows `converted` and the arrow follows the pass, not the typed problem: a
  // converted maximum reads −F → min.
  html += "</ul>\n<p class=\"objective formula\">" + std::string(converted ? "−F = " : "F = ") +
          CostSum(first, 1) + " → " + (first.maximum ? "max" : "min") + "</p>\n<ul class=\"rows\">\n";
  for (std::size_t i = 0; i < first.entry.size(); ++i) {
    std::string row;
    // An empty `row` tells TermText that the term is the first one, so `row` has to be built up in
    // column order.
    for (std::size_t c = 0; c < first.columns.size(); ++c)
      row += TermText(first.entry[i][c], first.columns[c], row.empty());
    // A row without any terms still needs a left side, so it reads 0 = its free term.
    html += "<li class=\"formula\">" + (row.empty() ? std::string("0") : row) + " = " +
            Number(first.free_term[i]) + "</li>\n";
  }
  html += "</ul>\n<p>Все переменные ≥ 0. Первый базис — переменные с единичными столбцами. Заглавные X₁…X" +
          SubscriptName(std::to_string(problem.variables)) +
          " — переменные задачи, строчные x и y — добавленные методом (дополнительные и "
          "искусственные).</p>\n</section>\n";
  return html;
}
