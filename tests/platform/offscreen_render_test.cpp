/*
 * Renders headless stages through OffscreenRenderer and judges the result by reading pixels back
 * from its SDL surface. A test adds clips, shapes or text to a stage, paints it, then compares
 * pixels with a known background through pixel() and painted(), or asks resources.art.failed()
 * which art could not be drawn. Stage coordinates are multiplied by the output scale before they
 * index the surface. RenderResources is made before the renderer that uses it and so outlives it.
 */
#include "platform/sdl/offscreen_renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <fstream>

#include "platform/display/headless_stage.h"
#include "platform/display/library.h"
#include "platform/display/rectangle_shape.h"
#include "platform/display/text_field.h"
#include "platform/sdl/sdl_library.h"

namespace velmora::platform {
namespace {

using sdl::OffscreenRenderer;

// Takes 32-bit pixels with red in bits 16 to 23, green in 8 to 15 and blue in 0 to 7, so 0x0b5d2a
// gives 11, 93, 42. Alpha is set to 255 whatever the surface holds. x and y are surface pixels,
// not stage units, and must lie inside the surface.
Color pixel(SDL_Surface* s, int x, int y) {
  // The pitch is in bytes and can exceed width * 4, so the row is found on a byte pointer before
  // the cast.
  auto* row = static_cast<std::uint8_t*>(s->pixels) + y * s->pitch;
  std::uint32_t p = reinterpret_cast<std::uint32_t*>(row)[x];
  return {static_cast<std::uint8_t>(p >> 16), static_cast<std::uint8_t>(p >> 8), static_cast<std::uint8_t>(p), 255};
}

// Pixels of a stage rectangle (at the given scale) that differ from the background.
int painted(SDL_Surface* s, Rect r, double scale, Color background) {
  int count = 0;
  // The far edges are left out: {50, 100, 100, 148} at scale 2 covers x 100 to 299 and y 200 to
  // 495, or 59200 pixels.
  for (int y = static_cast<int>(r.y * scale); y < static_cast<int>((r.y + r.height) * scale); ++y)
    for (int x = static_cast<int>(r.x * scale); x < static_cast<int>((r.x + r.width) * scale); ++x)
      if (!(pixel(s, x, y) == background)) ++count;
  return count;
}

class OffscreenRenderTest : public ::testing::Test {
 protected:
  // Lives from before the test body until after it, so the renderers made in a body are gone
  // before SDL is.
  sdl::SdlLibrary sdl_{false};
  // One folder per test: ctest runs the tests of this file side by side.
  std::filesystem::path dir_ = std::filesystem::temp_directory_path() /
                               (std::string("velmora-offscreen-") +
                                ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override {
    // A fatal failure here skips the test body but still runs TearDown, where remove_all then
    // finds no folder and removes nothing.
    ASSERT_TRUE(sdl_.ok()) << sdl_.error();
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
};

TEST_F(OffscreenRenderTest, WritesAPngOfWhatIsOnTheStage) {
  const Color background = Color::rgb(0x0b5d2a);
  for (double scale : {1.0, 2.0}) {
    HeadlessStage h;
    sdl::RenderResources resources(VELMORA_TEST_ASSETS);
    OffscreenRenderer out(resources, 500, 700, scale);
    ASSERT_TRUE(out.ok()) << out.error();
    out.set_background(background);
    h.stage.set_text_measurer(&resources.fonts);
    Library library(VELMORA_TEST_ASSETS);
    library.load_all();
    auto card = library.create_clip("carta");
    ASSERT_TRUE(card);
    card->show_frame(7);
    card->set_position(100, 100);
    h.stage.add_child(card);
    auto border = std::make_shared<RectangleShape>(Rect{300, 100, 80, 112}, Color::rgb(0xff0000), 6);
    h.stage.add_child(border);
    auto text = std::make_shared<TextField>();
    text->set_text("ESCOBA!!");
    text->set_font_size(30);
    text->set_color(Color::rgb(0xffffff));
    text->set_box_width(300);
    text->set_position(100, 400);
    h.stage.add_child(text);

    auto file = dir_ / ("stage-" + std::to_string(static_cast<int>(scale)) + "x.png");
    EXPECT_EQ(out.render_to_png(h.stage, file), "");
    ASSERT_TRUE(std::filesystem::exists(file));
    EXPECT_GT(std::filesystem::file_size(file), 1000u);
    SDL_Surface* s = out.surface();
    EXPECT_EQ(s->w, static_cast<int>(500 * scale));
    EXPECT_EQ(pixel(s, static_cast<int>(10 * scale), static_cast<int>(10 * scale)), background);
    // The card's art spans x 50 to 150 and y 100 to 248. At scale 1 more than 13320 of its 14800
    // pixels must be painted; the spare tenth leaves room for the corners.
    EXPECT_GT(painted(s, {50, 100, 100, 148}, scale, background), 100 * 148 * scale * scale * 0.9);
    // A point on the border's left edge, which runs from y 100 to 212.
    EXPECT_EQ(pixel(s, static_cast<int>(300 * scale), static_cast<int>(150 * scale)), Color::rgb(0xff0000));
    EXPECT_GT(painted(s, {100, 400, 300, 40}, scale, background), 100);
  }
}

// Turned cards (drawn from art rasterized already turned) cover the turned
// card's body and nothing beyond it, at both output scales.
TEST_F(OffscreenRenderTest, TurnedCardsCoverTheirTurnedBody) {
  const Color background = Color::rgb(0x000000);
  Library library(VELMORA_TEST_ASSETS);
  library.load_all();
  struct Case {
    double rotation, scale;
  };
  const Case cases[] = {{90, 0.8}, {-90, 0.8}, {180, 0.8}, {30, 0.7}, {-121.5, 0.65}, {0, 0.6}};
  for (double out_scale : {1.0, 2.0}) {
    sdl::RenderResources resources(VELMORA_TEST_ASSETS);
    for (const Case& c : cases) {
      HeadlessStage h;
      // A new stage and renderer for each case, so no pixels of the previous card can count as
      // painted.
      OffscreenRenderer out(resources, 500, 700, out_scale);
      ASSERT_TRUE(out.ok()) << out.error();
      auto card = library.create_clip("carta");
      ASSERT_TRUE(card);
      card->show_frame(7);
      card->set_position(250, 350);
      card->set_rotation(c.rotation);
      card->set_scale(c.scale);
      h.stage.add_child(card);
      out.paint(h.stage);
      const Rect body{-50, 0, 100, 148};  // the card frame's art, in the card's units
      // Maps stage points back into the card's units, so one upright rectangle serves every
      // rotation. The local transform is enough because the card is a direct child of the stage.
      const Affine to_card = card->local_transform().inverse();
      int inside_missing = 0, outside_painted = 0, inside = 0;
      for (double y = 150; y < 550; y += 2)
        for (double x = 50; x < 450; x += 2) {
          Point local = to_card.apply({x, y});
          // Points from 8 units inside the edge to 4 units outside it are not judged, which leaves
          // out blended edge pixels and corners.
          bool in = local.x > body.x + 8 && local.x < body.x + body.width - 8 && local.y > 8 &&
                    local.y < body.height - 8;
          bool out_of = local.x < body.x - 4 || local.x > body.x + body.width + 4 || local.y < -4 ||
                        local.y > body.height + 4;
          bool lit = !(pixel(out.surface(), static_cast<int>(x * out_scale), static_cast<int>(y * out_scale)) ==
                       background);
          inside += in;
          if (in && !lit) ++inside_missing;
          if (out_of && lit) ++outside_painted;
        }
      std::string name = std::to_string(c.rotation) + " degrees at " + std::to_string(out_scale) + "x";
      // Guards against a pass with nothing sampled. The smallest card, at 0.6, still has about 50
      // by 79 stage units of inner area, or roughly 1000 points on the 2-unit grid.
      EXPECT_GT(inside, 500) << name;
      EXPECT_EQ(inside_missing, 0) << name;
      EXPECT_EQ(outside_painted, 0) << name;
    }
  }
}

// Some art cannot be drawn by librsvg under a rotation; turned cards must
// still show their own picture, never the placeholder.
TEST_F(OffscreenRenderTest, EveryCardDrawsTurnedAtFlightAngles) {
  Library library(VELMORA_TEST_ASSETS);
  library.load_all();
  sdl::RenderResources resources(VELMORA_TEST_ASSETS);
  for (double rotation : {-67.5, 153.0, 40.5}) {
    HeadlessStage h;
    OffscreenRenderer out(resources, 500, 700, 1.316);
    ASSERT_TRUE(out.ok()) << out.error();
    for (int picture = 1; picture <= 41; ++picture) {
      auto card = library.create_clip("carta");
      ASSERT_TRUE(card);
      card->show_frame(picture);
      // Ten cards to a row: picture 23 stands at (120, 360). Neighbours may overlap, since the
      // check reads the list of failed art and no pixels.
      card->set_position(20 + (picture - 1) % 10 * 50, 60 + (picture - 1) / 10 * 150);
      card->set_rotation(rotation);
      card->set_scale(0.7);
      h.stage.add_child(card);
    }
    out.paint(h.stage);
    // The message is built only when the check fails, so begin() is never dereferenced on an empty
    // set.
    EXPECT_TRUE(resources.art.failed().empty()) << rotation << " degrees: " << *resources.art.failed().begin();
  }
}

TEST_F(OffscreenRenderTest, MissingAndBrokenArtDrawAPlaceholder) {
  auto root = dir_ / "assets";
  std::filesystem::create_directories(root / "cards");
  // The renderer looks under this new root only, so the placeholder has to be copied there.
  std::filesystem::copy_file(std::filesystem::path(VELMORA_TEST_ASSETS) / "cards/placeholder.svg",
                             root / "cards/placeholder.svg");
  // The temporary stream closes at the end of the statement, so the file is fully written before
  // it is read below.
  std::ofstream(root / "broken.svg") << "<svg xmlns='http://www.w3.org/2000/svg'><g></svg";
  std::ofstream(root / "broken.png") << "not a png";
  const Color background = Color::rgb(0x000000);
  struct Case {
    std::string file;
  };
  for (const Case& c : {Case{"missing.svg"}, Case{"broken.svg"}, Case{"broken.png"}}) {
    HeadlessStage h;
    sdl::RenderResources resources(root);
    OffscreenRenderer out(resources, 500, 700, 1);
    ClipFrame frame{{{c.file, {-50, 0, 100, 148}}}};
    auto clip = std::make_shared<Clip>(std::make_shared<const std::vector<ClipFrame>>(1, frame));
    clip->set_position(250, 300);
    clip->set_rotation(30);
    h.stage.add_child(clip);
    out.paint(h.stage);
    // This 20 by 40 patch lies wholly within the card's body turned by 30 degrees, so more than
    // half of its 800 pixels must be lit.
    EXPECT_GT(painted(out.surface(), {230, 320, 20, 40}, 1, background), 400) << c.file;
    EXPECT_EQ(resources.art.failed().count(c.file), 1u) << c.file;
  }
}

}  // namespace
}  // namespace velmora::platform
