/*
 * Opens real windows on SDL's dummy driver and checks both directions of traffic: input pushed
 * into SDL's queue must come out as stage taps or window actions, and what the stage holds must
 * come out as the right pixels. The input tests run the event loop, with a guard timer to end it
 * if nothing else does. The pixel tests run no loop; they paint directly or step the stage by
 * hand, then compare the window's surface with an offscreen rendering of the same stage.
 */
#include "platform/sdl/sdl_window.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/display/clip.h"
#include "platform/loop/one_shot.h"
#include "platform/loop/timer.h"
#include "platform/sdl/offscreen_renderer.h"
#include "tests/platform/dummy_window.h"

namespace velmora::platform {
namespace {

TEST(SdlWindowTest, MouseAndTouchReachTheStageObjectUnderThem) {
  DummyWindow desk({.height = 600});  // letterboxed sideways if the desktop makes it wider
  ASSERT_EQ(desk.error(), "");
  RealEventLoop& loop = desk.loop;
  Stage& stage = desk.stage;
  sdl::SdlWindow& window = desk.window;

  // The box is centred on the clip's x and starts at its y. Placed at (331, 410) and scaled by
  // 0.8, it covers x 291 to 371 and y 410 to 528.4, so the point (331, 470) used below lies well
  // inside.
  ClipFrame frame{{{"cards/card-1.svg", {-50, 0, 100, 148}}}};
  auto card = std::make_shared<Clip>(std::make_shared<const std::vector<ClipFrame>>(1, frame));
  card->set_position(331, 410);
  card->set_scale(0.8);
  std::vector<std::string> taps;
  Timer settle(loop, 50);  // lets the frame that is already due paint first
  card->set_on_tap([&](const PointerEvent& e) {
    taps.push_back(std::to_string(static_cast<int>(e.stage_point.x)) + "," +
                   std::to_string(static_cast<int>(e.stage_point.y)));
    // One tap is due from the mouse and one from the finger, so only the second may end the loop.
    if (taps.size() == 2) start_once(settle, [&] { loop.quit(); });
  });
  stage.add_child(card);

  int w = 0, h = 0;
  SDL_GetWindowSize(SDL_GetWindowFromID(1), &w, &h);
  // Where the stage point (331, 470) falls, in window points and as a fraction.
  double scale = window.output_scale();
  Point p{331, 470};
  // The 500 by 700 stage is centred, so half of the space left over comes before it on each axis.
  // In a window of 1000 by 700 at scale 1, px is 250 + 331 = 581 and py is 470.
  double px = (w - 500 * scale) / 2 + p.x * scale, py = (h - 700 * scale) / 2 + p.y * scale;
  Timer guard(loop, 5000);  // a broken input path must not hang the suite
  start_once(guard, [&] { loop.quit(); });
  loop.post([&] {
    push_button(SDL_MOUSEBUTTONDOWN, static_cast<int>(px), static_cast<int>(py));
    push_button(SDL_MOUSEBUTTONUP, static_cast<int>(px), static_cast<int>(py));
    // SDL gives finger positions as fractions of the window from 0 to 1, where mouse events carry
    // window coordinates.
    push_finger(SDL_FINGERDOWN, static_cast<float>(px / w), static_cast<float>(py / h));
    push_finger(SDL_FINGERUP, static_cast<float>(px / w), static_cast<float>(py / h));
  });
  loop.run();
  ASSERT_EQ(taps.size(), 2u);
  // Fractions are dropped twice, when the mouse position is made whole and when the tap is written
  // down, hence the margin of 2.
  for (const std::string& t : taps) {
    int x = std::stoi(t.substr(0, t.find(','))), y = std::stoi(t.substr(t.find(',') + 1));
    EXPECT_NEAR(x, 331, 2) << t;
    EXPECT_NEAR(y, 470, 2) << t;
  }
  EXPECT_GE(loop.frame_count(), 1u);  // the window was painted
}

TEST(SdlWindowTest, OpensWhereItWasLeftAndF11TogglesFullscreen) {
  DummyWindow desk({.height = 600, .icon = "ui/escudo.svg", .place = sdl::WindowPlace{40, 30, 420, 588, false}});
  ASSERT_EQ(desk.error(), "");
  const sdl::WindowPlace at = desk.window.place();
  EXPECT_EQ(at.width, 420);
  EXPECT_EQ(at.height, 588);
  EXPECT_FALSE(at.maximized);
  EXPECT_FALSE(desk.window.fullscreen());
  Timer guard(desk.loop, 5000);
  start_once(guard, [&] { desk.loop.quit(); });
  int keys_seen = 0;
  desk.window.set_on_key([&](const KeyEvent&) { ++keys_seen; });
  desk.loop.post([&] {
    push_key(SDLK_F11);
    // Quitting is posted from inside this callback, not called in it, so that the loop can go on
    // to read the key from SDL's queue before it ends.
    desk.loop.post([&] { desk.loop.quit(); });
  });
  desk.loop.run();
  EXPECT_TRUE(desk.window.fullscreen());
  EXPECT_EQ(keys_seen, 0) << "F11 is the window's own";
  desk.window.toggle_fullscreen();
  EXPECT_FALSE(desk.window.fullscreen());
  EXPECT_EQ(desk.window.place().width, 420) << "the place out of fullscreen is kept";
}

TEST(SdlWindowTest, QuitsRightAfterTheFirstFrameWhenAsked) {
  DummyWindow desk({.height = 600, .quit_after_first_frame = true});
  ASSERT_EQ(desk.error(), "");
  RealEventLoop& loop = desk.loop;
  Stage& stage = desk.stage;
  sdl::SdlWindow& window = desk.window;
  // Something keeps wanting frames; the loop still ends after the first.
  auto frames = loop.add_frame_callback([&] { stage.mark_dirty(); });
  Timer guard(loop, 5000);
  // The guard ends the loop as well, so this flag tells its timeout from the window's own quit.
  bool guard_fired = false;
  start_once(guard, [&] {
    guard_fired = true;
    loop.quit();
  });
  loop.run();
  loop.remove_frame_callback(frames);
  EXPECT_FALSE(guard_fired);
  EXPECT_EQ(window.frames_presented(), 1u);
}

// Copies just the bytes one pixel takes, so it serves formats of different sizes. Rows are stepped
// by pitch, which may be larger than the width times the pixel size.
SDL_Color read_pixel(SDL_Surface* s, int x, int y) {
  std::uint32_t p = 0;
  SDL_memcpy(&p, static_cast<std::uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel,
             s->format->BytesPerPixel);
  SDL_Color c{};
  SDL_GetRGB(p, s->format, &c.r, &c.g, &c.b);
  return c;
}

// At each stage point the window shows the colour of an offscreen picture of the stage.
void expect_window_shows(const sdl::SdlWindow& window, const Stage& stage, sdl::RenderResources& resources,
                         std::initializer_list<Point> points) {
  SDL_Surface* shown = SDL_GetWindowSurface(SDL_GetWindowFromID(1));
  // A failed ASSERT here leaves only this helper; the calling test carries on.
  ASSERT_NE(shown, nullptr);
  // Drawn at the window's own scale, so a stage point falls on matching pixels in both pictures
  // and they differ only by the margins around the stage.
  sdl::OffscreenRenderer out(resources, 500, 700, window.output_scale());
  ASSERT_TRUE(out.ok()) << out.error();
  out.paint(stage);
  for (Point p : points) {
    Point at = {p.x * window.output_scale(), p.y * window.output_scale()};
    Point in_window = {at.x + (shown->w - 500 * window.output_scale()) / 2,
                       at.y + (shown->h - 700 * window.output_scale()) / 2};
    // The offscreen picture has no margins, so it is read at the scaled point itself. In a 600 by
    // 700 window at scale 1, stage point (250, 600) is read here at (250, 600) and in the window
    // at (300, 600).
    SDL_Color want = read_pixel(out.surface(), static_cast<int>(at.x), static_cast<int>(at.y));
    SDL_Color got = read_pixel(shown, static_cast<int>(std::floor(in_window.x)), static_cast<int>(std::floor(in_window.y)));
    EXPECT_NEAR(got.r, want.r, 3) << p.x << "," << p.y;
    EXPECT_NEAR(got.g, want.g, 3) << p.x << "," << p.y;
    EXPECT_NEAR(got.b, want.b, 3) << p.x << "," << p.y;
  }
}

// Opaque art is kept in the window's own pixel format; whatever the format,
// the window shows the colours an offscreen picture of the same stage has.
TEST(SdlWindowTest, ShowsTheColoursOfAnOffscreenPicture) {
  DummyWindow desk({.height = 700});
  ASSERT_EQ(desk.error(), "");
  Stage& stage = desk.stage;
  sdl::SdlWindow& window = desk.window;
  sdl::RenderResources& resources = desk.resources;
  auto add = [&stage](const std::string& file, Rect rect, double opacity) {
    ClipFrame frame{{{file, rect}}};
    auto clip = std::make_shared<Clip>(std::make_shared<const std::vector<ClipFrame>>(1, frame));
    clip->set_opacity(opacity);
    stage.add_child(clip);
  };
  // Added first to lie beneath the others; added last, it would cover them.
  add("ui/table-baize.svg", {0, 0, 500, 700}, 1.0);        // opaque
  add("ui/table-baize.svg", {0, 0, 250, 350}, 0.5);        // opaque, shown half transparent
  add("cards/card-7.svg", {300, 400, 100, 148}, 1.0);      // with transparent corners
  window.paint(stage);
  // In order: the bare baize, the half transparent piece over it, the middle of the card, and a
  // spot near the card's top left corner at (300, 400).
  expect_window_shows(window, stage, resources, {{250, 600}, {100, 100}, {350, 470}, {310, 420}});
}

// A picture that changes in place is drawn again alone (the stage asks for
// its box only); the window then shows just what a whole repaint would.
TEST(SdlWindowTest, APartialRepaintShowsWhatAWholeOneWould) {
  DummyWindow desk({.height = 700});
  ASSERT_EQ(desk.error(), "");
  Stage& stage = desk.stage;
  sdl::SdlWindow& window = desk.window;
  sdl::RenderResources& resources = desk.resources;
  auto pictures = [](const char* a, const char* b, Rect r) {
    std::vector<ClipFrame> frames{{{{a, r}}}, {{{b, r}}}};
    return std::make_shared<Clip>(std::make_shared<const std::vector<ClipFrame>>(std::move(frames)));
  };
  // Both frames are the same picture and this clip is not played, so the card is the only thing
  // that changes. Any other change in the same frame would bring a whole repaint.
  stage.add_child(pictures("ui/table-baize.svg", "ui/table-baize.svg", {0, 0, 500, 700}));
  auto card = pictures("cards/card-7.svg", "cards/card-1.svg", {-50, 0, 100, 148});
  card->set_position(300, 400);
  stage.add_child(card);
  stage.on_frame();
  // Counted after the first frame, which draws everything, so the check below sees only the
  // presentation caused by the card's change.
  const std::uint64_t presented = window.frames_presented();
  card->play();
  stage.on_frame();
  ASSERT_FALSE(stage.needs_paint());
  EXPECT_EQ(window.frames_presented(), presented + 1);
  // The card covers x 250 to 350 and y 400 to 548. Three points test its middle and two opposite
  // corners; (100, 100) lies outside the redrawn box and must still show the baize from the first
  // paint.
  expect_window_shows(window, stage, resources, {{300, 470}, {260, 410}, {100, 100}, {345, 540}});
}

}  // namespace
}  // namespace velmora::platform
