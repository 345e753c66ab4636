// The list drawn offscreen: rows past either edge of its window are cut at
// the mask, also when the list sits inside a scaled page.
#include <gtest/gtest.h>

#include "platform/display/headless_stage.h"
#include "platform/display/rectangle_shape.h"
#include "platform/sdl/offscreen_renderer.h"
#include "platform/sdl/sdl_library.h"
#include "platform/widgets/list.h"

namespace velmora::platform {
namespace {

Color pixel(SDL_Surface* s, double x, double y) {
  auto* row = static_cast<std::uint8_t*>(s->pixels) + static_cast<int>(y) * s->pitch;
  std::uint32_t p = reinterpret_cast<std::uint32_t*>(row)[static_cast<int>(x)];
  return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p), 255};
}

TEST(ListRender, RowsAreCutAtTheWindow) {
  sdl::SdlLibrary sdl(false);
  ASSERT_TRUE(sdl.ok()) << sdl.error();
  sdl::RenderResources resources(VELMORA_TEST_ASSETS);
  const double scale = 1.5;
  sdl::OffscreenRenderer out(resources, 500, 700, scale);
  ASSERT_TRUE(out.ok()) << out.error();
  HeadlessStage h;
  ListSettings settings;
  settings.panel = Color::rgb(0x000000);
  List list(h.loop, 50, [](std::size_t) {
    auto row = std::make_shared<RectangleShape>(Rect{0, 0, 550, 70}, Color::rgb(0xff0000), 0);
    row->set_fill(Color::rgb(0xff0000));
    return row;
  }, settings);
  auto page = std::make_shared<DisplayObject>();
  page->set_position(10, 100);
  page->set_scale(0.8);  // the window: stage y 100 .. 100 + 566 x 0.8
  page->add_child(list.object());
  h.stage.add_child(page);
  list.set_offset(-35);  // a row is cut at the top edge too
  h.stage.set_painter(&out);
  h.stage.paint_now();
  const Color red = Color::rgb(0xff0000), black = Color::rgb(0x000000);
  const double bottom = 100 + 566 * 0.8;
  EXPECT_EQ(pixel(out.surface(), 200 * scale, 102 * scale), red);
  EXPECT_EQ(pixel(out.surface(), 200 * scale, (bottom - 2) * scale), red);
  EXPECT_EQ(pixel(out.surface(), 200 * scale, (bottom + 3) * scale), black);
  EXPECT_EQ(pixel(out.surface(), 200 * scale, 97 * scale), black);
}

}  // namespace
}  // namespace velmora::platform
