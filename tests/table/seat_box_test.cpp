#include "table/seat_box.h"

#include <gtest/gtest.h>

#include <string_view>

#include "platform/display/headless_stage.h"
#include "platform/display/library.h"
#include "platform/display/text_field.h"
#include "platform/display/text_measurer.h"

namespace velmora::table {
namespace {

// Every letter 20 wide: a box of 80 holds four, so names wrap where the test says.
class WideLetters : public platform::TextMeasurer {
 public:
  double line_width(std::string_view text, const platform::TextStyle&) const override {
    return 20.0 * static_cast<double>(text.size());
  }
};

// Top and bottom of an object's box in the seat box's own units.
struct Band {
  double top, bottom;
};

Band band_of(const platform::DisplayObject& o, const SeatBox& box) {
  const auto b = o.bounds_in(box.object().get());
  return b ? Band{b->y, b->y + b->height} : Band{0, 0};
}

// The box's art has no room below the name, where the ESCOBAS row starts: a
// name of any length stays within the band a one-line name takes, and the
// picture stays inside the box's border.
TEST(SeatBox, ANameOfAnyLengthKeepsToTheBandOfOneLine) {
  platform::Library library(platform::Library::default_asset_root());
  library.load_all();
  platform::HeadlessStage h;
  WideLetters wide;
  SeatBox box(library, h.loop, 1);
  h.stage.add_child(box.object());
  auto* name = box.avatar().object()->find_as<platform::TextField>("nombre");
  auto* picture = box.avatar().object()->find("marco");
  ASSERT_NE(name, nullptr);
  ASSERT_NE(picture, nullptr);
  box.avatar().rellena("JUG 1", "yo");
  ASSERT_EQ(name->num_lines(), 1);
  const Band one_line = band_of(*name, box);
  const Band picture_then = band_of(*picture, box);

  struct Case {
    const char* name;
    int lines;  // with 20-wide letters
  };
  for (const Case c : {Case{"JUG 1", 2}, Case{"AB CD EF", 3}, Case{"AB CD EF GH IJ", 5}}) {
    SCOPED_TRACE(c.name);
    h.stage.set_text_measurer(&wide);
    box.avatar().rellena(c.name, "yo");
    ASSERT_EQ(name->num_lines(), c.lines);
    const Band b = band_of(*name, box);
    EXPECT_LE(b.bottom, one_line.bottom + 1e-9) << "runs into the ESCOBAS row";
    EXPECT_LE(b.top, one_line.top + 1e-9) << "starts lower than a single line";
    EXPECT_GE(band_of(*picture, box).top, -62) << "the picture leaves the border";
    const auto named = name->bounds_in(box.avatar().object().get());
    const auto framed = picture->bounds_in(box.avatar().object().get());
    EXPECT_NEAR(named->x + named->width / 2, framed->x + framed->width / 2, 3) << "centred under the picture";

    h.stage.set_text_measurer(nullptr);
    box.avatar().rellena("JUG 1", "yo");
    const Band again = band_of(*name, box);
    EXPECT_DOUBLE_EQ(again.top, one_line.top) << "a one-line name is as before";
    EXPECT_DOUBLE_EQ(again.bottom, one_line.bottom);
    EXPECT_DOUBLE_EQ(band_of(*picture, box).top, picture_then.top);
  }
}

}  // namespace
}  // namespace velmora::table
