#pragma once
// Textures of one renderer, by key (art file and pixel size, or a text line and
// its font size), made on first use and dropped least-recently-used first once
// they pass a memory budget. A key whose making failed stays empty, so a broken
// file is not retried every frame. Textures without a transparent pixel get
// SDL_BLENDMODE_NONE; a painter showing one with some transparency blends it.
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/sdl/sdl_handles.h"

namespace velmora::platform::sdl {

class TextureCache {
 public:
  // `opaque_format`: the pixel format opaque art is kept in; the output's own
  // format lets a software renderer copy it row by row without converting.
  TextureCache(SDL_Renderer* renderer, std::size_t byte_budget,
               std::uint32_t opaque_format = SDL_PIXELFORMAT_ARGB8888);

  // The texture for `key`, made from the surface `make` returns; null when that fails.
  SDL_Texture* get(const std::string& key, const std::function<SurfacePtr()>& make);
  // Marks the start of a frame: textures used in it are never dropped during it.
  void begin_frame() { ++frame_; }
  std::size_t bytes() const { return bytes_; }
  std::size_t size() const { return entries_.size(); }
  void clear();

 private:
  struct Entry {
    TexturePtr texture;
    std::size_t bytes = 0;
    std::uint64_t last_used = 0;
  };
  void trim();

  SDL_Renderer* renderer_;
  std::size_t budget_;
  std::uint32_t opaque_format_;
  std::size_t bytes_ = 0;
  std::uint64_t frame_ = 0;
  std::unordered_map<std::string, Entry> entries_;
};

}  // namespace velmora::platform::sdl
