/*
 * Pairs each SDL or SDL_ttf pointer type with a stateless deleter and a unique_ptr alias, so a
 * handle can be moved but not copied and a null one frees nothing.
 */
#pragma once
// Owning handles for SDL objects, so every path out of a function frees them.
#include <SDL.h>
#include <SDL_ttf.h>

#include <memory>

namespace velmora::platform::sdl {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
struct TextureFree {
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
};
// SDL frees a renderer's textures along with it, so a TexturePtr must be gone before its
// RendererPtr.
struct RendererFree {
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
};
struct WindowFree {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
};
struct FontFree {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};

using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;
using TexturePtr = std::unique_ptr<SDL_Texture, TextureFree>;
using RendererPtr = std::unique_ptr<SDL_Renderer, RendererFree>;
using WindowPtr = std::unique_ptr<SDL_Window, WindowFree>;
using FontPtr = std::unique_ptr<TTF_Font, FontFree>;

}  // namespace velmora::platform::sdl
