// The picture of a problem in two variables, drawn in X1 (across) and X2 (up), both to one scale, so that
// the arrow c stands perpendicular to the level lines as it does on paper. Geometry is in doubles: the
// picture only shows what the exact tables computed.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "page/html_text.h"
#include "page/page_markup.h"
#include "page/page_parts.h"
#include "page/plane_geometry.h"

namespace {

using plane::Box;
using plane::ClipBelow;
using plane::FeasibleRegion;
using plane::kMargin;
using plane::Labels;
using plane::Line;
using plane::Num;
using plane::Point;
using plane::Satisfies;
using Canvas = plane::Canvas;

constexpr double kFlattest = 1.0 / 3;  // the window's shorter side is at least this share of the longer

// A tick step of 1, 2 or 5 times a power of ten, for about six ticks over `span`.
double TickStep(double span) {
  const double raw = span / 6;
  const double power = std::pow(10.0, std::floor(std::log10(raw)));
  for (const double m : {1.0, 2.0, 5.0, 10.0}) {
    if (m * power >= raw) return m * power;
  }
  return 10 * power;
}

std::string Label(double v) {
  char text[32];
  std::snprintf(text, sizeof text, "%g", v);
  return text;
}

std::vector<Line> RowLines(const TypedProblem& problem) {
  std::vector<Line> lines;
  for (int i = 1; i <= problem.rows; ++i) {
    const TypedRow& row = problem.row[static_cast<std::size_t>(i)];
    lines.push_back(
        {row.coefficients[1].ToDouble(), row.coefficients[2].ToDouble(), row.free_term.ToDouble(), row.sign});
  }
  return lines;
}

// A square beyond every crossing of the rows and the axes, where a region that has points has some.
double Room(const std::vector<Line>& lines) {
  const Point far = plane::ArrangementExtent(lines);
  return std::max({far.x, far.y, 1.0}) * 4;
}

// The rows of an empty region that leave no point with X ≥ 0: one row alone, else the first pair of rows,
// else all of them together.
std::string ContradictingRows(const std::vector<Line>& lines) {
  const double room = Room(lines);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    if (FeasibleRegion({lines[k]}, room, room).empty()) {
      return "строка (" + std::to_string(k + 1) + ") не выполняется ни в одной точке с X₁, X₂ ≥ 0";
    }
  }
  for (std::size_t p = 0; p < lines.size(); ++p) {
    for (std::size_t q = p + 1; q < lines.size(); ++q) {
      if (FeasibleRegion({lines[p], lines[q]}, room, room).empty()) {
        return "строки (" + std::to_string(p + 1) + ") и (" + std::to_string(q + 1) +
               ") противоречат друг другу: нет точки с X₁, X₂ ≥ 0, где выполнены обе";
      }
    }
  }
  return "строки задачи противоречат друг другу все вместе";
}

// The window: the feasible region, the visited points and the optimum with a margin; a region without
// bound gets the room of every crossing of the rows. Its shorter side is widened to a third of the longer,
// so that a flat region is still seen.
// An empty region gets the room of every row's line, so that the rows that contradict each other are seen
// with the gap between them.
std::pair<double, double> Window(const std::vector<Line>& lines, const PlaneView& view) {
  const Point far = plane::ArrangementExtent(lines);
  const double room = Room(lines);
  Point extent{0, 0};
  bool unbounded = false;
  const std::vector<Point> feasible = FeasibleRegion(lines, room, room);
  for (const Point& p : feasible) {
    extent = {std::max(extent.x, p.x), std::max(extent.y, p.y)};
    unbounded = unbounded || p.x >= room * 0.999 || p.y >= room * 0.999;
  }
  if (feasible.empty()) extent = far;
  // Without a bound, a square of the rows' crossings shows where the region goes.
  if (unbounded) extent = {std::max({far.x, far.y, 1.0}), std::max({far.x, far.y, 1.0})};
  for (const PageReport::VisitedPoint& p : *view.visited)
    extent = {std::max(extent.x, p.x1.get_d()), std::max(extent.y, p.x2.get_d())};
  double xmax = std::max(extent.x, 1e-9) * (unbounded ? 1.5 : 1.2);
  double ymax = std::max(extent.y, 1e-9) * (unbounded ? 1.5 : 1.2);
  const double longer = std::max({xmax, ymax, 1.0});
  xmax = std::max(xmax, longer * kFlattest);
  ymax = std::max(ymax, longer * kFlattest);
  return {xmax, ymax};
}

std::string SvgLine(const Canvas& canvas, Point a, Point b, std::string_view attributes) {
  return "<line x1=\"" + Num(canvas.X(a.x)) + "\" y1=\"" + Num(canvas.Y(a.y)) + "\" x2=\"" +
         Num(canvas.X(b.x)) + "\" y2=\"" + Num(canvas.Y(b.y)) + "\" " + std::string(attributes) + "/>\n";
}

std::string SvgCircle(const Canvas& canvas, Point p, double r, std::string_view attributes) {
  return "<circle cx=\"" + Num(canvas.X(p.x)) + "\" cy=\"" + Num(canvas.Y(p.y)) + "\" r=\"" + Num(r) + "\" " +
         std::string(attributes) + "/>\n";
}

std::string SvgPolygon(const Canvas& canvas, const std::vector<Point>& points, std::string_view attributes) {
  return "<polygon points=\"" + canvas.Polygon(points) + "\" " + std::string(attributes) + "/>\n";
}

// A line of the plane, a·X1 + b·X2 = c, as far as it crosses the window, with its label at its end.
std::string PlaneLine(const Canvas& canvas, Labels& labels, double a, double b, double c,
                      std::string_view attributes, std::string_view label, std::string_view label_colour) {
  const auto segment = canvas.Segment(a, b, c);
  if (!segment) return "";
  std::string svg = SvgLine(canvas, segment->first, segment->second, attributes);
  if (!label.empty()) {
    const Point end = segment->second;
    svg += labels.Place(std::min(canvas.X(end.x) + 3, canvas.X(canvas.xmax_) - 20), canvas.Y(end.y) + 12,
                        "fill=\"" + std::string(label_colour) + "\"", label, 12);
  }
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
  // One step for both axes, as the scale is one.
  const double step = TickStep(std::max(xmax, ymax));
  auto text = [](double x, double y, std::string_view anchor, std::string_view content,
                 std::string_view kind = "") {
    return "<text " + std::string(kind) + "x=\"" + Num(x) + "\" y=\"" + Num(y) +
           "\" stroke=\"none\" text-anchor=\"" + std::string(anchor) + "\">" + std::string(content) +
           "</text>\n";
  };
  for (double t = step; t < xmax * 0.97; t += step) {
    svg += "<line x1=\"" + Num(canvas.X(t)) + "\" y1=\"" + Num(canvas.Y(0)) + "\" x2=\"" + Num(canvas.X(t)) +
           "\" y2=\"" + Num(canvas.Y(0) + 4) + "\"/>\n";
    svg += text(canvas.X(t), canvas.Y(0) + 15, "middle", Label(t));
  }
  for (double t = step; t < ymax * 0.97; t += step) {
    svg += "<line x1=\"" + Num(canvas.X(0)) + "\" y1=\"" + Num(canvas.Y(t)) + "\" x2=\"" +
           Num(canvas.X(0) - 4) + "\" y2=\"" + Num(canvas.Y(t)) + "\"/>\n";
    svg += text(canvas.X(0) - 6, canvas.Y(t) + 4, "end", Label(t));
  }
  svg += text(canvas.X(xmax) - 4, canvas.Y(0) - 6, "end", "X₁", "class=\"axis-name\" ");
  svg += text(canvas.X(0) + 6, canvas.Y(ymax) + 10, "start", "X₂", "class=\"axis-name\" ");
  return svg + "</g>\n";
}

// Each row's wrong side hatched, so that the part left clear is the feasible region; the region itself
// filled without an outline (the rows and axes are its edges, the window's edge is not). A region that is
// a segment or a point is drawn thick; `region` is left empty where no point satisfies every row.
void Region(const Canvas& canvas, const std::vector<Line>& lines, std::string& svg,
            std::vector<Point>& region) {
  const std::vector<Point> box = Box(canvas.xmax_, canvas.ymax_);
  for (const Line& line : lines) {
    std::vector<Point> wrong;
    if (line.sign == RelationSign::kLessEqual) wrong = ClipBelow(box, -line.a, -line.b, -line.c);
    if (line.sign == RelationSign::kGreaterEqual) wrong = ClipBelow(box, line.a, line.b, line.c);
    if (wrong.size() >= 3)
      svg += SvgPolygon(canvas, wrong, "class=\"wrong-side\" fill=\"url(#hatch)\" opacity=\"0.5\"");
  }
  region = FeasibleRegion(lines, canvas.xmax_, canvas.ymax_);
  if (region.empty()) return;
  double area = 0;
  Point low = region.front(), high = region.front();
  for (std::size_t k = 0; k < region.size(); ++k) {
    const Point p = region[k], q = region[(k + 1) % region.size()];
    area += p.x * q.y - q.x * p.y;
    if (p.x < low.x || (p.x == low.x && p.y < low.y)) low = p;
    if (p.x > high.x || (p.x == high.x && p.y > high.y)) high = p;
  }
  const double window_area = canvas.xmax_ * canvas.ymax_;
  if (std::abs(area) / 2 > window_area * 1e-6) {
    svg +=
        SvgPolygon(canvas, region, "class=\"region\" fill=\"#9fd89f\" fill-opacity=\"0.6\" stroke=\"none\"");
  } else if (std::hypot(high.x - low.x, high.y - low.y) > std::max(canvas.xmax_, canvas.ymax_) * 1e-6) {
    svg += SvgLine(canvas, low, high,
                   "class=\"region thin\" stroke=\"#2a9a2a\" stroke-width=\"9\" stroke-opacity=\"0.6\" "
                   "stroke-linecap=\"round\"");
  } else {
    svg += SvgCircle(canvas, low, 9, "class=\"region thin\" fill=\"#2a9a2a\" fill-opacity=\"0.6\"");
  }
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

// The objective's direction from the origin, c for a maximum and −c for a minimum (the way F improves),
// and its level line through the answer. One scale, so the arrow is drawn in the plane's own units.
// Where the level line lies on a row, it is drawn wider and in longer dashes over it, so that it is seen.
std::string Objective(const Canvas& canvas, Labels& labels, const PlaneView& view, bool on_row) {
  const double c1 = view.problem->objective[1].ToDouble(), c2 = view.problem->objective[2].ToDouble();
  if (c1 == 0 && c2 == 0) return "";
  const double sign = view.problem->maximum ? 1 : -1;
  const double length = std::hypot(c1, c2);
  const double reach = 0.25 * std::min(canvas.xmax_, canvas.ymax_);
  // From the origin, or from the window's middle where −c points out of the quadrant.
  Point from{0, 0};
  if (sign * c1 < 0) from.x = canvas.xmax_ / 2;
  if (sign * c2 < 0) from.y = canvas.ymax_ / 2;
  const Point tip{from.x + sign * c1 / length * reach, from.y + sign * c2 / length * reach};
  std::string svg =
      SvgLine(canvas, from, tip,
              "class=\"gradient\" stroke=\"#000\" stroke-width=\"2.5\" marker-end=\"url(#arrow)\"");
  // The label beyond the arrow's head, clear of it.
  const double across = sign * c1 / length, up = sign * c2 / length;
  svg += labels.Place(canvas.X(tip.x) + 10 * across + (across < 0 ? -16 : 4),
                      canvas.Y(tip.y) - 10 * up + (up < 0 ? 12 : -2), "", sign > 0 ? "c" : "−c", 12);
  if (*view.answer) {
    const std::vector<mpq_class>& x = **view.answer;
    svg += PlaneLine(
        canvas, labels, c1, c2, c1 * x[1].get_d() + c2 * x[2].get_d(),
        on_row ? "class=\"level-line\" stroke=\"#000\" stroke-width=\"3.5\" stroke-dasharray=\"8 5\""
               : "class=\"level-line\" stroke=\"#000\" stroke-width=\"1\" stroke-dasharray=\"2 3\"",
        "", "");
  }
  return svg;
}

// Whether a table's point satisfies every row, exactly. The point of a table whose artificial variable is
// still positive does not: it is no vertex of the region.
bool InRegion(const TypedProblem& problem, const PageReport::VisitedPoint& p) {
  for (int i = 1; i <= problem.rows; ++i) {
    const TypedRow& row = problem.row[static_cast<std::size_t>(i)];
    const mpq_class left = row.coefficients[1].exact() * p.x1 + row.coefficients[2].exact() * p.x2;
    if (!Holds(row.sign, left, row.free_term.exact())) return false;
  }
  return true;
}

// The other end of the segment of optima, where the level line through the answer lies along an edge of
// the region: the region's vertex on that line farthest from the answer; `vertex` is false where the
// segment leaves the window (the optima go on without bound). None for an integer problem, whose optimum
// is not the region's.
struct OptimalSegment {
  Point end;
  bool vertex;
};
std::optional<OptimalSegment> SegmentOfOptima(const Canvas& canvas, const std::vector<Point>& region,
                                              const PlaneView& view) {
  if (!*view.answer || view.problem->integer || *view.ray) return std::nullopt;
  const double c1 = view.problem->objective[1].ToDouble(), c2 = view.problem->objective[2].ToDouble();
  const Point optimum{(**view.answer)[1].get_d(), (**view.answer)[2].get_d()};
  const double size = std::max(canvas.xmax_, canvas.ymax_);
  const double level = c1 * optimum.x + c2 * optimum.y;
  std::optional<OptimalSegment> segment;
  double farthest = size * 1e-6;
  for (const Point& p : region) {
    const double distance = std::hypot(p.x - optimum.x, p.y - optimum.y);
    if (std::abs(c1 * p.x + c2 * p.y - level) > 1e-9 * (std::abs(c1) + std::abs(c2)) * size) continue;
    if (distance <= farthest) continue;
    farthest = distance;
    segment = OptimalSegment{p, p.x < canvas.xmax_ * 0.999 && p.y < canvas.ymax_ * 0.999};
  }
  return segment;
}

// The boxes no label may cover, taken before any label is placed: the axes' names, every table's point,
// the optimum's ring and the second optimum's.
void ReserveMarks(const Canvas& canvas, Labels& labels, const PlaneView& view,
                  const std::optional<OptimalSegment>& segment) {
  labels.ReserveText(canvas.X(canvas.xmax_) - 4, canvas.Y(0) - 6, "X₁", 11, true);
  labels.ReserveText(canvas.X(0) + 6, canvas.Y(canvas.ymax_) + 10, "X₂", 11, false);
  for (const PageReport::VisitedPoint& v : *view.visited) {
    labels.ReserveCircle(canvas.X(v.x1.get_d()), canvas.Y(v.x2.get_d()), 5);
  }
  if (*view.answer) {
    labels.ReserveCircle(canvas.X((**view.answer)[1].get_d()), canvas.Y((**view.answer)[2].get_d()), 8);
  }
  if (segment && segment->vertex) labels.ReserveCircle(canvas.X(segment->end.x), canvas.Y(segment->end.y), 8);
}

// The segment of optima drawn thick from the answer to its other end, the second vertex ringed in dashes.
std::string SegmentSvg(const Canvas& canvas, const PlaneView& view, const OptimalSegment& segment) {
  const Point optimum{(**view.answer)[1].get_d(), (**view.answer)[2].get_d()};
  std::string svg =
      SvgLine(canvas, optimum, segment.end,
              "class=\"optimal-segment\" stroke=\"#000\" stroke-width=\"6\" stroke-opacity=\"0.35\" "
              "stroke-linecap=\"round\"");
  if (segment.vertex) {
    svg += SvgCircle(canvas, segment.end, 7,
                     "class=\"second-optimum\" fill=\"none\" stroke=\"#000\" stroke-width=\"2\" "
                     "stroke-dasharray=\"3 2\"");
  }
  return svg;
}

// The basic solutions of the tables, joined in the tables' order, each point labelled by its tables; a
// point outside the region hollow.
std::string Visited(const Canvas& canvas, Labels& labels, const PlaneView& view) {
  std::vector<std::pair<int, Point>> path;
  for (const PageReport::VisitedPoint& p : *view.visited) {
    for (const int table : p.tables) path.emplace_back(table, Point{p.x1.get_d(), p.x2.get_d()});
  }
  std::sort(path.begin(), path.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  std::string points;
  for (const auto& [table, p] : path) points += canvas.P(p) + " ";
  std::string svg = "<polyline class=\"visited\" points=\"" + points +
                    "\" fill=\"none\" stroke=\"#a000a0\" stroke-width=\"2\"/>\n";
  for (const PageReport::VisitedPoint& v : *view.visited) {
    const Point p{v.x1.get_d(), v.x2.get_d()};
    std::string tables;
    for (const int table : v.tables) tables += (tables.empty() ? "" : ",") + std::to_string(table);
    svg += SvgCircle(canvas, p, 4,
                     (InRegion(*view.problem, v)
                          ? "class=\"vertex\" fill=\"#a000a0\" data-tables=\""
                          : "class=\"vertex outside\" fill=\"#fff\" stroke=\"#a000a0\" stroke-width=\"1.5\" "
                            "data-tables=\"") +
                         tables + "\"");
    svg +=
        labels.Place(canvas.X(p.x) + 6, canvas.Y(p.y) - 6, "fill=\"#a000a0\" data-tables=\"" + tables + "\"",
                     "т." + tables, 12, "label vertex-label");
  }
  return svg;
}

// The ray of an unbounded problem, from its point to the window's edge.
std::string RaySvg(const Canvas& canvas, Labels& labels, const PageReport::Ray& ray) {
  const Point from{ray.point[1].get_d(), ray.point[2].get_d()};
  const Point d{ray.direction[1].get_d(), ray.direction[2].get_d()};
  double t = 1e300;
  if (d.x > 0) t = std::min(t, (canvas.xmax_ - from.x) / d.x);
  if (d.y > 0) t = std::min(t, (canvas.ymax_ - from.y) / d.y);
  if (!(t < 1e300) || t <= 0) return "";
  const Point to{from.x + t * d.x * 0.97, from.y + t * d.y * 0.97};
  return SvgLine(canvas, from, to,
                 "class=\"ray\" stroke=\"#d06000\" stroke-width=\"3\" marker-end=\"url(#arrow)\"") +
         labels.Place(canvas.X(to.x) - 60, canvas.Y(to.y) + 16, "fill=\"#d06000\"",
                      ray.rate > 0 ? "F → +∞" : "F → −∞", 12);
}

// The picture's words: what each colour and line is, and what the region shows.
std::string Caption(const Canvas& canvas, const PlaneView& view, const std::vector<Line>& lines,
                    const std::vector<Point>& region, const std::optional<OptimalSegment>& segment) {
  const TypedProblem& problem = *view.problem;
  std::string text =
      "Обе оси в одном масштабе. Синие линии — строки задачи (номер в скобках), заштрихована сторона, где "
      "строка нарушена";
  text += region.empty() ? ". " : "; зелёная область — допустимые решения. ";
  text += problem.maximum ? "Стрелка c — направление роста F"
                          : "Стрелка −c — направление убывания F (задача на минимум)";
  text += *view.answer
              ? ", она перпендикулярна линиям уровня F; пунктир через обведённую точку — линия уровня F "
                "в оптимуме."
              : ", она перпендикулярна линиям уровня F.";
  if (segment) {
    text += segment->vertex
                ? " Оптимум не единственный: линия уровня лежит на стороне области (штрихи поверх строки), и "
                  "оптимален весь отрезок (серая полоса) от обведённой точки до второй оптимальной вершины, "
                  "обведённой штрихами."
                : " Оптимум не единственный: линия уровня лежит на стороне области (штрихи поверх строки), и "
                  "оптимален весь её луч (серая полоса), уходящий за край рисунка.";
  }
  text += " Фиолетовые точки — базисные решения таблиц по порядку (т. 2 — решение таблицы 2).";
  if (std::any_of(view.visited->begin(), view.visited->end(),
                  [&](const PageReport::VisitedPoint& v) { return !InRegion(problem, v); })) {
    text +=
        " Полые точки — решения таблиц, где искусственная переменная ещё положительна: они вне "
        "допустимой области и не её вершины.";
  }
  if (!view.cuts->empty()) text += " Красный пунктир — отсекающие строки с номерами отсечений.";
  if (view.branches != nullptr && !view.branches->empty()) {
    text += " Оранжевый пунктир — границы ветвей метода ветвей и границ.";
  }
  if (problem.integer) text += " Чёрные точки — допустимые целые точки.";
  if (*view.ray) text += " Оранжевый луч — направление, вдоль которого F неограниченно растёт.";
  if (region.empty()) {
    text += " <strong>Допустимая область пуста: " + ContradictingRows(lines) +
            ". Поэтому нет ни оптимума, ни линии уровня через него.</strong>";
  } else if (!*view.answer && !*view.ray && std::any_of(region.begin(), region.end(), [&](const Point& p) {
               return p.x >= canvas.xmax_ * 0.999 || p.y >= canvas.ymax_ * 0.999;
             })) {
    text += " <strong>Область не ограничена: она уходит за край рисунка.</strong>";
  }
  return text;
}

}  // namespace

std::string PictureSection(const PlaneView& view) {
  const TypedProblem& problem = *view.problem;
  const std::vector<Line> lines = RowLines(problem);
  const auto [xmax, ymax] = Window(lines, view);
  const Canvas canvas(xmax, ymax);
  Labels labels;
  const std::string width = Num(canvas.width() + kMargin * 1.5);
  const std::string height = Num(canvas.height() + kMargin * 1.5);
  std::string svg =
      "<section class=\"picture\" id=\"picture\"><h2>Графическое решение</h2>\n<figure>\n"
      "<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 " +
      width + " " + height + "\" width=\"" + width + "\" height=\"" + height +
      "\" role=\"img\" aria-label=\"Плоскость X1, X2\">\n" + kDefinitions;
  std::vector<Point> region;
  Region(canvas, lines, svg, region);
  const std::optional<OptimalSegment> segment = SegmentOfOptima(canvas, region, view);
  ReserveMarks(canvas, labels, view, segment);
  svg += Axes(canvas);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    svg += PlaneLine(canvas, labels, lines[k].a, lines[k].b, lines[k].c,
                     std::string("class=\"row-line\" stroke=\"#1f4fa0\" stroke-width=\"") +
                         (lines[k].sign == RelationSign::kEqual ? "3" : "1.5") + "\"",
                     "(" + std::to_string(k + 1) + ")", "#1f4fa0");
  }
  for (std::size_t k = 0; k < view.cuts->size(); ++k) {
    const PageReport::TypedForm& cut = (*view.cuts)[k];
    svg += PlaneLine(canvas, labels, cut[1].get_d(), cut[2].get_d(), -cut[0].get_d(),
                     "class=\"cut-line\" stroke=\"#c03000\" stroke-width=\"1.5\" stroke-dasharray=\"6 3\"",
                     "отс. " + std::to_string(k + 1), "#c03000");
  }
  if (view.branches != nullptr) {
    for (const PageReport::TypedForm& bound : *view.branches) {
      svg += PlaneLine(canvas, labels, bound[1].get_d(), bound[2].get_d(), -bound[0].get_d(),
                       "class=\"branch-line\" stroke=\"#e08000\" stroke-width=\"1.5\" "
                       "stroke-dasharray=\"2 2\"",
                       "", "#e08000");
    }
  }
  // Integer points, when there are not too many to see.
  if (problem.integer && xmax * ymax <= 900) svg += IntegerPoints(canvas, lines);
  if (segment) svg += SegmentSvg(canvas, view, *segment);
  svg += Objective(canvas, labels, view, segment.has_value());
  if (*view.ray) svg += RaySvg(canvas, labels, **view.ray);
  svg += Visited(canvas, labels, view);
  if (*view.answer) {
    const std::vector<mpq_class>& x = **view.answer;
    svg += SvgCircle(canvas, {x[1].get_d(), x[2].get_d()}, 7,
                     "class=\"optimum\" fill=\"none\" stroke=\"#000\" stroke-width=\"2\"");
  }
  return svg + "</svg>\n<figcaption>" + Caption(canvas, view, lines, region, segment) +
         "</figcaption>\n</figure>\n</section>\n";
}
