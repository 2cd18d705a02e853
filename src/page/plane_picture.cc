// The picture of a problem in two variables, drawn in X1 (across) and X2 (up). Geometry is in doubles:
// the picture only shows what the exact tables computed.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "page/html_text.h"
#include "page/page_parts.h"

namespace {

struct Point {
  double x, y;
};

// a·X1 + b·X2 (sign) c.
struct Line {
  double a, b, c;
  RelationSign sign;
};

constexpr double kSize = 440;   // the drawing's square, in SVG units
constexpr double kMargin = 40;  // room for the axes' numbers

bool Satisfies(const Line& line, Point p, double tolerance) {
  const double left = line.a * p.x + line.b * p.y;
  switch (line.sign) {
    case RelationSign::kLessEqual:
      return left <= line.c + tolerance;
    case RelationSign::kGreaterEqual:
      return left >= line.c - tolerance;
    case RelationSign::kEqual:
      return std::abs(left - line.c) <= tolerance;
  }
  return false;
}

// The polygon cut to the side a·x + b·y <= c (Sutherland–Hodgman).
std::vector<Point> ClipBelow(const std::vector<Point>& polygon, double a, double b, double c) {
  std::vector<Point> out;
  for (std::size_t k = 0; k < polygon.size(); ++k) {
    const Point p = polygon[k];
    const Point q = polygon[(k + 1) % polygon.size()];
    const double fp = a * p.x + b * p.y - c;
    const double fq = a * q.x + b * q.y - c;
    if (fp <= 0) out.push_back(p);
    if ((fp < 0 && fq > 0) || (fp > 0 && fq < 0)) {
      const double t = fp / (fp - fq);
      out.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
    }
  }
  return out;
}

std::vector<Point> Clip(std::vector<Point> polygon, const Line& line) {
  if (line.sign != RelationSign::kGreaterEqual) polygon = ClipBelow(polygon, line.a, line.b, line.c);
  if (line.sign != RelationSign::kLessEqual) polygon = ClipBelow(polygon, -line.a, -line.b, -line.c);
  return polygon;
}

// A tick step of 1, 2 or 5 times a power of ten, for about six ticks over `span`.
double TickStep(double span) {
  const double raw = span / 6;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double m : {1.0, 2.0, 5.0, 10.0}) {
    if (m * power >= raw) return m * power;
  }
  return 10 * power;
}

std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

std::string Label(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

class Canvas {
 public:
  Canvas(double xmax, double ymax) : xmax_(xmax), ymax_(ymax) {}
  double X(double x) const { return kMargin + x / xmax_ * kSize; }
  double Y(double y) const { return kMargin / 2 + kSize - y / ymax_ * kSize; }
  std::string P(Point p) const { return Num(X(p.x)) + "," + Num(Y(p.y)); }
  std::string Polygon(const std::vector<Point>& points) const {
    std::string text;
    for (const Point& p : points) text += P(p) + " ";
    return text;
  }
  // The segment of a·x + b·y = c inside the box, if any.
  std::optional<std::pair<Point, Point>> Segment(double a, double b, double c) const {
    std::vector<Point> box = {{0, 0}, {xmax_, 0}, {xmax_, ymax_}, {0, ymax_}};
    std::vector<Point> hits;
    for (std::size_t k = 0; k < 4; ++k) {
      const Point p = box[k], q = box[(k + 1) % 4];
      const double fp = a * p.x + b * p.y - c, fq = a * q.x + b * q.y - c;
      if (fp == 0) hits.push_back(p);
      if ((fp < 0 && fq > 0) || (fp > 0 && fq < 0)) {
        const double t = fp / (fp - fq);
        hits.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
      }
    }
    if (hits.size() < 2) return std::nullopt;
    return std::pair(hits.front(), hits.back());
  }
  double xmax_, ymax_;
};

std::vector<Line> RowLines(const TypedProblem& problem) {
  std::vector<Line> lines;
  for (int i = 1; i <= problem.rows; ++i) {
    const TypedRow& row = problem.row[static_cast<std::size_t>(i)];
    lines.push_back(
        {row.coefficients[1].ToDouble(), row.coefficients[2].ToDouble(), row.free_term.ToDouble(), row.sign});
  }
  return lines;
}

// The box: every vertex of the arrangement of the rows and the axes in the first quadrant and the visited
// points, with a margin; each axis to its own scale, so that a long thin region still shows.
std::pair<double, double> Extent(const std::vector<Line>& lines, const PlaneView& view) {
  std::vector<Line> all = lines;
  all.push_back({1, 0, 0, RelationSign::kEqual});
  all.push_back({0, 1, 0, RelationSign::kEqual});
  double xmax = 0, ymax = 0;
  for (std::size_t p = 0; p < all.size(); ++p) {
    for (std::size_t q = p + 1; q < all.size(); ++q) {
      const double det = all[p].a * all[q].b - all[q].a * all[p].b;
      if (std::abs(det) < 1e-12) continue;
      const double x = (all[p].c * all[q].b - all[q].c * all[p].b) / det;
      const double y = (all[p].a * all[q].c - all[q].a * all[p].c) / det;
      if (x < -1e-9 || y < -1e-9 || !std::isfinite(x) || !std::isfinite(y)) continue;
      xmax = std::max(xmax, x);
      ymax = std::max(ymax, y);
    }
  }
  for (const auto& [x1, x2] : *view.visited) {
    xmax = std::max(xmax, x1.get_d());
    ymax = std::max(ymax, x2.get_d());
  }
  return {std::max(xmax, 1.0) * 1.25, std::max(ymax, 1.0) * 1.25};
}

std::string SvgLine(const Canvas& canvas, Point a, Point b, std::string_view attributes) {
  return "<line x1=\"" + Num(canvas.X(a.x)) + "\" y1=\"" + Num(canvas.Y(a.y)) + "\" x2=\"" +
         Num(canvas.X(b.x)) + "\" y2=\"" + Num(canvas.Y(b.y)) + "\" " + std::string(attributes) + "/>\n";
}

// A text at the canvas point p moved by (dx, dy) picture units.
std::string SvgText(const Canvas& canvas, Point p, double dx, double dy, std::string_view attributes,
                    std::string_view text) {
  return "<text x=\"" + Num(canvas.X(p.x) + dx) + "\" y=\"" + Num(canvas.Y(p.y) + dy) + "\" " +
         std::string(attributes) + ">" + std::string(text) + "</text>\n";
}

std::string SvgCircle(const Canvas& canvas, Point p, double r, std::string_view attributes) {
  return "<circle cx=\"" + Num(canvas.X(p.x)) + "\" cy=\"" + Num(canvas.Y(p.y)) + "\" r=\"" + Num(r) + "\" " +
         std::string(attributes) + "/>\n";
}

std::string SvgPolygon(const Canvas& canvas, const std::vector<Point>& points, std::string_view attributes) {
  return "<polygon points=\"" + canvas.Polygon(points) + "\" " + std::string(attributes) + "/>\n";
}

// A line of the plane, a·X1 + b·X2 = c, as far as it crosses the box.
std::string PlaneLine(const Canvas& canvas, double a, double b, double c, std::string_view attributes,
                      std::string_view label) {
  const auto segment = canvas.Segment(a, b, c);
  if (!segment) return "";
  std::string svg = SvgLine(canvas, segment->first, segment->second, attributes);
  if (!label.empty())
    svg += SvgText(canvas, segment->second, 3, 12, "font-size=\"12\" fill=\"#1f4fa0\"", label);
  return svg;
}

constexpr const char* kDefinitions =
    "<defs><pattern id=\"hatch\" width=\"6\" height=\"6\" patternUnits=\"userSpaceOnUse\" "
    "patternTransform=\"rotate(45)\"><line x1=\"0\" y1=\"0\" x2=\"0\" y2=\"6\" stroke=\"#999\" "
    "stroke-width=\"1\"/></pattern><marker id=\"arrow\" viewBox=\"0 0 10 10\" refX=\"9\" refY=\"5\" "
    "markerWidth=\"7\" markerHeight=\"7\" orient=\"auto\"><path d=\"M0,0 L10,5 L0,10 z\" "
    "fill=\"#000\"/></marker></defs>\n";

std::string Axes(const Canvas& canvas) {
  const double xmax = canvas.xmax_, ymax = canvas.ymax_;
  std::string svg = "<g class=\"axes\" stroke=\"#000\" font-size=\"11\">\n";
  svg += SvgLine(canvas, {0, 0}, {xmax, 0}, "marker-end=\"url(#arrow)\"");
  svg += SvgLine(canvas, {0, 0}, {0, ymax}, "marker-end=\"url(#arrow)\"");
  const double x_step = TickStep(xmax);
  const double y_step = TickStep(ymax);
  // A tick is 4 units long; 4 units of the picture are this much of each axis.
  const double x_unit = xmax / kSize, y_unit = ymax / kSize;
  for (double t = x_step; t < xmax * 0.97; t += x_step) {
    svg += SvgLine(canvas, {t, 0}, {t, -4 * y_unit}, "");
    svg += SvgText(canvas, {t, 0}, 0, 15, "stroke=\"none\" text-anchor=\"middle\"", Label(t));
  }
  for (double t = y_step; t < ymax * 0.97; t += y_step) {
    svg += SvgLine(canvas, {0, t}, {-4 * x_unit, t}, "");
    svg += SvgText(canvas, {0, t}, -6, 4, "stroke=\"none\" text-anchor=\"end\"", Label(t));
  }
  svg += SvgText(canvas, {xmax, 0}, -4, -6, "stroke=\"none\" text-anchor=\"end\"", "X1");
  svg += SvgText(canvas, {0, ymax}, 6, 10, "stroke=\"none\"", "X2");
  return svg + "</g>\n";
}

// Each row's wrong side hatched, so that the part left clear is the feasible region; the region itself
// filled. Returns whether the region is empty.
bool Region(const Canvas& canvas, const std::vector<Line>& lines, std::string& svg,
            std::vector<Point>& region) {
  const std::vector<Point> box = {{0, 0}, {canvas.xmax_, 0}, {canvas.xmax_, canvas.ymax_}, {0, canvas.ymax_}};
  for (const Line& line : lines) {
    std::vector<Point> wrong;
    if (line.sign == RelationSign::kLessEqual) wrong = ClipBelow(box, -line.a, -line.b, -line.c);
    if (line.sign == RelationSign::kGreaterEqual) wrong = ClipBelow(box, line.a, line.b, line.c);
    if (wrong.size() >= 3)
      svg += SvgPolygon(canvas, wrong, "class=\"wrong-side\" fill=\"url(#hatch)\" opacity=\"0.5\"");
  }
  region = box;
  for (const Line& line : lines) region = Clip(region, line);
  if (region.size() < 2) return true;
  svg += SvgPolygon(
      canvas, region,
      "class=\"region\" fill=\"#9fd89f\" fill-opacity=\"0.6\" stroke=\"#2a7a2a\" stroke-width=\"2\"");
  return false;
}

std::string IntegerPoints(const Canvas& canvas, const std::vector<Line>& lines) {
  std::string svg;
  for (int x = 0; x <= static_cast<int>(canvas.xmax_); ++x) {
    for (int y = 0; y <= static_cast<int>(canvas.ymax_); ++y) {
      bool feasible = true;
      for (const Line& line : lines) feasible = feasible && Satisfies(line, {double(x), double(y)}, 1e-9);
      svg += SvgCircle(
          canvas, {double(x), double(y)}, 2,
          feasible ? "class=\"integer-point\" fill=\"#000\"" : "class=\"integer-point\" fill=\"#bbb\"");
    }
  }
  return svg;
}

// The objective's gradient from the origin, and its level line through the answer.
std::string Objective(const Canvas& canvas, const PlaneView& view) {
  const double c1 = view.problem->objective[1].ToDouble(), c2 = view.problem->objective[2].ToDouble();
  if (c1 == 0 && c2 == 0) return "";
  // The arrow is drawn in picture units, so that it keeps its direction on unequal scales.
  const double length = std::hypot(c1, c2);
  const Point tip{c1 / length * 0.2 * kSize * canvas.xmax_ / kSize,
                  c2 / length * 0.2 * kSize * canvas.ymax_ / kSize};
  std::string svg =
      SvgLine(canvas, {0, 0}, tip,
              "class=\"gradient\" stroke=\"#000\" stroke-width=\"2.5\" marker-end=\"url(#arrow)\"");
  svg += SvgText(canvas, tip, 4, -4, "font-size=\"12\"", "c");
  if (*view.answer) {
    const std::vector<mpq_class>& x = **view.answer;
    svg += PlaneLine(canvas, c1, c2, c1 * x[1].get_d() + c2 * x[2].get_d(),
                     "class=\"level-line\" stroke=\"#000\" stroke-width=\"1\" stroke-dasharray=\"2 3\"", "");
  }
  return svg;
}

// The basic solutions of the tables, joined in order and numbered.
std::string Visited(const Canvas& canvas, const PlaneView& view) {
  std::string points;
  for (const auto& [x1, x2] : *view.visited) points += canvas.P({x1.get_d(), x2.get_d()}) + " ";
  std::string svg = "<polyline class=\"visited\" points=\"" + points +
                    "\" fill=\"none\" stroke=\"#a000a0\" stroke-width=\"2\"/>\n";
  int number = 0;
  for (const auto& [x1, x2] : *view.visited) {
    const Point p{x1.get_d(), x2.get_d()};
    svg += SvgCircle(canvas, p, 4, "class=\"vertex\" fill=\"#a000a0\"");
    svg += SvgText(canvas, p, 6, -6, "font-size=\"12\" fill=\"#a000a0\"", std::to_string(++number));
  }
  return svg;
}

bool ReachesTheEdge(const Canvas& canvas, const std::vector<Point>& region) {
  for (const Point& p : region) {
    if (p.x >= canvas.xmax_ * 0.999 || p.y >= canvas.ymax_ * 0.999) return true;
  }
  return false;
}

}  // namespace

std::string PictureSection(const PlaneView& view) {
  const TypedProblem& problem = *view.problem;
  const std::vector<Line> lines = RowLines(problem);
  const auto [xmax, ymax] = Extent(lines, view);
  const Canvas canvas(xmax, ymax);
  const std::string side = Num(kSize + kMargin * 1.5);
  std::string svg =
      "<section class=\"picture\"><h2>Графическое решение</h2>\n<figure>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
      side + " " + side + "\" width=\"" + side + "\" height=\"" + side +
      "\" role=\"img\" aria-label=\"Плоскость X1, X2\">\n" + kDefinitions;
  std::vector<Point> region;
  const bool empty = Region(canvas, lines, svg, region);
  svg += Axes(canvas);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    svg += PlaneLine(canvas, lines[k].a, lines[k].b, lines[k].c,
                     std::string("class=\"row-line\" stroke=\"#1f4fa0\" stroke-width=\"") +
                         (lines[k].sign == RelationSign::kEqual ? "3" : "1.5") + "\"",
                     "(" + std::to_string(k + 1) + ")");
  }
  for (const PageReport::TypedForm& cut : *view.cuts) {
    svg +=
        PlaneLine(canvas, cut[1].get_d(), cut[2].get_d(), -cut[0].get_d(),
                  "class=\"cut-line\" stroke=\"#c03000\" stroke-width=\"1.5\" stroke-dasharray=\"6 3\"", "");
  }
  if (view.branches != nullptr) {
    for (const PageReport::TypedForm& bound : *view.branches) {
      svg += PlaneLine(canvas, bound[1].get_d(), bound[2].get_d(), -bound[0].get_d(),
                       "class=\"branch-line\" stroke=\"#e08000\" stroke-width=\"1.5\" "
                       "stroke-dasharray=\"2 2\"",
                       "");
    }
  }
  // Integer points, when there are not too many to see.
  if (problem.integer && xmax * ymax <= 900) svg += IntegerPoints(canvas, lines);
  svg += Objective(canvas, view);
  svg += Visited(canvas, view);
  if (*view.answer) {
    const std::vector<mpq_class>& x = **view.answer;
    svg += SvgCircle(canvas, {x[1].get_d(), x[2].get_d()}, 7,
                     "class=\"optimum\" fill=\"none\" stroke=\"#000\" stroke-width=\"2\"");
  }
  svg +=
      "</svg>\n<figcaption>Синие линии — строки задачи (номер в скобках), заштрихована сторона, где строка "
      "нарушена; зелёная область — допустимые решения. Стрелка c — направление роста F, пунктир через "
      "обведённую точку — линия уровня F в оптимуме. Фиолетовые точки — базисные решения таблиц по порядку.";
  if (!view.cuts->empty()) svg += " Красный пунктир — отсекающие строки.";
  if (view.branches != nullptr && !view.branches->empty()) {
    svg += " Оранжевый пунктир — границы ветвей метода ветвей и границ.";
  }
  if (problem.integer) svg += " Чёрные точки — допустимые целые точки.";
  if (empty) svg += " <strong>Допустимая область пуста: строки противоречат друг другу.</strong>";
  if (!empty && !*view.answer && ReachesTheEdge(canvas, region)) {
    svg += " <strong>Область не ограничена: она уходит за край рисунка.</strong>";
  }
  return svg + "</figcaption>\n</figure>\n</section>\n";
}
