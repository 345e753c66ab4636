#pragma once
// Points, rectangles and 2D affine transforms in stage units (y grows downwards,
// so a positive rotation turns clockwise on screen).
#include <cmath>

namespace velmora::platform {

struct Point {
  double x = 0;
  double y = 0;
};

struct Rect {
  double x = 0;
  double y = 0;
  double width = 0;
  double height = 0;
  bool contains(Point p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  Rect united(const Rect& o) const;
};

// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  static Affine translation(double x, double y) { return {1, 0, 0, 1, x, y}; }
  static Affine scaling(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Affine rotation_degrees(double degrees);
  // Translate, then rotate, then scale: how an object sits in its parent.
  static Affine placement(double x, double y, double rotation_degrees, double sx, double sy);

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this after `inner`: (this * inner)(p) = this(inner(p)).
  Affine operator*(const Affine& inner) const;
  double determinant() const { return a * d - b * c; }
  bool invertible() const { return std::abs(determinant()) > 1e-12; }
  Affine inverse() const;
  // Axis-aligned box around the transformed rectangle.
  Rect map_bounds(const Rect& r) const;
};

}  // namespace velmora::platform
