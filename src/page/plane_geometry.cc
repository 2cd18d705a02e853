// The plane of the picture of two variables: its geometry in doubles and the boxes of its labels.

#include "page/plane_geometry.h"

#include <cmath>

#include "page/html_text.h"

namespace plane {

namespace {

// An equality row takes both cuts, and since ClipBelow keeps points lying on the line, what
// remains is the flat piece of the polygon along it. A ≥ row is cut as its negation.
std::vector<Point> Clip(std::vector<Point> polygon, const Line& line) {
  if (line.sign != RelationSign::kGreaterEqual) polygon = ClipBelow(polygon, line.a, line.b, line.c);
  if (line.sign != RelationSign::kLessEqual) polygon = ClipBelow(polygon, -line.a, -line.b, -line.c);
  return polygon;
}

// Counts UTF-8 code points by skipping continuation bytes (10xxxxxx), so "т.2" counts as 3
// although it takes 4 bytes.
std::size_t Characters(std::string_view text) {
  std::size_t count = 0;
  for (const char c : text) count += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return count;
}

}  // namespace

// The tolerance is in units of the row's left side, not a distance in the plane.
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

std::vector<Point> ClipBelow(const std::vector<Point>& polygon, double a, double b, double c) {
  std::vector<Point> out;
  for (std::size_t k = 0; k < polygon.size(); ++k) {
    const Point p = polygon[k];
    const Point q = polygon[(k + 1) % polygon.size()];
    const double fp = a * p.x + b * p.y - c;
    const double fq = a * q.x + b * q.y - c;
    // A vertex exactly on the line is kept here, and the strict signs below add no crossing for
    // it, so it isn't doubled.
    if (fp <= 0) out.push_back(p);
    if ((fp < 0 && fq > 0) || (fp > 0 && fq < 0)) {
      // The signs are strictly opposite, so the divisor is never zero: fp = -2 and fq = 6 give t =
      // 0.25.
      const double t = fp / (fp - fq);
      out.push_back({p.x + t * (q.x - p.x), p.y + t * (q.y - p.y)});
    }
  }
  return out;
}

std::vector<Point> Box(double xmax, double ymax) {
  return {{0, 0}, {xmax, 0}, {xmax, ymax}, {0, ymax}};
}

std::vector<Point> FeasibleRegion(const std::vector<Line>& lines, double xmax, double ymax) {
  // Starting from the window imposes X ≥ 0 and closes an unbounded region along the window's far
  // edges, which callers test for.
  std::vector<Point> region = Box(xmax, ymax);
  for (const Line& line : lines) region = Clip(region, line);
  return region;
}

Point ArrangementExtent(const std::vector<Line>& lines) {
  std::vector<Line> all = lines;
  all.push_back({1, 0, 0, RelationSign::kEqual});
  all.push_back({0, 1, 0, RelationSign::kEqual});
  Point far{0, 0};
  for (std::size_t p = 0; p < all.size(); ++p) {
    for (std::size_t q = p + 1; q < all.size(); ++q) {
      const double det = all[p].a * all[q].b - all[q].a * all[p].b;
      // Parallel or coinciding lines have no single crossing to divide out.
      if (std::abs(det) < 1e-12) continue;
      const double x = (all[p].c * all[q].b - all[q].c * all[p].b) / det;
      const double y = (all[p].a * all[q].c - all[q].a * all[p].c) / det;
      if (x < -1e-9 || y < -1e-9 || !std::isfinite(x) || !std::isfinite(y)) continue;
      // Each coordinate has its own maximum, so crossings (4, 0) and (0, 3) give (4, 3), which
      // need not be a crossing itself.
      far = {std::max(far.x, x), std::max(far.y, y)};
    }
  }
  return far;
}

std::string Num(double v) {
  return FixedTwoDecimals(v);
}

std::pair<double, double> Labels::Extent(std::string_view text, double size) {
  return {size * 0.72 * static_cast<double>(Characters(text)) + 2, size * (1 + kDescent) + 2};
}

std::string Labels::Place(double x, double y, std::string_view attributes, std::string_view text, double size,
                          std::string_view kind) {
  const auto [width, height] = Extent(text, size);
  const double x0 = x, y0 = y;
  // The box's top is derived from the baseline y. After 40 rings the last place tried is kept, so
  // the search ends even on a crowded picture.
  for (int ring = 1; ring <= 40 && Overlaps(x, y - height + size * kDescent, width, height); ++ring) {
    bool placed = false;
    // Rings 1 to 3 move only vertically; sideways steps start at ring 4.
    for (int aside = 0; aside <= ring / 4 && !placed; ++aside) {
      for (const double side : {1.0, -1.0}) {
        for (const double way : {1.0, -1.0}) {
          x = x0 + side * aside * (width / 2 + 1);
          y = y0 + way * ring * (height + 1);
          if (!Overlaps(x, y - height + size * kDescent, width, height)) {
            placed = true;
            break;
          }
        }
        if (placed) break;
      }
    }
  }
  // The final box is recorded, so the order of calls decides which label moves.
  boxes_.push_back({x, y - height + size * kDescent, width, height});
  return "<text class=\"" + std::string(kind) + "\" x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" font-size=\"" +
         Num(size) + "\" " + std::string(attributes) + ">" + std::string(text) + "</text>\n";
}

void Labels::ReserveText(double x, double y, std::string_view text, double size, bool from_end) {
  const auto [width, height] = Extent(text, size);
  Reserve(from_end ? x - width : x, y - height + size * kDescent, width, height);
}

bool Labels::Overlaps(double x, double y, double w, double h) const {
  for (const Rect& r : boxes_) {
    // Strict comparisons let boxes touch along an edge.
    if (x < r.x + r.w && r.x < x + w && y < r.y + r.h && r.y < y + h) return true;
  }
  return false;
}

}  // namespace plane
