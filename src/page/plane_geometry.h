#pragma once

// The plane of the picture of two variables: its lines and regions in doubles, the window drawn to one scale
// in SVG units, and the boxes of what is written on it, so that no label covers another.

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/typed_problem.h"

namespace plane {

struct Point {
  double x, y;
};

// a·X1 + b·X2 (sign) c.
struct Line {
  double a, b, c;
  RelationSign sign;
};

constexpr double kLongSide = 440;  // the drawing's longer side, in SVG units
constexpr double kMargin = 40;     // room for the axes' numbers

bool Satisfies(const Line& line, Point p, double tolerance);
// The polygon cut to the side a·x + b·y <= c (Sutherland–Hodgman).
std::vector<Point> ClipBelow(const std::vector<Point>& polygon, double a, double b, double c);
std::vector<Point> Box(double xmax, double ymax);
std::vector<Point> FeasibleRegion(const std::vector<Line>& lines, double xmax, double ymax);
// The farthest vertex of the arrangement of the rows and the axes in the first quadrant, across and up.
Point ArrangementExtent(const std::vector<Line>& lines);

// As "%.2f" writes it, without printf's parsing of a format for each of the picture's many numbers.
std::string Num(double v);

// The window [0, xmax] × [0, ymax] drawn to one scale, units per SVG unit the same across and up.
class Canvas {
 public:
  Canvas(double xmax, double ymax) : xmax_(xmax), ymax_(ymax), scale_(kLongSide / std::max(xmax, ymax)) {}
  double X(double x) const { return kMargin + x * scale_; }
  double Y(double y) const { return kMargin / 2 + height() - y * scale_; }
  double width() const { return xmax_ * scale_; }
  double height() const { return ymax_ * scale_; }
  std::string P(Point p) const { return Num(X(p.x)) + "," + Num(Y(p.y)); }
  std::string Polygon(const std::vector<Point>& points) const {
    std::string text;
    for (const Point& p : points) text += P(p) + " ";
    return text;
  }
  // The segment of a·x + b·y = c inside the window, if any.
  std::optional<std::pair<Point, Point>> Segment(double a, double b, double c) const {
    const std::vector<Point> box = Box(xmax_, ymax_);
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

 private:
  double scale_;
};

// The boxes of what is written on the picture so far, in SVG units: a new label moves until it meets none
// of them. Markers and the axes' names are reserved first, so that a label keeps clear of them too.
class Labels {
 public:
  // The label's text at (x, y), its baseline's start, moved where it would cover another: down and up in
  // steps of its height, then also aside in steps of half its width, the nearest free place first, so that
  // even a crowd of close points keeps each label clear of the others.
  std::string Place(double x, double y, std::string_view attributes, std::string_view text, double size,
                    std::string_view kind = "label");
  // A box of the picture no label may cover: a marker, an axis's name.
  void Reserve(double x, double y, double w, double h) { boxes_.push_back({x, y, w, h}); }
  void ReserveCircle(double cx, double cy, double r) { Reserve(cx - r, cy - r, 2 * r, 2 * r); }
  // A text no label may cover, its baseline starting at (x, y), or ending there where `from_end`.
  void ReserveText(double x, double y, std::string_view text, double size, bool from_end);
  // The width and height of a text of `size`, as Place measures it: from its ascent to the depth of its
  // letters below the baseline (kDescent of the size).
  static std::pair<double, double> Extent(std::string_view text, double size);
  static constexpr double kDescent = 0.3;

 private:
  struct Rect {
    double x, y, w, h;
  };
  bool Overlaps(double x, double y, double w, double h) const;
  std::vector<Rect> boxes_;
};

}  // namespace plane
