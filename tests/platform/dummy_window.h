#pragma once
// A real desktop window on SDL's dummy video driver, with the loop and stage
// it serves, and input pushed into SDL's queue as a desktop would deliver it.
#include <SDL.h>

#include <cstring>
#include <string>

#include "platform/display/stage.h"
#include "platform/loop/real_event_loop.h"
#include "platform/sdl/render_resources.h"
#include "platform/sdl/sdl_library.h"
#include "platform/sdl/sdl_window.h"

namespace velmora::platform {

struct DummyWindow {
  explicit DummyWindow(sdl::WindowSettings settings) : window(loop, stage, resources, std::move(settings)) {}

  // Empty when the library and the window opened.
  std::string error() const {
    if (!library.ok()) return library.error();
    return window.ok() ? "" : window.error();
  }

  bool dummy_driver = SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
  sdl::SdlLibrary library{true};
  RealEventLoop loop;
  Stage stage{loop};
  sdl::RenderResources resources{VELMORA_TEST_ASSETS};
  sdl::SdlWindow window;
};

inline void push_button(Uint32 type, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  SDL_PushEvent(&e);
}

inline void push_finger(Uint32 type, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.x = x;
  e.tfinger.y = y;
  SDL_PushEvent(&e);
}

inline void push_text(const char* text) {
  SDL_Event e{};
  e.type = SDL_TEXTINPUT;
  std::strncpy(e.text.text, text, sizeof e.text.text - 1);
  SDL_PushEvent(&e);
}

inline void push_key(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  SDL_PushEvent(&e);
}

}  // namespace velmora::platform
