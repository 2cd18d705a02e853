// After the answer of a linear problem: the dual problem with its optimum, and how far each free term and
// each objective coefficient may move while the final basis stays optimal.

#include <algorithm>

#include "page/html_text.h"
#include "page/page_markup.h"
#include "page/page_parts.h"

namespace {

using Matrix = std::vector<std::vector<mpq_class>>;

// An interval of the line; an open end is none.
struct Range {
  std::optional<mpq_class> low, high;
  void AtLeast(const mpq_class& v) {
    if (!low || v > *low) low = v;
  }
  void AtMost(const mpq_class& v) {
    if (!high || v < *high) high = v;
  }
};

// The inverse of B (square), exact, by Gauss-Jordan elimination of [B | I]; none when B is singular.
std::optional<Matrix> Inverse(Matrix b) {
  const std::size_t m = b.size();
  Matrix inverse(m, std::vector<mpq_class>(m));
  for (std::size_t r = 0; r < m; ++r) inverse[r][r] = 1;
  mpq_class f;
  for (std::size_t col = 0; col < m; ++col) {
    std::size_t pivot = col;
    while (pivot < m && b[pivot][col] == 0) ++pivot;
    if (pivot == m) return std::nullopt;
    std::swap(b[pivot], b[col]);
    std::swap(inverse[pivot], inverse[col]);
    for (std::size_t r = 0; r < m; ++r) {
      if (r == col || b[r][col] == 0) continue;
      f = b[r][col] / b[col][col];
      for (std::size_t c = col; c < m; ++c) b[r][c] -= f * b[col][c];
      for (std::size_t c = 0; c < m; ++c) inverse[r][c] -= f * inverse[col][c];
    }
  }
  for (std::size_t r = 0; r < m; ++r) {
    for (std::size_t c = 0; c < m; ++c) inverse[r][c] /= b[r][r];
  }
  return inverse;
}

// B⁻¹·v, where v's element k is `v(k)`.
template <typename Vector>
std::vector<mpq_class> Times(const Matrix& inverse, Vector v) {
  std::vector<mpq_class> z(inverse.size());
  for (std::size_t r = 0; r < inverse.size(); ++r) {
    for (std::size_t k = 0; k < inverse.size(); ++k) {
      const mpq_class& element = v(k);
      if (element != 0) z[r] += inverse[r][k] * element;
    }
  }
  return z;
}

std::string End(const std::optional<mpq_class>& end, std::string_view infinity) {
  return end ? Number(*end) : std::string(infinity);
}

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
std::string DualProblemText(const TypedProblem& problem, const std::vector<mpq_class>& u,
                            const mpq_class& value) {
  const int n = problem.variables;
  auto u_name = [](int i) { return "u" + SubscriptName(std::to_string(i)); };
  std::string objective;
  for (int i = 1; i <= problem.rows; ++i) {
    const mpq_class b = problem.row[static_cast<std::size_t>(i)].free_term.exact();
    if (b == 0) continue;
    objective += objective.empty() ? (b < 0 ? "−" : "") : (b < 0 ? " − " : " + ");
    if (abs(b) != 1) objective += TypedNumberText(abs(b));
    objective += u_name(i);
  }
  if (objective.empty()) objective = "0";
  std::string html = "<h3>Двойственная задача</h3>\n<p class=\"formula dual-objective\">G = " + objective +
                     " → " + (problem.maximum ? "min" : "max") + "</p>\n<ul class=\"rows dual-rows\">\n";
  for (int j = 1; j <= n; ++j) {
    std::string sum;
    mpq_class at_u;
    for (int i = 1; i <= problem.rows; ++i) {
      const mpq_class a =
          problem.row[static_cast<std::size_t>(i)].coefficients[static_cast<std::size_t>(j)].exact();
      at_u += a * u[static_cast<std::size_t>(i)];
      if (a == 0) continue;
      sum += sum.empty() ? (a < 0 ? "−" : "") : (a < 0 ? " − " : " + ");
      if (abs(a) != 1) sum += TypedNumberText(abs(a));
      sum += u_name(i);
    }
    const mpq_class c = problem.objective[static_cast<std::size_t>(j)].exact();
    const bool holds = problem.maximum ? at_u >= c : at_u <= c;
    html += "<li class=\"formula\">" + (sum.empty() ? std::string("0") : sum) +
            (problem.maximum ? " ≥ " : " ≤ ") + TypedNumberText(c) + " — при найденных uᵢ: " + Number(at_u) +
            " " + (holds ? "<span class=\"ok\">✓</span>" : "<span class=\"fail\">✗</span>") + "</li>\n";
  }
  std::string signs;
  for (int i = 1; i <= problem.rows; ++i) {
    const RelationSign sign = problem.row[static_cast<std::size_t>(i)].sign;
    const bool natural = (sign == RelationSign::kLessEqual) == problem.maximum;
    signs += std::string(signs.empty() ? "" : ", ") + u_name(i) +
             (sign == RelationSign::kEqual ? " любого знака"
              : natural                    ? " ≥ 0"
                                           : " ≤ 0");
  }
  mpq_class g;
  std::string substituted;
  for (int i = 1; i <= problem.rows; ++i) {
    const mpq_class b = problem.row[static_cast<std::size_t>(i)].free_term.exact();
    g += b * u[static_cast<std::size_t>(i)];
    substituted += std::string(substituted.empty() ? "" : " + ") + TypedNumberText(b) + "·" +
                   (u[static_cast<std::size_t>(i)] < 0 ? "(" + Number(u[static_cast<std::size_t>(i)]) + ")"
                                                       : Number(u[static_cast<std::size_t>(i)]));
  }
  html += "</ul>\n<p class=\"formula\">" + signs +
          ".</p>\n<p class=\"strong-duality\">Оптимум двойственной задачи: " +
          "<span class=\"formula\">G = " + (substituted.empty() ? std::string("0") : substituted) + " = " +
          "<span class=\"dual-value\">" + Number(g) + "</span></span> " +
          (g == value ? "<span class=\"ok\">= F ✓</span>" : "<span class=\"fail\">≠ F ✗</span>") +
          ": оптимумы прямой и двойственной задач равны (теорема двойственности).</p>\n";
  return html;
}

}  // namespace

std::string SensitivitySection(const TypedProblem& problem, const PageReport::Pass& first,
                               const std::vector<std::string>& basis, const std::vector<mpq_class>& duals,
                               const mpq_class& value) {
  std::string html = DualProblemText(problem, duals, value);
  const std::size_t m = basis.size();
  const int n = problem.variables;
  // The first table's columns of the basic variables, and of the others that are not artificial.
  std::vector<std::size_t> basic;
  for (const std::string& name : basis) {
    const auto at = std::find(first.columns.begin(), first.columns.end(), name);
    if (at == first.columns.end() ||
        first.artificial_column[static_cast<std::size_t>(at - first.columns.begin())])
      return html;
    basic.push_back(static_cast<std::size_t>(at - first.columns.begin()));
  }
  Matrix b(m, std::vector<mpq_class>(m));
  for (std::size_t r = 0; r < m; ++r) {
    for (std::size_t k = 0; k < m; ++k) b[r][k] = first.entry[r][basic[k]];
  }
  // B⁻¹ once: every column below, the free terms and each row's move are products with it.
  const std::optional<Matrix> inverse = Inverse(std::move(b));
  if (!inverse) return html;
  const std::vector<mpq_class> x_b =
      Times(*inverse, [&](std::size_t k) -> const mpq_class& { return first.free_term[k]; });
  // Each column as the basis writes it, B⁻¹·A_k, and the index values in the sense of a maximum.
  const auto columns = first.columns.size();
  std::vector<std::vector<mpq_class>> in_basis(columns);
  std::vector<mpq_class> cost(columns);  // the typed objective, as a maximum
  for (int j = 1; j <= n; ++j) {
    const mpq_class c = problem.objective[static_cast<std::size_t>(j)].exact();
    cost[static_cast<std::size_t>(j - 1)] = problem.maximum ? c : mpq_class(-c);
  }
  std::vector<mpq_class> delta(columns);
  for (std::size_t k = 0; k < columns; ++k) {
    if (first.artificial_column[k]) continue;
    in_basis[k] = Times(*inverse, [&](std::size_t r) -> const mpq_class& { return first.entry[r][k]; });
    delta[k] = -cost[k];
    for (std::size_t r = 0; r < m; ++r) delta[k] += cost[basic[r]] * in_basis[k][r];
  }
  html +=
      "<h3>Пределы устойчивости базиса</h3>\n<p>В этих пределах каждое число можно менять по одному "
      "(остальные прежние), и последний базис остаётся оптимальным: ответ меняется по тем же "
      "формулам, двойственные оценки — те же.</p>\n<div class=\"scroll\"><table class=\"answer ranges\">"
      "<tr><th></th><th>сейчас</th><th>от</th><th>до</th></tr>\n";
  // A free term bᵢ + t: the first table's row i moves by factor·t, the basic values by factor·t·B⁻¹eᵢ.
  for (int i = 1; i <= problem.rows; ++i) {
    // B⁻¹·(factor·eᵢ): column i of the inverse times the row's factor.
    const mpq_class factor = RowFactor(problem, first, i);
    const mpq_class now = problem.row[static_cast<std::size_t>(i)].free_term.exact();
    Range range;
    for (std::size_t r = 0; r < m; ++r) {
      const mpq_class move = (*inverse)[r][static_cast<std::size_t>(i - 1)] * factor;
      if (move > 0) range.AtLeast(now - x_b[r] / move);
      if (move < 0) range.AtMost(now - x_b[r] / move);
    }
    html += "<tr class=\"rhs-range\" data-row=\"" + std::to_string(i) + "\"" + RangeData(range) +
            "><th>свободный член строки " + std::to_string(i) + "</th><td>" + TypedNumberText(now) + "</td>" +
            RangeCells(range) + "</tr>\n";
  }
  // An objective coefficient cⱼ + t: a non-basic Xj's index value falls by t; a basic one's moves every
  // other index value by t times its row's entry.
  for (int j = 1; j <= n; ++j) {
    const auto k = static_cast<std::size_t>(j - 1);
    const mpq_class now = problem.objective[static_cast<std::size_t>(j)].exact();
    Range shift;  // of the coefficient in the sense of a maximum
    const auto row = std::find(basic.begin(), basic.end(), k);
    if (row == basic.end()) {
      shift.AtMost(delta[k]);
    } else {
      const auto r = static_cast<std::size_t>(row - basic.begin());
      for (std::size_t other = 0; other < columns; ++other) {
        if (first.artificial_column[other] || std::find(basic.begin(), basic.end(), other) != basic.end())
          continue;
        const mpq_class& alpha = in_basis[other][r];
        if (alpha > 0) shift.AtLeast(-delta[other] / alpha);
        if (alpha < 0) shift.AtMost(-delta[other] / alpha);
      }
    }
    Range range;
    if (problem.maximum) {
      if (shift.low) range.low = now + *shift.low;
      if (shift.high) range.high = now + *shift.high;
    } else {
      if (shift.high) range.low = now - *shift.high;
      if (shift.low) range.high = now - *shift.low;
    }
    html += "<tr class=\"cost-range\" data-column=\"" + std::to_string(j) + "\"" + RangeData(range) +
            "><th>коэффициент F при " + SubscriptName(TypedName(j)) + "</th><td>" + TypedNumberText(now) +
            "</td>" + RangeCells(range) + "</tr>\n";
  }
  return html + "</table></div>\n";
}
