#pragma once
// Where the red border round a selected card goes. Two shapes: the card's own
// box (x - width / 2, y, width, height) or a fixed box from
// (x - width / 2 + 1.6, y) the size of a card at 0.8 (80 x 118.4), so it
// reaches the bottom edge of such a card. Which one depends on who marks the card and the
// deck style. Borders are 6 units wide, red, fully opaque.
#include "platform/display/color.h"
#include "platform/display/geometry.h"

namespace velmora::table {

enum class BorderUse {
  touched,   // a card the human touches
  landed,    // the human's card after it lands on the table
  marked,    // a computer's capture, an opening escoba, a computer's claim
  claimed,   // the cards of the human's claim
};

inline constexpr double kBorderWidth = 6;
inline constexpr double kFixedBorderWidth = 80;
inline constexpr double kFixedBorderHeight = 118.4;
inline constexpr platform::Color kBorderColor = platform::Color::rgb(0xff0000);

// True when the border follows the card's own size.
constexpr bool uses_card_box(BorderUse use, int tipobar) {
  if (use == BorderUse::touched) return tipobar == 1 || tipobar == 2;
  return tipobar == 2;
}

// The border box for a card at (x, y) of the given on-screen size.
platform::Rect border_box(BorderUse use, int tipobar, double x, double y, double width, double height);

}  // namespace velmora::table
