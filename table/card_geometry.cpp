/*
 * Computes where cards lie and how they move, from constant tables and without keeping state. A
 * seat selects hand and pile positions, a layout selects a column grid, and a Flight interpolates
 * between two such placements.
 */
#include "table/card_geometry.h"

#include <algorithm>

namespace velmora::table {

namespace {

struct SeatGeometry {
  double hand_x, hand_dx, hand_y, hand_dy, hand_rotation;
  Placement pile;
};

// Seats 1 (bottom), 2 (right), 3 (top), 4 (left).
constexpr SeatGeometry kSeats[4] = {
    {178, 90, 585, 0, 0, {450, 660, 0, kCardScale}},
    {420, 0, 410, -60, -90, {496, 200, -90, kCardScale}},
    {260, -60, 120, 0, 180, {50, 40, 180, kCardScale}},
    {113, 0, 260, 60, 90, {37, 472, 90, kCardScale}},
};

const SeatGeometry& seat_geometry(int seat) {
  // Zero, negative and large seats all fall to the last entry, so the index stays in range.
  return kSeats[(seat >= 1 && seat <= 3) ? seat - 1 : 3];
}

struct LayoutGeometry {
  int columns;
  double x0, dx, y0, dy, scale;
};

// Entries follow the order of TableLayout, whose value is the index; the two must change together.
constexpr LayoutGeometry kLayouts[3] = {
    {2, 201, 130, 150, 130, kCardScale},
    {3, 164, 104, 150, 130, kCardScale},
    {4, 150, 75, 150, 90, kSmallTableScale},
};

double lerp(double a, double b, int step) { return a + (b - a) * step / kFlightSteps; }

}  // namespace

Placement draw_pile() { return {476, 20, 0, kCardScale}; }

Placement hand_slot(int seat, int k) {
  const SeatGeometry& g = seat_geometry(seat);
  return {g.hand_x + g.hand_dx * k, g.hand_y + g.hand_dy * k, g.hand_rotation, kCardScale};
}

Placement pile_place(int seat) { return seat_geometry(seat).pile; }

Placement table_slot(TableLayout layout, int k) {
  const LayoutGeometry& g = kLayouts[static_cast<int>(layout)];
  // Slots fill row by row: k = 5 in three columns is column 2, row 1, so x = 372 and y = 280.
  return {g.x0 + g.dx * (k % g.columns), g.y0 + g.dy * (k / g.columns), 0, g.scale};
}

// Six cards still get two columns here, but three in layout_for_relayout.
TableLayout layout_for_played(int n) {
  if (n <= 6) return TableLayout::two_columns;
  if (n <= 9) return TableLayout::three_columns;
  return TableLayout::four_columns;
}

TableLayout layout_for_relayout(int m) {
  if (m <= 5) return TableLayout::two_columns;
  if (m <= 8) return TableLayout::three_columns;
  return TableLayout::four_columns;
}

Placement Flight::at(int step) const {
  step = std::clamp(step, 0, kFlightSteps);
  // Returning the end itself keeps rounding in lerp out of the final position.
  if (step == kFlightSteps) return to_;
  return {lerp(from_.x, to_.x, step), lerp(from_.y, to_.y, step),
          lerp(from_.rotation, to_.rotation, step), lerp(from_.scale, to_.scale, step)};
}

Placement Flight::increment() const {
  return {(to_.x - from_.x) / kFlightSteps, (to_.y - from_.y) / kFlightSteps,
          (to_.rotation - from_.rotation) / kFlightSteps, (to_.scale - from_.scale) / kFlightSteps};
}

// From s = 0.8, frame 3 gives 0.32, frame 5 gives 0, frame 8 gives 0.48 and frame 10 is back at
// 0.8, up to rounding.
double flip_scale(double s, int frames) {
  frames = std::clamp(frames, 0, kFlipFrames);
  const int shrinking = std::min(frames, 5);
  const int growing = frames - shrinking;
  return s - 0.2 * s * shrinking + 0.2 * s * growing;
}

}  // namespace velmora::table
