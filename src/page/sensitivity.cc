// After the answer of a linear problem: the dual problem with its optimum, and how far each free term and
// each objective coefficient may move while the final basis stays optimal.

#include "analysis/dual_problem.h"
#include "page/html_text.h"
#include "page/page_markup.h"
#include "page/page_parts.h"

namespace {

// An empty optional means the range has no bound on that side. The caller passes the infinity sign
// because only it knows which end this is.
std::string End(const std::optional<mpq_class>& end, std::string_view infinity) {
  return end ? Number(*end) : std::string(infinity);
}

// Gives the exact value, such as 7/3, rather than the page's number markup, so a script reading
// the attribute loses nothing. Both open ends become "inf" without a sign; data-low or data-high
// tells which side is meant.
std::string Attribute(const std::optional<mpq_class>& end) {
  return end ? mpq_class(*end).get_str() : "inf";
}

std::string RangeCells(const Range& range) {
  return "<td>" + End(range.low, "−∞") + "</td><td>" + End(range.high, "+∞") + "</td>";
}

std::string RangeData(const Range& range) {
  return " data-low=\"" + Attribute(range.low) + "\" data-high=\"" + Attribute(range.high) + "\"";
}

// The dual problem of the typed one, in the dual values uᵢ, with their signs by the rows' signs.
std::string DualProblemText(const TypedProblem& problem, const DualValues& duals, const mpq_class& value) {
  // Rows and variables are numbered from 1 here, so u, free terms, coefficients and signs are all
  // read with the loop index unshifted.
  const std::vector<mpq_class>& u = duals.row;
  const DualProblem dual = DualProblemAt(problem, duals);
  const int n = problem.variables;
  auto u_name = [](int i) { return "u" + SubscriptName(std::to_string(i)); };
  std::string objective;
  // Builds G = Σ bᵢuᵢ, leaving out zero terms: free terms 4, 0, −1 give "4u₁ − u₃".
  for (int i = 1; i <= problem.rows; ++i) {
    const mpq_class b = problem.row[static_cast<std::size_t>(i)].free_term.exact();
    if (b == 0) continue;
    // The sign doubles as the separator, and a leading plus is dropped. The number is then written
    // from abs(b), or a minus would appear twice.
    objective += objective.empty() ? (b < 0 ? "−" : "") : (b < 0 ? " − " : " + ");
    if (abs(b) != 1) objective += TypedNumberText(abs(b));
    objective += u_name(i);
  }
  // With every free term zero the loop adds nothing, and the formula would end at the equals sign.
  if (objective.empty()) objective = "0";
  std::string html = "<h3>Двойственная задача</h3>\n<p class=\"formula dual-objective\">G = " + objective +
                     " → " + (problem.maximum ? "min" : "max") + "</p>\n<ul class=\"rows dual-rows\">\n";
  for (int j = 1; j <= n; ++j) {
    std::string sum;
    // Walks down column j of the typed matrix, since each typed variable gives one dual constraint
    // over all rows.
    for (int i = 1; i <= problem.rows; ++i) {
      const mpq_class a =
          problem.row[static_cast<std::size_t>(i)].coefficients[static_cast<std::size_t>(j)].exact();
      if (a == 0) continue;
      sum += sum.empty() ? (a < 0 ? "−" : "") : (a < 0 ? " − " : " + ");
      if (abs(a) != 1) sum += TypedNumberText(abs(a));
      sum += u_name(i);
    }
    const mpq_class c = problem.objective[static_cast<std::size_t>(j)].exact();
    const auto k = static_cast<std::size_t>(j);
    // A maximum turns into a minimum with ≥ constraints, a minimum into a maximum with ≤. The left
    // side at the found uᵢ and its verdict come from DualProblemAt, not from the text built above.
    html += "<li class=\"formula\">" + (sum.empty() ? std::string("0") : sum) +
            (problem.maximum ? " ≥ " : " ≤ ") + TypedNumberText(c) +
            " — при найденных uᵢ: " + Number(dual.left[k]) + " " +
            (dual.holds[k] ? "<span class=\"ok\">✓</span>" : "<span class=\"fail\">✗</span>") + "</li>\n";
  }
  std::string signs;
  for (int i = 1; i <= problem.rows; ++i) {
    // The else branch of the text below stands for the remaining sign, ≤ 0, so a new DualSign
    // value would be printed as that.
    const DualSign sign = dual.sign[static_cast<std::size_t>(i)];
    signs += std::string(signs.empty() ? "" : ", ") + u_name(i) +
             (sign == DualSign::kFree          ? " любого знака"
              : sign == DualSign::kNonNegative ? " ≥ 0"
                                               : " ≤ 0");
  }
  // Unlike the objective above, this sum keeps zero and unit factors, so each row shows its
  // product. A negative dual value gets brackets: b = 4 and u = −2 give "4·(−2)".
  std::string substituted;
  for (int i = 1; i <= problem.rows; ++i) {
    const mpq_class b = problem.row[static_cast<std::size_t>(i)].free_term.exact();
    // A negative free term's sign is the sum's own: "4·3 − 1·0", not "4·3 + −1·0".
    substituted += std::string(substituted.empty() ? (b < 0 ? "−" : "") : (b < 0 ? " − " : " + ")) +
                   TypedNumberText(abs(b)) + "·" +
                   (u[static_cast<std::size_t>(i)] < 0 ? "(" + Number(u[static_cast<std::size_t>(i)]) + ")"
                                                       : Number(u[static_cast<std::size_t>(i)]));
  }
  const mpq_class& g = dual.value;
  // G and F are compared as exact rationals, with no tolerance, so the smallest difference shows
  // the failure mark.
  html += "</ul>\n<p class=\"formula\">" + signs +
          ".</p>\n<p class=\"strong-duality\">Оптимум двойственной задачи: " +
          "<span class=\"formula\">G = " + (substituted.empty() ? std::string("0") : substituted) + " = " +
          "<span class=\"dual-value\">" + Number(g) + "</span></span> " +
          (g == value ? "<span class=\"ok\">= F ✓</span>" : "<span class=\"fail\">≠ F ✗</span>") +
          ": оптимумы прямой и двойственной задач равны (теорема двойственности).</p>\n";
  return html;
}

}  // namespace

// Puts the dual problem first and the stability table after it; the ranges are optional, the dual
// part is not.
std::string SensitivitySection(const TypedProblem& problem, const DualValues& duals, const mpq_class& value,
                               const std::optional<SensitivityRanges>& ranges) {
  std::string html = DualProblemText(problem, duals, value);
  // Without ranges the section ends here, before the table is opened, so no tag is left unclosed.
  if (!ranges) return html;
  html +=
      "<h3>Пределы устойчивости базиса</h3>\n<p>В этих пределах каждое число можно менять по одному "
      "(остальные прежние), и последний базис остаётся оптимальным: ответ меняется по тем же "
      "формулам, двойственные оценки — те же.</p>\n<div class=\"scroll\"><table class=\"answer ranges\">"
      "<tr><th></th><th>сейчас</th><th>от</th><th>до</th></tr>\n";
  for (int i = 1; i <= problem.rows; ++i) {
    // The ranges share the numbering of the typed rows, so the current value and its limits must
    // be read with the same i.
    const Range& range = ranges->free_term[static_cast<std::size_t>(i)];
    const mpq_class now = problem.row[static_cast<std::size_t>(i)].free_term.exact();
    // Each limit is written twice: exact in the data attributes, formatted for reading in the
    // cells.
    html += "<tr class=\"rhs-range\" data-row=\"" + std::to_string(i) + "\"" + RangeData(range) +
            "><th>свободный член строки " + std::to_string(i) + "</th><td>" + TypedNumberText(now) + "</td>" +
            RangeCells(range) + "</tr>\n";
  }
  for (int j = 1; j <= problem.variables; ++j) {
    // Costs are indexed by typed variable, from 1, like the objective's coefficients.
    const Range& range = ranges->cost[static_cast<std::size_t>(j)];
    const mpq_class now = problem.objective[static_cast<std::size_t>(j)].exact();
    html += "<tr class=\"cost-range\" data-column=\"" + std::to_string(j) + "\"" + RangeData(range) +
            "><th>коэффициент F при " + SubscriptName(TypedName(j)) + "</th><td>" + TypedNumberText(now) +
            "</td>" + RangeCells(range) + "</tr>\n";
  }
  return html + "</table></div>\n";
}
