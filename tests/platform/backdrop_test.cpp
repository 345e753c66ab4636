// A window wider than the stage's shape shows the screen's own background
// beside the stage: the lowest visible, opaque picture covering the stage,
// scaled to cover the window.
#include "platform/display/backdrop.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/display/clip.h"
#include "platform/display/headless_stage.h"
#include "platform/sdl/render_resources.h"
#include "platform/sdl/sdl_library.h"
#include "platform/sdl/sdl_painter.h"

namespace velmora::platform {
namespace {

// The picture is a clip of one frame holding one art layer. The rect is in the clip's own
// coordinates, so a position set on the clip or on a parent shifts it on the stage.
std::shared_ptr<Clip> picture(const std::string& file, Rect rect) {
  return std::make_shared<Clip>(std::make_shared<const std::vector<ClipFrame>>(
      std::vector<ClipFrame>{ClipFrame{{ArtLayer{file, rect}}}}));
}

// Each case builds a small tree and gives the art file the search must return, or nullopt when no
// picture qualifies.
TEST(Backdrop, TheLowestVisibleOpaquePictureCoveringTheStage) {
  struct Case {
    const char* name;
    std::function<void(Stage&)> build;
    std::optional<std::string> expected;
  };
  // Exactly the area a picture has to cover: the last case stops at y 690, ten units short of the
  // bottom edge, and is refused.
  const Rect whole{0, 0, 500, 700};
  const std::vector<Case> cases = {
      {"a felt and a card over it",
       [&](Stage& s) {
         s.add_child(picture("ui/table-baize.svg", whole));
         s.add_child(picture("cards/card-1.svg", {10, 10, 80, 118}));
       },
       "ui/table-baize.svg"},
      {"a hidden felt under the menu's",
       [&](Stage& s) {
         auto hidden = picture("ui/table-baize.svg", whole);
         hidden->set_visible(false);
         s.add_child(hidden);
         s.add_child(picture("ui/menu-fondo.svg", whole));
       },
       "ui/menu-fondo.svg"},
      {"a screen placed at -120 with its felt at +120 inside",
       [&](Stage& s) {
         // The offsets cancel out: -120 + 120 = 0, so the felt covers 0 to 500 on the stage.
         // Looking at the felt's own x alone would place it at 120 and reject it.
         auto screen = std::make_shared<DisplayObject>();
         screen->set_position(-120, 0);
         auto felt = picture("ui/menu-fondo.svg", whole);
         felt->set_x(120);
         screen->add_child(felt);
         s.add_child(screen);
       },
       "ui/menu-fondo.svg"},
      {"a half-transparent veil only",
       [&](Stage& s) {
         auto veil = picture("ui/velo.svg", whole);
         veil->set_opacity(0.5);
         s.add_child(veil);
       },
       std::nullopt},
      {"a picture short of the edge", [&](Stage& s) { s.add_child(picture("ui/panel.svg", {0, 0, 500, 690})); },
       std::nullopt},
  };
  for (const Case& c : cases) {
    // A fresh stage for each case keeps pictures of an earlier case from being found.
    HeadlessStage h;
    c.build(h.stage);
    EXPECT_EQ(find_backdrop(h.stage), c.expected) << c.name;
  }
}

// Painted into a landscape output, the felt fills the sides too.
TEST(Backdrop, AWideOutputShowsTheFeltBesideTheStage) {
  // Locals are destroyed in reverse order, so the painter and textures go before the renderer, the
  // renderer before the surface it draws into, and SDL itself last.
  sdl::SdlLibrary sdl(false);
  sdl::RenderResources resources(VELMORA_TEST_ASSETS);
  sdl::SurfacePtr surface(SDL_CreateRGBSurfaceWithFormat(0, 980, 700, 32, SDL_PIXELFORMAT_ARGB8888));
  ASSERT_NE(surface, nullptr);
  sdl::RendererPtr renderer(SDL_CreateSoftwareRenderer(surface.get()));
  ASSERT_NE(renderer, nullptr);
  sdl::TextureCache textures(renderer.get(), 64u << 20);
  sdl::SdlPainter painter(renderer.get(), resources.art, resources.fonts, textures);
  HeadlessStage h;
  h.stage.add_child(picture("ui/table-baize.svg", {0, 0, 500, 700}));
  // Cleared to black, which fails the green check below, so a side strip that is not painted
  // cannot pass.
  SDL_SetRenderDrawColor(renderer.get(), 0, 0, 0, 255);
  SDL_RenderClear(renderer.get());
  // The stage sits in the middle of the output: (980 - 500) / 2 = 240 pixels remain on each side.
  painter.paint(h.stage, Affine::translation(240, 0), SDL_Rect{240, 0, 500, 700}, Color::rgb(0x000000));
  const auto* pixels = static_cast<const std::uint32_t*>(surface->pixels);
  const auto green_at = [&](int x, int y) {
    // The pitch counts bytes and a pixel takes 4, so y * pitch / 4 is the index of the row's first
    // pixel. In ARGB8888 green is bits 8 to 15 and red bits 16 to 23.
    const std::uint32_t p = pixels[y * surface->pitch / 4 + x];
    return ((p >> 8) & 0xff) > ((p >> 16) & 0xff) + 20;  // more green than red: felt
  };
  // The stage spans x 240 to 739, so two of these columns lie left of it and two right, near the
  // outer edges and further in.
  for (int x : {5, 120, 860, 975})
    for (int y : {5, 350, 695}) EXPECT_TRUE(green_at(x, y)) << x << "," << y;
}

}  // namespace
}  // namespace velmora::platform
