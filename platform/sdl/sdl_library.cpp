/*
 * Starts SDL, then video if asked for, then SDL_ttf, and stops at the first failure with its
 * reason kept. Flags record what started, so the destructor shuts down fonts and video only where
 * needed, SDL last.
 */
#include "platform/sdl/sdl_library.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace velmora::platform::sdl {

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
    video_ = true;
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
