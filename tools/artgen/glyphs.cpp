/*
 * Turns a card number into SVG strokes by splitting its decimal text into digits and looking each
 * one up in a fixed table of paths and widths. Layout happens in glyph units, 16 to the digit
 * height, and one outer group then scales and moves the result onto the card. Measuring and
 * drawing share the same width sum, so they agree on the space a number takes.
 */
#include "tools/artgen/glyphs.h"

#include <string>

#include "tools/artgen/svg.h"

namespace artgen {
namespace {

struct Digit {
  const char* path;
  double width;
};

// The character is used directly as a table index, so it must be '0' to '9'; a minus sign would
// read outside the table.
const Digit& digit(char d) {
  static const Digit digits[10] = {
      {"M5,0C8.2,0 10,3.2 10,8C10,12.8 8.2,16 5,16C1.8,16 0,12.8 0,8C0,3.2 1.8,0 5,0Z", 10},
      {"M0.4,3.6L4.6,0.4V16", 5.4},
      {"M0.6,3.8C1.1,1.3 2.9,0 5.1,0C7.8,0 9.6,1.8 9.6,4.3C9.6,7.1 7.3,8.9 4.9,11L0.4,15.8H10", 10},
      {"M0.8,0.4H9.2L4.6,6.3C7.8,6.2 10,8.3 10,11.1C10,14 7.8,16 4.9,16C2.8,16 1.2,15.1 0.2,13.6",
       10},
      {"M7.4,16V0.4L0.2,11H10", 10},
      {"M9,0.4H2.2L1.2,7.2C2.2,6.4 3.6,6 5,6C8,6 10,8.1 10,11C10,14 7.8,16 4.9,16"
       "C2.8,16 1.2,15.1 0.2,13.6",
       10},
      {"M8.8,1.4C7.9,0.5 6.6,0 5.3,0C2.1,0 0,3.4 0,8.6C0,13.4 2,16 5,16C8,16 10,13.9 10,11.1"
       "C10,8.3 8,6.3 5.2,6.3C3,6.3 1.1,7.5 0.2,9.6",
       10},
      {"M0,0.4H10L3.8,16", 10},
      {"M5,7.4C2.4,7.4 0.8,5.9 0.8,3.8C0.8,1.6 2.6,0 5,0C7.4,0 9.2,1.6 9.2,3.8C9.2,5.9 7.6,7.4 5,7.4"
       "C2,7.4 0,9.2 0,11.6C0,14.2 2.2,16 5,16C7.8,16 10,14.2 10,11.6C10,9.2 8,7.4 5,7.4Z",
       10},
      {"M9.8,6.4C8.9,8.5 7,9.7 4.8,9.7C2,9.7 0,7.7 0,4.9C0,2.1 2,0 5,0C8,0 10,2.6 10,7.4"
       "C10,12.6 7.9,16 4.7,16C3.4,16 2.1,15.5 1.2,14.6",
       10},
  };
  return digits[d - '0'];
}

constexpr double kGap = 2.6;  // between two digits, in glyph units

double glyphWidth(const std::string& text) {
  double w = 0;
  for (char d : text) w += digit(d).width;
  // Gaps fall only between digits: "10" gives 5.4 + 10 + 2.6 = 18.
  return w + kGap * (text.size() - 1);
}

}  // namespace

double numberWidth(int printed, const NumberLook& look) {
  return glyphWidth(std::to_string(printed)) * look.height / 16;
}

std::string numberGlyphs(int printed, double x, double y, const NumberLook& look) {
  std::string text = std::to_string(printed);
  double scale = look.height / 16;
  // Starting half the width to the left centres the number on x: "10" runs from -9 to 9, with its
  // 0 starting at -1.
  double cursor = -glyphWidth(text) / 2;
  std::string d;
  for (char c : text) {
    d += group(place(cursor, 0), fmt("<path d=\"%s\"/>", digit(c).path));
    cursor += digit(c).width + kGap;
  }
  // The outer group's scale also multiplies the stroke, so dividing by it first keeps the line at
  // the requested width on the card.
  std::string attrs = fmt(
      "<g fill=\"none\" stroke=\"%s\" stroke-width=\"%.3g\" stroke-linecap=\"round\" "
      "stroke-linejoin=\"round\">",
      look.color.c_str(), look.strokeWidth / scale);
  return group(place(x, y, 0, scale), attrs + d + "</g>");
}

}  // namespace artgen
