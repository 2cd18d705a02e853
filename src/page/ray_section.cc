// The answer of an unbounded problem: the ray of the last table along which F grows without bound.

#include "page/html_text.h"
#include "page/page_markup.h"
#include "page/page_parts.h"

// Reads the ray off the last table: a start point and a direction for X1..Xn, then F at the start
// and its growth for each unit of t. It gives nothing when there is no key column or when an
// artificial variable is still positive in the basis.
std::optional<PageReport::Ray> RayOf(const ProblemState& state, const TypedProblem& problem) {
  const int n = problem.variables;
  const int s = state.KeyCol;
  if (s < 1) return std::nullopt;
  PageReport::Ray ray;
  ray.point = TypedValues(state, n);
  // Index 0 is unused. Variables that are neither basic nor entering keep direction 0.
  ray.direction.assign(static_cast<std::size_t>(n) + 1, 0);
  // The key column's variable grows by t; each basic variable moves by −(its row's key-column entry)·t.
  for (int i = 1; i <= state.NRows; ++i) {
    // A positive artificial variable means the current point does not satisfy the typed rows, so
    // no ray of solutions can start from it.
    if (HasArtificialBasic(state, i) && state.B[i] > 0.0) return std::nullopt;
    const std::string_view name = state.BasisName[i].view();
    // Only names such as X3 belong to the problem; the added variables are in lower case and have
    // no place in the direction. A number must follow the X, or std::stoi throws.
    if (name.size() < 2 || name[0] != 'X') continue;
    const int j = std::stoi(std::string(name.substr(1)));
    // A key-column entry of −2 gives direction 2: the basic variable grows by 2 when t grows by 1.
    if (j >= 1 && j <= n) ray.direction[static_cast<std::size_t>(j)] = -state.Tab[i][s].exact();
  }
  const std::string_view entering = state.ColName[s].view();
  if (entering.size() >= 2 && entering[0] == 'X') {
    const int j = std::stoi(std::string(entering.substr(1)));
    if (j >= 1 && j <= n) ray.direction[static_cast<std::size_t>(j)] = 1;
  }
  // F is taken from the typed objective, so it keeps the typed sign. For costs (3, 1), point (2,
  // 0) and direction (2, 1) the value is 6 and the rate 3·2 + 1·1 = 7.
  for (int j = 1; j <= n; ++j) {
    const mpq_class c = problem.objective[static_cast<std::size_t>(j)].exact();
    ray.value += c * ray.point[static_cast<std::size_t>(j)];
    ray.rate += c * ray.direction[static_cast<std::size_t>(j)];
  }
  return ray;
}

std::string RaySection(const TypedProblem& problem, const PageReport::Ray& ray) {
  const int n = problem.variables;
  std::string point, direction;
  for (int j = 1; j <= n; ++j) {
    point += std::string(j > 1 ? ", " : "") + Number(ray.point[static_cast<std::size_t>(j)]);
    direction += std::string(j > 1 ? ", " : "") + Number(ray.direction[static_cast<std::size_t>(j)]);
  }
  // The sign of the rate is printed as the operator between the two terms, so its absolute value
  // follows: value 6 and rate −7 give F = 6 − 7·t.
  std::string html =
      "<section class=\"ray-answer\" id=\"ray\"><h2>Ответ: целевая функция не ограничена</h2>\n<p>Из "
      "последней "
      "таблицы: переменная ключевого столбца растёт на t ≥ 0, базисные переменные меняются на −(элемент "
      "ключевого столбца)·t и не становятся отрицательными, ведь все эти элементы ≤ 0. Луч допустимых "
      "решений:</p>\n<p class=\"formula ray-formula\">X = (" +
      point + ") + t·(" + direction +
      "), t ≥ 0;</p>\n<p class=\"formula ray-value\">F = " + Number(ray.value) +
      (ray.rate < 0 ? " − " : " + ") + Number(abs(ray.rate)) + "·t</p>\n<p>При t → ∞ F " +
      (problem.maximum ? "растёт" : "убывает") + " без границы: конечного " +
      (problem.maximum ? "максимума" : "минимума") + " нет.</p>\n</section>\n";
  return html;
}
