// The answer of an unbounded problem: the ray of the last table along which F grows without bound.

#include "page/html_text.h"
#include "page/page_markup.h"
#include "page/page_parts.h"

// Only formats a ray that is already worked out: the point, the direction, the value of F at t = 0
// and its rate of change per unit of t.
std::string RaySection(const TypedProblem& problem, const PageReport::Ray& ray) {
  const int n = problem.variables;
  std::string point, direction;
  // Both vectors are read from index 1 to n, so each must hold at least n + 1 elements.
  for (int j = 1; j <= n; ++j) {
    point += std::string(j > 1 ? ", " : "") + Number(ray.point[static_cast<std::size_t>(j)]);
    direction += std::string(j > 1 ? ", " : "") + Number(ray.direction[static_cast<std::size_t>(j)]);
  }
  // The rate's sign is written as the operator and its size through abs, so a rate of −2 reads "−
  // 2·t" and not "+ −2·t".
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
