#pragma once
// Texts of library entries measured with the app's real typeface, for tests
// that check every text stays inside the art drawn for it. Skips when the
// machine has no typeface to measure with.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/headless_stage.h"
#include "platform/display/library.h"
#include "platform/display/text_field.h"
#include "platform/sdl/font_set.h"
#include "platform/sdl/sdl_library.h"

namespace velmora::testing {

// Every text field below `o`, in drawing order.
inline std::vector<platform::TextField*> textos(const platform::DisplayObject& o) {
  std::vector<platform::TextField*> out;
  for (const auto& c : o.children()) {
    if (auto* t = dynamic_cast<platform::TextField*>(c.get())) out.push_back(t);
    for (platform::TextField* t : textos(*c)) out.push_back(t);
  }
  return out;
}

class TextFitFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(library.load_all(), std::vector<std::string>{});
    if (!sdl.ok() || !fonts.ok()) GTEST_SKIP() << "no typeface to measure with";
    h.stage.set_text_measurer(&fonts);
  }
  std::shared_ptr<platform::DisplayObject> pon(const char* entrada) {
    auto o = library.create(entrada);
    if (o) h.stage.add_child(o);
    return o;
  }
  // The widest line and the bottom of a text, in its parent's units.
  double ancho(const platform::TextField& t) const {
    double w = 0;
    for (const std::string& l : t.lines()) w = std::max(w, fonts.line_width(l, t.style()));
    return w;
  }
  double fondo(const platform::TextField& t) const { return t.y() + t.num_lines() * t.line_height(); }

  platform::sdl::SdlLibrary sdl{false};
  platform::sdl::FontSet fonts;
  platform::HeadlessStage h;
  platform::Library library{platform::Library::default_asset_root()};
};

}  // namespace velmora::testing
