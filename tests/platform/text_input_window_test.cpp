// Typed text and keys through the desktop window reach the focused input
// field, not the app, and the system delivers text only while it is focused.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/display/text_input.h"
#include "platform/loop/one_shot.h"
#include "platform/loop/timer.h"
#include "platform/sdl/sdl_library.h"
#include "platform/sdl/sdl_window.h"

namespace velmora::platform {
namespace {

void push_text(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, text, sizeof e.text.text - 1);
  SDL_PushEvent(&e);
}

void push_key(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

TEST(TextInputWindowTest, TypedTextAndKeysGoToTheFocusedField) {
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  sdl::SdlLibrary library(true);
  ASSERT_TRUE(library.ok()) << library.error();
  RealEventLoop loop;
  Stage stage(loop);
  sdl::RenderResources resources(VELMORA_TEST_ASSETS);
  sdl::SdlWindow window(loop, stage, resources, {.height = 600});
  ASSERT_TRUE(window.ok()) << window.error();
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
