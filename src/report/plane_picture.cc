// The picture of a problem in two variables, drawn in X1 (across) and X2 (up). Geometry is in doubles:
// the picture only shows what the exact tables computed.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "report/html_text.h"
#include "report/page_parts.h"

namespace {

// A position in problem units (X1, X2); only Canvas turns it into SVG units.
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

// The tolerance is an absolute slack on the left-hand side, not a distance in the plane. With
// 1e-9, a sum of 4.0000000001 still satisfies "<= 4".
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
  // Each vertex p is taken with its successor q, the last one pairing with the first, so the
  // closing edge is cut as well. An empty polygon gives an empty result.
  for (std::size_t k = 0; k < polygon.size(); ++k) {
    const Point p = polygon[k];
    const Point q = polygon[(k + 1) % polygon.size()];
    // Negative inside, zero on the line, positive outside.
    const double fp = a * p.x + b * p.y - c;
    const double fq = a * q.x + b * q.y - c;
    if (fp <= 0) out.push_back(p);
    // The signs are strict because an end that lies on the line is already pushed on its own turn
    // as p; a looser test would add it twice.
    if ((fp < 0 && fq > 0) || (fp > 0 && fq < 0)) {
      // Opposite signs keep the divisor from being zero. With fp = -2 and fq = 6, t = -2 / -8 =
      // 0.25, a quarter of the way from p to q.
      const double t = fp / (fp - fq);
      out.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
    }
  }
  return out;
}

// An equality fails both tests and so is cut from both sides, which leaves the part on the line: a
// box of side 2 cut by X1 = 1 shrinks to the two points (1,0) and (1,2).
std::vector<Point> Clip(std::vector<Point> polygon, const Line& line) {
  if (line.sign != RelationSign::kGreaterEqual) polygon = ClipBelow(polygon, line.a, line.b, line.c);
  if (line.sign != RelationSign::kLessEqual) polygon = ClipBelow(polygon, -line.a, -line.b, -line.c);
  return polygon;
}

// A tick step of 1, 2 or 5 times a power of ten, for about six ticks over `span`.
double TickStep(double span) {
  // The span must be positive for the logarithm; Extent returns at least 1.25. For a span of 12.5,
  // raw is about 2.08 and power is 1, so 1 and 2 are too small and the step is 5.
  const double raw = span / 6;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double m : {1.0, 2.0, 5.0, 10.0}) {
    if (m * power >= raw) return m * power;
  }
  // In exact arithmetic raw is below 10 · power and the loop has already returned; this covers
  // rounding in the logarithm or the power.
  return 10 * power;
}

std::string Num(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", v);
  return text;
}

// %g drops trailing zeros and keeps six significant digits, so ticks read 5 or 0.5 rather than
// 5.00 or 0.50.
std::string Label(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

// Maps the box from (0,0) to (xmax, ymax) onto the drawing's square. Both limits are divisors and
// must be positive.
class Canvas {
 public:
  Canvas(double xmax, double ymax) : xmax_(xmax), ymax_(ymax) {}
  // With xmax = 12.5, x = 5 lands at 40 + 0.4 · 440 = 216.
  double X(double x) const { return kMargin + x / xmax_ * kSize; }
  // SVG's y grows downward, hence the subtraction: y = 0 falls at 460 and ymax at 20. Half a
  // margin lies above the square, which leaves a whole one below for the tick labels.
  double Y(double y) const { return kMargin / 2 + kSize - y / ymax_ * kSize; }
  std::string P(Point p) const { return Num(X(p.x)) + "," + Num(Y(p.y)); }
  std::string Polygon(const std::vector<Point>& points) const {
    std::string text;
    for (const Point& p : points) text += P(p) + " ";
    return text;
  }
  // The segment of a·x + b·y = c inside the box, if any.
  std::optional<std::pair<Point, Point>> Segment(double a, double b, double c) const {
    // The corners go round in order, so consecutive ones, with the last joined to the first, are
    // the box's four sides.
    std::vector<Point> box = {{0, 0}, {xmax_, 0}, {xmax_, ymax_}, {0, ymax_}};
    std::vector<Point> hits;
    for (std::size_t k = 0; k < 4; ++k) {
      const Point p = box[k], q = box[(k + 1) % 4];
      const double fp = a * p.x + b * p.y - c, fq = a * q.x + b * q.y - c;
      // A corner is tested only as p, never as q, so a line through it is counted once although
      // two sides meet there.
      if (fp == 0) hits.push_back(p);
      if ((fp < 0 && fq > 0) || (fp > 0 && fq < 0)) {
        const double t = fp / (fp - fq);
        hits.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
      }
    }
    // A line that misses the box has no hit, and one that only touches a corner has one; neither
    // leaves a segment to draw.
    if (hits.size() < 2) return std::nullopt;
    return std::pair(hits.front(), hits.back());
  }
  double xmax_, ymax_;
};

std::vector<Line> RowLines(const TypedProblem& problem) {
  std::vector<Line> lines;
  // Rows and coefficients are counted from 1 in the problem, but the returned vector starts at 0:
  // row i becomes lines[i - 1], which is why the picture's labels add 1.
  for (int i = 1; i <= problem.rows; ++i) {
    const TypedRow& row = problem.row[static_cast<std::size_t>(i)];
    lines.push_back(
        {row.coefficients[1].ToDouble(), row.coefficients[2].ToDouble(), row.free_term.ToDouble(), row.sign});
  }
  return lines;
}

// The box: every vertex of the arrangement of the rows and the axes in the first quadrant, the visited
// points and the answer, with a margin; an unbounded region gets more room to show it.
std::pair<double, double> Extent(const std::vector<Line>& lines, const PlaneView& view) {
  // The axes join a copy as X1 = 0 and X2 = 0, so that crossings of a row with an axis are found
  // by the same loop.
  std::vector<Line> all = lines;
  all.push_back({1, 0, 0, RelationSign::kEqual});
  all.push_back({0, 1, 0, RelationSign::kEqual});
  double xmax = 0, ymax = 0;
  for (std::size_t p = 0; p < all.size(); ++p) {
    for (std::size_t q = p + 1; q < all.size(); ++q) {
      // Cramer's rule for the crossing of two lines. X1 + X2 = 4 with X1 = 0 gives det = -1 and
      // the point (0, 4).
      const double det = all[p].a * all[q].b - all[q].a * all[p].b;
      // Parallel or coinciding lines have no single crossing, and dividing by a determinant near
      // zero would blow up the box.
      if (std::abs(det) < 1e-12) continue;
      const double x = (all[p].c * all[q].b - all[q].c * all[p].b) / det;
      const double y = (all[p].a * all[q].c - all[q].a * all[p].c) / det;
      // The small slack keeps crossings on an axis that rounding has pushed just below zero.
      if (x < -1e-9 || y < -1e-9 || !std::isfinite(x) || !std::isfinite(y)) continue;
      xmax = std::max(xmax, x);
      ymax = std::max(ymax, y);
    }
  }
  // Visited points count too, so that every table's point fits within the box's upper limits.
  for (const auto& [x1, x2] : *view.visited) {
    xmax = std::max(xmax, x1.get_d());
    ymax = std::max(ymax, x2.get_d());
  }
  // One side for both axes keeps their scales equal, so angles are true. The 1.0 gives a usable
  // box when nothing lies beyond the origin. Maxima of 4 and 10 give a side of 12.5.
  const double side = std::max({xmax, ymax, 1.0}) * 1.25;
  return {side, side};
}

}  // namespace

// Builds the section as one string. SVG paints in document order, so the steps run from background
// to foreground: hatching, region, axes, lines, points, and last the ring round the answer. The
// pointers in `view` are dereferenced without a test and must be set; a missing answer is an empty
// optional behind its pointer, not a null pointer.
std::string PictureSection(const PlaneView& view) {
  const TypedProblem& problem = *view.problem;
  const std::vector<Line> lines = RowLines(problem);
  const auto [xmax, ymax] = Extent(lines, view);
  const Canvas canvas(xmax, ymax);
  // Half a margin more than the left one needs: 440 + 60 = 500, which leaves 20 units to the right
  // of the square.
  const double width = kSize + kMargin * 1.5, height = kSize + kMargin * 1.5;
  std::string svg =
      "<section class=\"picture\"><h2>Графическое решение</h2>\n<figure>\n<svg "
      "xmlns=\"http://www.w3.org/2000/svg\" "
      "viewBox=\"0 0 " +
      Num(width) + " " + Num(height) + "\" width=\"" + Num(width) + "\" height=\"" + Num(height) +
      "\" role=\"img\" aria-label=\"Плоскость X1, X2\">\n<defs><pattern id=\"hatch\" width=\"6\" "
      "height=\"6\" "
      "patternUnits=\"userSpaceOnUse\" patternTransform=\"rotate(45)\"><line x1=\"0\" y1=\"0\" x2=\"0\" "
      "y2=\"6\" "
      "stroke=\"#999\" stroke-width=\"1\"/></pattern><marker id=\"arrow\" viewBox=\"0 0 10 10\" refX=\"9\" "
      "refY=\"5\" "
      "markerWidth=\"7\" markerHeight=\"7\" orient=\"auto\"><path d=\"M0,0 L10,5 L0,10 z\" "
      "fill=\"#000\"/></marker></defs>\n";
  // Each row's wrong side hatched, so that the unhatched part is the feasible region.
  const std::vector<Point> box = {{0, 0}, {xmax, 0}, {xmax, ymax}, {0, ymax}};
  // The wrong side is the box cut by the row's inequality reversed. An equality matches neither
  // test and gets no hatching, since everything off its line is wrong.
  for (const Line& line : lines) {
    std::vector<Point> wrong;
    if (line.sign == RelationSign::kLessEqual) wrong = ClipBelow(box, -line.a, -line.b, -line.c);
    if (line.sign == RelationSign::kGreaterEqual) wrong = ClipBelow(box, line.a, line.b, line.c);
    if (wrong.size() >= 3)
      svg += "<polygon class=\"wrong-side\" points=\"" + canvas.Polygon(wrong) +
             "\" fill=\"url(#hatch)\" opacity=\"0.5\"/>\n";
  }
  // Starting from the box builds in X1 >= 0 and X2 >= 0, which are not among the rows.
  std::vector<Point> region = box;
  for (const Line& line : lines) region = Clip(region, line);
  // Two points still count as a region, because an equality row can reduce it to a segment.
  const bool empty = region.size() < 2;
  if (!empty) {
    svg += "<polygon class=\"region\" points=\"" + canvas.Polygon(region) +
           "\" fill=\"#9fd89f\" fill-opacity=\"0.6\" stroke=\"#2a7a2a\" stroke-width=\"2\"/>\n";
  }
  // Axes with ticks.
  svg += "<g class=\"axes\" stroke=\"#000\" font-size=\"11\"><line x1=\"" + Num(canvas.X(0)) + "\" y1=\"" +
         Num(canvas.Y(0)) + "\" x2=\"" + Num(canvas.X(xmax)) + "\" y2=\"" + Num(canvas.Y(0)) +
         "\" marker-end=\"url(#arrow)\"/><line x1=\"" + Num(canvas.X(0)) + "\" y1=\"" + Num(canvas.Y(0)) +
         "\" x2=\"" + Num(canvas.X(0)) + "\" y2=\"" + Num(canvas.Y(ymax)) +
         "\" marker-end=\"url(#arrow)\"/>\n";
  // Taken from xmax alone and used for both axes, which relies on Extent returning equal sides.
  const double step = TickStep(xmax);
  // Starting at one step leaves the origin unlabelled, and stopping at 97% keeps ticks clear of
  // the arrowheads. A side of 12.5 gets ticks at 5 and 10.
  for (double t = step; t < xmax * 0.97; t += step) {
    svg += "<line x1=\"" + Num(canvas.X(t)) + "\" y1=\"" + Num(canvas.Y(0)) + "\" x2=\"" + Num(canvas.X(t)) +
           "\" y2=\"" + Num(canvas.Y(0) + 4) + "\"/><text stroke=\"none\" x=\"" + Num(canvas.X(t)) +
           "\" y=\"" + Num(canvas.Y(0) + 15) + "\" text-anchor=\"middle\">" + Label(t) + "</text>\n";
    svg += "<line x1=\"" + Num(canvas.X(0)) + "\" y1=\"" + Num(canvas.Y(t)) + "\" x2=\"" +
           Num(canvas.X(0) - 4) + "\" y2=\"" + Num(canvas.Y(t)) + "\"/><text stroke=\"none\" x=\"" +
           Num(canvas.X(0) - 6) + "\" y=\"" + Num(canvas.Y(t) + 4) + "\" text-anchor=\"end\">" + Label(t) +
           "</text>\n";
  }
  svg += "<text stroke=\"none\" x=\"" + Num(canvas.X(xmax) - 4) + "\" y=\"" + Num(canvas.Y(0) - 6) +
         "\" text-anchor=\"end\">X1</text><text stroke=\"none\" x=\"" + Num(canvas.X(0) + 6) + "\" y=\"" +
         Num(canvas.Y(ymax) + 10) + "\">X2</text></g>\n";
  // The rows' lines, numbered.
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const auto segment = canvas.Segment(lines[k].a, lines[k].b, lines[k].c);
    // A row whose line misses the box is skipped, but k still advances, so the other rows keep
    // their own numbers.
    if (!segment) continue;
    svg += "<line class=\"row-line\" x1=\"" + Num(canvas.X(segment->first.x)) + "\" y1=\"" +
           Num(canvas.Y(segment->first.y)) + "\" x2=\"" + Num(canvas.X(segment->second.x)) + "\" y2=\"" +
           Num(canvas.Y(segment->second.y)) + "\" stroke=\"#1f4fa0\" stroke-width=\"" +
           (lines[k].sign == RelationSign::kEqual ? "3" : "1.5") + "\"/><text x=\"" +
           Num(canvas.X(segment->second.x) + 3) + "\" y=\"" + Num(canvas.Y(segment->second.y) + 12) +
           "\" font-size=\"12\" fill=\"#1f4fa0\">(" + std::to_string(k + 1) + ")</text>\n";
  }
  // The cuts, dashed.
  for (const PageReport::TypedForm& cut : *view.cuts) {
    // A cut is stored as a form cut[0] + cut[1]·X1 + cut[2]·X2, so its line has the constant moved
    // across with its sign changed: (-3, 1, 1) is drawn as X1 + X2 = 3.
    const auto segment = canvas.Segment(cut[1].get_d(), cut[2].get_d(), -cut[0].get_d());
    if (!segment) continue;
    svg += "<line class=\"cut-line\" x1=\"" + Num(canvas.X(segment->first.x)) + "\" y1=\"" +
           Num(canvas.Y(segment->first.y)) + "\" x2=\"" + Num(canvas.X(segment->second.x)) + "\" y2=\"" +
           Num(canvas.Y(segment->second.y)) +
           "\" stroke=\"#c03000\" stroke-width=\"1.5\" stroke-dasharray=\"6 3\"/>\n";
  }
  // Integer points, when there are not too many to see.
  if (problem.integer && xmax * ymax <= 900) {
    // Both sides are equal, so the limit of 900 means a side of at most 30 and no more than 31 ·
    // 31 = 961 circles.
    for (int x = 0; x <= static_cast<int>(xmax); ++x) {
      for (int y = 0; y <= static_cast<int>(ymax); ++y) {
        bool feasible = true;
        // The slack absorbs rounding for points exactly on a row's line. Signs need no test, as
        // both loops start at 0.
        for (const Line& line : lines) feasible = feasible && Satisfies(line, {double(x), double(y)}, 1e-9);
        svg += "<circle class=\"integer-point\" cx=\"" + Num(canvas.X(x)) + "\" cy=\"" + Num(canvas.Y(y)) +
               "\" r=\"2\" fill=\"" + (feasible ? "#000" : "#bbb") + "\"/>\n";
      }
    }
  }
  // The objective: its gradient from the origin, and its level line through the answer.
  const double c1 = problem.objective[1].ToDouble(), c2 = problem.objective[2].ToDouble();
  const double length = std::hypot(c1, c2);
  // A zero objective has no direction to point in and no level line, so both are left out.
  if (length > 0) {
    // Scales the arrow to a fifth of the box whatever the coefficients' size: for c = (3, 4) and a
    // side of 12.5 the scale is 2.5 / 5 = 0.5, and the tip is at (1.5, 2).
    const double scale = std::min(xmax, ymax) * 0.2 / length;
    svg += "<line class=\"gradient\" x1=\"" + Num(canvas.X(0)) + "\" y1=\"" + Num(canvas.Y(0)) + "\" x2=\"" +
           Num(canvas.X(c1 * scale)) + "\" y2=\"" + Num(canvas.Y(c2 * scale)) +
           "\" stroke=\"#000\" stroke-width=\"2.5\" marker-end=\"url(#arrow)\"/><text x=\"" +
           Num(canvas.X(c1 * scale) + 4) + "\" y=\"" + Num(canvas.Y(c2 * scale) - 4) +
           "\" font-size=\"12\">c</text>\n";
    if (*view.answer) {
      const std::vector<mpq_class>& x = **view.answer;
      // The right-hand side is c·x at the answer, so the line passes through that point. Values
      // are indexed from 1, as the coefficients are.
      const auto level = canvas.Segment(c1, c2, c1 * x[1].get_d() + c2 * x[2].get_d());
      if (level) {
        svg += "<line class=\"level-line\" x1=\"" + Num(canvas.X(level->first.x)) + "\" y1=\"" +
               Num(canvas.Y(level->first.y)) + "\" x2=\"" + Num(canvas.X(level->second.x)) + "\" y2=\"" +
               Num(canvas.Y(level->second.y)) +
               "\" stroke=\"#000\" stroke-width=\"1\" stroke-dasharray=\"2 3\"/>\n";
      }
    }
  }
  // The points of the tables, joined in order and numbered.
  std::string path;
  for (const auto& [x1, x2] : *view.visited) path += canvas.P({x1.get_d(), x2.get_d()}) + " ";
  svg += "<polyline class=\"visited\" points=\"" + path +
         "\" fill=\"none\" stroke=\"#a000a0\" stroke-width=\"2\"/>\n";
  int number = 0;
  for (const auto& [x1, x2] : *view.visited) {
    const Point p{x1.get_d(), x2.get_d()};
    svg += "<circle class=\"vertex\" cx=\"" + Num(canvas.X(p.x)) + "\" cy=\"" + Num(canvas.Y(p.y)) +
           "\" r=\"4\" fill=\"#a000a0\"/><text x=\"" + Num(canvas.X(p.x) + 6) + "\" y=\"" +
           Num(canvas.Y(p.y) - 6) + "\" font-size=\"12\" fill=\"#a000a0\">" + std::to_string(++number) +
           "</text>\n";
  }
  // The ring's radius of 7 leaves a visited point's dot of radius 4 visible inside it.
  if (*view.answer) {
    const std::vector<mpq_class>& x = **view.answer;
    svg += "<circle class=\"optimum\" cx=\"" + Num(canvas.X(x[1].get_d())) + "\" cy=\"" +
           Num(canvas.Y(x[2].get_d())) + "\" r=\"7\" fill=\"none\" stroke=\"#000\" stroke-width=\"2\"/>\n";
  }
  svg += "</svg>\n<figcaption>";
  svg +=
      "Синие линии — строки задачи (номер в скобках), заштрихована сторона, где строка нарушена; зелёная "
      "область — допустимые решения. Стрелка c — направление роста F, пунктир через отмеченную точку — "
      "линия уровня F в оптимуме. Фиолетовые точки — базисные решения таблиц по порядку.";
  if (!view.cuts->empty()) svg += " Красный пунктир — отсекающие строки.";
  if (problem.integer) svg += " Чёрные точки — допустимые целые точки.";
  if (empty) svg += " <strong>Допустимая область пуста: строки противоречат друг другу.</strong>";
  // Without an answer, a region that is not empty may run on without end, so its outline is
  // checked against the box's far sides.
  if (!empty && !*view.answer) {
    bool touches = false;
    // The vertices of a bounded region are crossings that Extent has measured, so they reach at
    // most 1 / 1.25 = 80% of the side. A point at the far edge was therefore made by the box
    // itself; 0.999 allows for rounding.
    for (const Point& p : region) touches = touches || p.x >= xmax * 0.999 || p.y >= ymax * 0.999;
    if (touches) svg += " <strong>Область не ограничена: она уходит за край рисунка.</strong>";
  }
  return svg + "</figcaption>\n</figure>\n</section>\n";
}
