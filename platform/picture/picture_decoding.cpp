/*
 * Turns picture bytes into a small PNG file. The announced size is checked before SDL_image sees
 * the bytes, then the decoded surface is scaled and handed to the PNG writer. Each step that fails
 * ends the work with its reason as the returned text.
 */
#include "platform/picture/picture_decoding.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>

#include "platform/picture/image_size.h"
#include "platform/sdl/png_writer.h"

namespace velmora::platform {
namespace {

constexpr int kLargestSide = 4096;

using Surface = std::unique_ptr<SDL_Surface, decltype(&SDL_FreeSurface)>;

Surface scaled_to_fit(SDL_Surface* source) {
  // The 1.0 keeps small pictures from being enlarged. A 400 x 200 source gives min(1, 0.25, 0.5) =
  // 0.25, so 100 x 50.
  const double scale = std::min({1.0, static_cast<double>(kPictureSide) / source->w,
                                 static_cast<double>(kPictureSide) / source->h});
  // A very thin picture would truncate to nothing: 4000 x 10 scales to 100 x 0.25, and is kept one
  // pixel high.
  const int w = std::max(1, static_cast<int>(source->w * scale)), h = std::max(1, static_cast<int>(source->h * scale));
  Surface argb(SDL_ConvertSurfaceFormat(source, SDL_PIXELFORMAT_ARGB8888, 0), SDL_FreeSurface);
  if (!argb) return Surface(nullptr, SDL_FreeSurface);
  Surface out(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888), SDL_FreeSurface);
  if (!out) return out;
  // Without blending, the blit copies the alpha values as they are instead of mixing the picture
  // into the blank surface.
  SDL_SetSurfaceBlendMode(argb.get(), SDL_BLENDMODE_NONE);
  SDL_Rect target{0, 0, w, h};
  if (SDL_BlitScaled(argb.get(), nullptr, out.get(), &target) != 0) return Surface(nullptr, SDL_FreeSurface);
  return out;
}

}  // namespace

std::string decode_to_png(const std::string& bytes, const std::filesystem::path& file) {
  const auto size = announced_image_size(bytes);
  if (!size) return "not a PNG or JPEG picture";
  if (size->width > kLargestSide || size->height > kLargestSide)
    return "picture too large (" + std::to_string(size->width) + " x " + std::to_string(size->height) + ")";
  SDL_RWops* source = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 makes SDL_image close the source, on failure too. The source reads straight from the
  // bytes, which must outlive this call.
  Surface decoded(IMG_Load_RW(source, 1), SDL_FreeSurface);
  if (!decoded) return std::string("picture not decoded: ") + IMG_GetError();
  Surface small = scaled_to_fit(decoded.get());
  if (!small) return std::string("picture not scaled: ") + SDL_GetError();
  return sdl::write_png(small.get(), file);
}

}  // namespace velmora::platform
