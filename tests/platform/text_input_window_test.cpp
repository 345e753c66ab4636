// Typed text and keys through the desktop window reach the focused input
// field, not the app, and the system delivers text only while it is focused.
#include <gtest/gtest.h>

#include "platform/display/text_input.h"
#include "platform/loop/one_shot.h"
#include "platform/loop/timer.h"
#include "tests/platform/dummy_window.h"

namespace velmora::platform {
namespace {

TEST(TextInputWindowTest, TypedTextAndKeysGoToTheFocusedField) {
  DummyWindow desk({.height = 600});
  ASSERT_EQ(desk.error(), "");
  RealEventLoop& loop = desk.loop;
  Stage& stage = desk.stage;
  sdl::SdlWindow& window = desk.window;
  EXPECT_FALSE(SDL_IsTextInputActive()) << "no field has the focus yet";
  int app_keys = 0;
  window.set_on_key([&](const KeyEvent&) { ++app_keys; });

  auto panel = std::make_shared<DisplayObject>();
  auto field = std::make_shared<TextField>();
  panel->add_child(field);
  stage.add_child(panel);
  auto input = TextInput::replace(*field, 40);
  input->set_on_submit([&] { loop.quit(); });
  input->focus();
  EXPECT_TRUE(SDL_IsTextInputActive());

  Timer guard(loop, 5000);  // a broken input path must not hang the suite
  start_once(guard, [&] { loop.quit(); });
  loop.post([] {
    push_text("hola");
    push_key(SDLK_BACKSPACE);
    push_key(SDLK_r);  // a shortcut elsewhere; here only its text counts
    push_text("ñ");
    push_key(SDLK_RETURN);
  });
  loop.run();
  EXPECT_EQ(input->text(), "holñ");
  EXPECT_EQ(app_keys, 0);
  input->blur();
  EXPECT_FALSE(SDL_IsTextInputActive());
}

}  // namespace
}  // namespace velmora::platform
