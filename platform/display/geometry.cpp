/*
 * Holds the matrix arithmetic behind placement, bounds and hit tests. placement() builds an
 * object's matrix, the product chains matrices from parent to child, and inverse() leads a point
 * back the other way. Boxes stay upright throughout, so mapping one may enlarge it.
 */
#include "platform/display/geometry.h"

#include <algorithm>
#include <numbers>

namespace velmora::platform {

Rect Rect::united(const Rect& o) const {
  double left = std::min(x, o.x), top = std::min(y, o.y);
  double right = std::max(x + width, o.x + o.width), bottom = std::max(y + height, o.y + o.height);
  return {left, top, right - left, bottom - top};
}

Affine Affine::rotation_degrees(double degrees) {
  double r = degrees * std::numbers::pi / 180.0;
  double c = std::cos(r), s = std::sin(r);
  return {c, s, -s, c, 0, 0};
}

Affine Affine::placement(double x, double y, double rotation, double sx, double sy) {
  Affine m = rotation == 0 ? Affine{} : rotation_degrees(rotation);
  // Scaling whole columns stretches along the object's own axes: at 90 degrees, an x scale of 2
  // stretches it vertically on screen.
  m.a *= sx;
  m.b *= sx;
  m.c *= sy;
  m.d *= sy;
  m.tx = x;
  m.ty = y;
  return m;
}

Affine Affine::operator*(const Affine& o) const {
  return {a * o.a + c * o.b,       b * o.a + d * o.b,       a * o.c + c * o.d,
          b * o.c + d * o.d,       a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
}

Affine Affine::inverse() const {
  // Callers must check invertible() first, since everything below divides by this.
  double det = determinant();
  Affine r{d / det, -b / det, -c / det, a / det, 0, 0};
  // Uses the part already inverted: scale 2 with tx 10 gives -5.
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Rect Affine::map_bounds(const Rect& r) const {
  // After a turn any corner can be the outermost, so all four are mapped.
  Point corners[4] = {apply({r.x, r.y}), apply({r.x + r.width, r.y}), apply({r.x, r.y + r.height}),
                      apply({r.x + r.width, r.y + r.height})};
  double left = corners[0].x, right = corners[0].x, top = corners[0].y, bottom = corners[0].y;
  for (const Point& p : corners) {
    left = std::min(left, p.x);
    right = std::max(right, p.x);
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  return {left, top, right - left, bottom - top};
}

}  // namespace velmora::platform
