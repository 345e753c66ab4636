/*
 * Starts SDL's core, then video if asked, then SDL_ttf, stopping at the first failure with the
 * reason in error_ and ok_ left false. Flags record whether video and fonts came up, and the
 * destructor reads them to close fonts first, then video, then SDL.
 */
#include "platform/sdl/sdl_library.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <string_view>

namespace velmora::platform::sdl {
namespace {

bool invisible_driver(std::string_view driver) { return driver == "offscreen" || driver == "dummy"; }

// Asked for by name: the driver SDL_VIDEODRIVER (or its hint) names; SDL
// takes the first of a list.
bool asked_for(std::string_view driver) {
  const char* wanted = SDL_GetHint(SDL_HINT_VIDEODRIVER);
  // A hint of "x11,offscreen" asks for x11 alone, so ending up on offscreen is still refused.
  return wanted && std::string_view(wanted).substr(0, std::string_view(wanted).find(',')) == driver;
}

std::string no_display_reason() {
  const char* display = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable set to an empty string counts as unset.
  if ((!display || !*display) && (!wayland || !*wayland)) return "no usable display: DISPLAY and WAYLAND_DISPLAY are not set";
  std::string shown = display && *display ? std::string("DISPLAY=") + display : std::string("WAYLAND_DISPLAY=") + wayland;
  return "no usable display: nothing answers at " + shown;
}

}  // namespace

SdlLibrary::SdlLibrary(bool with_video) {
  if (SDL_Init(0) != 0) {
    error_ = SDL_GetError();
    return;
  }
  if (with_video) {
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      error_ = std::string("no video: ") + SDL_GetError();
      return;
    }
    // Set before the driver check, so video is still shut down by the destructor when the driver
    // is refused.
    video_ = true;
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && invisible_driver(driver) && !asked_for(driver)) {
      error_ = no_display_reason() + " (SDL_VIDEODRIVER=offscreen runs without one)";
      return;
    }
  }
  if (TTF_Init() != 0) {
    error_ = std::string("no fonts: ") + TTF_GetError();
    return;
  }
  ttf_ = true;
  ok_ = true;
}

SdlLibrary::~SdlLibrary() {
  if (ttf_) TTF_Quit();
  if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_Quit();
}

}  // namespace velmora::platform::sdl
