#pragma once
// The one geometry of the portrait table (500 x 700 stage units) that every
// card flight shares: hand slots, piles, the draw pile, the three table
// layouts and the 20-step flights between two placements. A card's position
// is the middle of its top edge; rotation is in degrees, clockwise positive.
// Pure functions: no display, no timers.

namespace velmora::table {

// Where and how a card lies: position, rotation, one scale for both axes.
struct Placement {
  double x = 0;
  double y = 0;
  double rotation = 0;
  double scale = 0.8;
  friend bool operator==(const Placement&, const Placement&) = default;
};

// Scale of hand cards, pile cards and the draw pile.
inline constexpr double kCardScale = 0.8;
// Scale of table cards in the 4-column layout.
inline constexpr double kSmallTableScale = 0.6;
// Steps of every flight: 20 ticks.
inline constexpr int kFlightSteps = 20;

// The draw pile every dealt card starts from.
Placement draw_pile();
// Slot k (0, 1, 2) of the hand of seat 1..4; other seat values mean seat 4.
Placement hand_slot(int seat, int k);
// The captured pile of seat 1..4; other seat values mean seat 4.
Placement pile_place(int seat);

enum class TableLayout { two_columns, three_columns, four_columns };

// Slot k (0-based, in table order) of a layout.
Placement table_slot(TableLayout layout, int k);
// The layout a played card lands in when the table then holds n cards.
TableLayout layout_for_played(int n);
// The layout a table of m cards is laid out again in.
TableLayout layout_for_relayout(int m);
// The four opening cards always land in two columns.
inline constexpr TableLayout kOpeningLayout = TableLayout::two_columns;

// A straight flight in 20 equal steps from one placement to another. Each
// step is computed from the start, so step 20 lands exactly on the end.
class Flight {
 public:
  Flight() = default;
  Flight(Placement from, Placement to) : from_(from), to_(to) {}
  // Placement after `step` steps (0 = start, 20 = end; clamped).
  Placement at(int step) const;
  // The per-step increments (end - start) / 20.
  Placement increment() const;
  const Placement& from() const { return from_; }
  const Placement& to() const { return to_; }

 private:
  Placement from_;
  Placement to_;
};

// The flip between back and face, paced by displayed frames: 10 frames, the
// width shrinking by a fifth of the start scale for 5 frames, then growing.
inline constexpr int kFlipFrames = 10;
// Horizontal scale after `frames` frames of a flip that began at width s.
double flip_scale(double s, int frames);
// True on the frame at which the picture changes (the card is edge-on).
inline constexpr bool flip_switches_picture(int frames) { return frames == 5; }

// Pictures of a card by deck style 0..2: face n + 50 * style, back 41 + 50 * style.
inline constexpr int face_picture(int number, int style) { return number + 50 * style; }
inline constexpr int back_picture(int style) { return 41 + 50 * style; }
// Pile cards always end showing the back of style 0.
inline constexpr int kPileBackPicture = 41;

}  // namespace velmora::table
