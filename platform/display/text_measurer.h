#pragma once
// Measures text for layout (line breaks, heights). The SDL backend measures
// with the real font; without one, an estimate from the font size is used.
#include <string>
#include <string_view>
#include <vector>

#include "platform/display/text_style.h"

namespace velmora::platform {

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Width of one line of text in stage units.
  virtual double line_width(std::string_view text, const TextStyle& style) const = 0;
  virtual double line_height(const TextStyle& style) const { return style.size * 1.2; }
};

// Average glyph widths of a sans-serif face; no font needed.
class EstimatedTextMeasurer : public TextMeasurer {
 public:
  double line_width(std::string_view text, const TextStyle& style) const override;
};

// Breaks text into lines no wider than wrap_width (0: only at newlines).
std::vector<std::string> break_lines(std::string_view text, const TextStyle& style, double wrap_width,
                                     const TextMeasurer& measurer);

}  // namespace velmora::platform
