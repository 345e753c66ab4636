#pragma once
// The app's typeface (DejaVu Sans, regular and bold, found through fontconfig)
// opened at the pixel sizes asked for. Also measures text for layout, in stage
// units, from a large reference size so layout does not depend on the output scale.
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "platform/display/text_measurer.h"
#include "platform/sdl/sdl_handles.h"

namespace velmora::platform::sdl {

class FontSet : public TextMeasurer {
 public:
  FontSet();
  bool ok() const { return !regular_file_.empty(); }
  // Null when the font cannot be opened.
  TTF_Font* font(int pixel_size, bool bold);

  double line_width(std::string_view text, const TextStyle& style) const override;
  double line_height(const TextStyle& style) const override;

 private:
  TTF_Font* reference(bool bold) const;
  std::string regular_file_;
  std::string bold_file_;
  std::map<std::pair<int, bool>, FontPtr> fonts_;
  mutable std::map<bool, FontPtr> reference_;
};

}  // namespace velmora::platform::sdl
