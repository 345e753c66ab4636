#pragma once
// Keeps SDL and SDL_ttf initialised while alive. Video is optional: offscreen
// rendering needs none. With video, a display must be there: SDL would
// otherwise fall back to its offscreen driver and run a window nobody sees,
// so that driver (or the dummy one) counts only when SDL_VIDEODRIVER asks.
#include <string>

namespace velmora::platform::sdl {

class SdlLibrary {
 public:
  explicit SdlLibrary(bool with_video);
  ~SdlLibrary();
  SdlLibrary(const SdlLibrary&) = delete;
  SdlLibrary& operator=(const SdlLibrary&) = delete;

  bool ok() const { return ok_; }
  const std::string& error() const { return error_; }

 private:
  bool ok_ = false;
  bool video_ = false;
  bool ttf_ = false;
  std::string error_;
};

}  // namespace velmora::platform::sdl
