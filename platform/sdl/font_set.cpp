/*
 * Opens fonts on demand and measures text with them. The constructor looks up the two files;
 * drawing fonts are then cached by pixel size and weight, and measuring uses a separate font per
 * weight at one fixed size, scaled to the style. The returned pointers stay owned by the maps.
 */
#include "platform/sdl/font_set.h"

#include <algorithm>
#include <iostream>
#include <string>
#include <vector>

#include "platform/sdl/font_locator.h"

namespace velmora::platform::sdl {

namespace {
constexpr int kReferenceSize = 100;
constexpr int kMaxPixelSize = 1000;
}  // namespace

FontSet::FontSet() {
  std::vector<std::string> files = locate_fonts({"DejaVu Sans", "DejaVu Sans:bold"});
  regular_file_ = files[0];
  bold_file_ = files[1];
  // Without a bold file, bold text is drawn and measured with the regular one.
  if (bold_file_.empty()) bold_file_ = regular_file_;
  if (regular_file_.empty()) std::cerr << "text: fontconfig found no DejaVu Sans; text is not drawn\n";
}

TTF_Font* FontSet::font(int pixel_size, bool bold) {
  pixel_size = std::clamp(pixel_size, 1, kMaxPixelSize);
  auto key = std::make_pair(pixel_size, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second.get();
  const std::string& file = bold ? bold_file_ : regular_file_;
  FontPtr f(file.empty() ? nullptr : TTF_OpenFont(file.c_str(), pixel_size));
  if (!f && !file.empty()) std::cerr << "text: cannot open " << file << ": " << TTF_GetError() << "\n";
  if (f) TTF_SetFontHinting(f.get(), TTF_HINTING_LIGHT);
  // A null is stored as well, so a font that fails to open is tried and reported once per size and
  // weight.
  return fonts_.emplace(key, std::move(f)).first->second.get();
}

TTF_Font* FontSet::reference(bool bold) const {
  auto it = reference_.find(bold);
  if (it != reference_.end()) return it->second.get();
  const std::string& file = bold ? bold_file_ : regular_file_;
  FontPtr f(file.empty() ? nullptr : TTF_OpenFont(file.c_str(), kReferenceSize));
  return reference_.emplace(bold, std::move(f)).first->second.get();
}

double FontSet::line_width(std::string_view text, const TextStyle& style) const {
  TTF_Font* f = reference(style.bold);
  // With no font to measure by, layout still gets an estimated width.
  if (!f) return EstimatedTextMeasurer().line_width(text, style);
  int w = 0, h = 0;
  std::string s(text);
  if (TTF_SizeUTF8(f, s.c_str(), &w, &h) != 0) return 0;
  // Measured at 100 pixels and scaled down: 250 pixels at style size 20 make 250 * 20 / 100 = 50
  // units.
  return w * style.size / kReferenceSize;
}

double FontSet::line_height(const TextStyle& style) const {
  TTF_Font* f = reference(style.bold);
  if (!f) return TextMeasurer::line_height(style);
  return TTF_FontLineSkip(f) * style.size / kReferenceSize;
}

}  // namespace velmora::platform::sdl
